#pragma once
// frmMessage: the borderless window that carries a notice over the
// projection. The notice tab's Show fills, places and slides it in; its
// timer presses Remove once the notice tab's delay has passed.
//
// One instance at a time (frmMessage()); the first reference creates and
// loads it, which arms the delay; unloading destroys it.
#include <QWidget>

class QTimer;
class TwipsLabel;

class FrmMessage : public QWidget
{
    Q_OBJECT
public:
    FrmMessage();
    ~FrmMessage() override;

    void formLoad() { Form_Load(); }
    void formUnload();

    TwipsLabel *lblMessage = nullptr; // the notice text
    QTimer *Timer1 = nullptr;         // the delay after which the notice goes

    // Arms the delay from the notice tab's seconds.
    void Form_Load();
    // The delay has passed: Remove is pressed.
    void Timer1_Timer();

    // The delay in milliseconds that the seconds text `text` gives: its
    // numeric value times 1000, rounded; 0 (no automatic removal) for 0,
    // text that is no number, and values beyond 65535.
    static int delayMilliseconds(const QString &text);

    // Place and size in twips (left and top on the whole desktop), kept
    // exactly; the window stands at the nearest pixels.
    double leftTwips() const { return m_left; }
    double topTwips() const { return m_top; }
    double widthTwips() const { return m_width; }
    double heightTwips() const { return m_height; }
    void setLeftTwips(double twips);
    void setTopTwips(double twips);
    void setWidthTwips(double twips);
    void setHeightTwips(double twips);

    // The window's background colour (0xBBGGRR).
    void setBackColor(int bgr);
    int backColor() const;

private:
    void applyGeometry();

    double m_left = 7590;
    double m_top = 3330;
    double m_width = 3270;
    double m_height = 1815;
};

FrmMessage *frmMessage();
bool frmMessageLoaded();
void unloadFrmMessage();
