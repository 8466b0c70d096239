#pragma once
// A label placed in twips that keeps its place and size in twips, so that
// positions worked out from one another (a row of letters, a scaled copy)
// do not pick up the rounding to whole pixels. The widget itself stands at
// the nearest pixels.
//
// With auto-size on, the label takes the size of its caption whenever the
// caption or the font changes; a single border fits inside that size, so
// switching the border on and off does not move the text or the label.
#include "platform/twipsplaced.h"

#include <QLabel>

class TwipsLabel : public QLabel, public TwipsPlaced
{
    Q_OBJECT
public:
    explicit TwipsLabel(QWidget *parent = nullptr);

    // The place and size in twips (TwipsPlaced), all four at once; with
    // auto-size on the label then takes its caption's size.
    void placeTwips(double left, double top, double width, double height);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // The caption as given; line breaks may be CR LF pairs, which the label
    // shows as one break each.
    QString caption() const { return m_caption; }
    void setCaption(const QString &text);

    // A single-line border (true) or none.
    bool bordered() const;
    void setBordered(bool on);

    // Opaque (the back colour is painted) or transparent.
    bool opaque() const { return autoFillBackground(); }
    void setOpaque(bool on) { setAutoFillBackground(on); }

    // Colours as 0xBBGGRR.
    int foreColour() const;
    void setForeColour(int bgr);
    int backColour() const;
    // Sets the colour painted when the label is opaque; the background
    // style stays as it is.
    void setBackColour(int bgr);

protected:
    void changeEvent(QEvent *e) override;

private:
    void applyGeometry() override;
    void fitToCaption();

    bool m_autoSize = false;
    QString m_caption;
};
