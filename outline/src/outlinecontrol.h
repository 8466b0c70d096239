#pragma once
// The OutLine control: a text label drawn in a fore colour in front of four
// copies in a back colour, shifted by Offset (an outline), or of only the
// lower-right copy (a shadow).
//
// Its visible state is five inner labels kept in twips as single-precision
// numbers. The control paints them itself, back to front, at sub-pixel
// positions; it paints no background of its own.
#include "fontobject.h"
#include "outline/outlineinterfaces.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

namespace outline::lib {

class LabelPainter;

class OutLineControl final : public QWidget, public IOutLine, public IOutLineObject, public IOutLineTextArea
{
    Q_OBJECT
public:
    explicit OutLineControl(QWidget *parent = nullptr);
    ~OutLineControl() override;

    // IOutLineUnknown
    HResult queryInterface(const Guid &iid, void **object) override;

    // IOutLine
    HResult getForeColor(OleColor *value) override;
    HResult getBackColor(OleColor *value) override;
    HResult setForeColor(OleColor value) override;
    HResult setBackColor(OleColor value) override;
    HResult getCaption(QString *value) override;
    HResult getAutoSize(bool *value) override;
    HResult getOutLine(bool *value) override;
    HResult getShadow(bool *value) override;
    HResult getWidth(std::int32_t *value) override;
    HResult getFont(IOutLineFont **value) override;
    HResult getHeight(std::int32_t *value) override;
    HResult getAlignment(std::int16_t *value) override;
    HResult setCaption(const QString &value) override;
    HResult setAlignment(std::int16_t value) override;
    HResult setAutoSize(bool value) override;
    HResult getOffset(Variant *value) override;
    HResult setOffset(const Variant &value) override;
    HResult setOutLine(bool value) override;
    HResult setShadow(bool value) override;
    HResult setWidth(std::int32_t value) override;
    HResult setHeight(std::int32_t value) override;
    HResult setFont(IOutLineFont *value) override;

    // IOutLineObject
    QWidget *widget() override { return this; }
    HResult setExtent(float widthTwips, float heightTwips) override;
    HResult getExtent(float *widthTwips, float *heightTwips) override;
    HResult setSite(IOutLineSite *site) override;
    HResult advise(const Guid &eventsIid, IOutLineEvents *sink) override;
    HResult initProperties() override;
    HResult readProperties(IPropertyBag *bag) override;
    HResult writeProperties(IPropertyBag *bag) override;

    // IOutLineTextArea
    HResult getTextArea(QRegion *area) override;

    // One inner label.
    struct Label
    {
        QString caption;
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
        OleColor color = 0;
        bool visible = true;
        bool autoSize = true;
        std::int16_t alignment = 0;
        FontHolder font;
        QMetaObject::Connection fontConnection;
    };
    const Label &label(int index) const { return m_labels[std::size_t(index)]; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Label &lbl(int index) { return m_labels[std::size_t(index)]; }
    // Calls f(label, its box in pixels) for each label drawn, back to front.
    template <typename F>
    void forEachDrawnLabel(F &&f);

    void setLabelCaption(int index, const QString &text);
    HResult setLabelWidth(int index, float width);
    HResult setLabelHeight(int index, float height);
    HResult setLabelAlignment(int index, std::int16_t alignment);
    void setLabelFont(int index, FontObject *font);
    void autoSizeLabel(int index);
    void fontChanged(FontObject *font);

    void setAllFonts();
    void layout();
    // A size change: stores the new extent, sizes the widget and, when the
    // size changed (or `force`), runs the layout.
    HResult resizeTo(float widthTwips, float heightTwips, bool force);
    void sizeWidget();
    void notify(const char *property);

    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // Height in twips of `text` wrapped at `width` twips in `font`.
    float textHeight(const QString &text, float width, std::int16_t alignment, const QFont &font);

    std::array<Label, 5> m_labels;
    FontHolder m_font;
    Variant m_offset;
    float m_width = 0;
    float m_height = 0;
    bool m_sizedByHost = false;
    bool m_sizingWidget = false;
    IOutLineEvents *m_events = nullptr;
    IOutLineSite *m_site = nullptr;

    // Draws the labels' text, keeping what the next paint can use again.
    std::unique_ptr<LabelPainter> m_painter;
};

} // namespace outline::lib
