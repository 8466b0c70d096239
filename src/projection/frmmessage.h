#pragma once
// frmMessage: the borderless window that carries a notice over the
// projection. The notice tab's Show fills, places and slides it in; its
// timer presses Remove once the notice tab's delay has passed.
//
// One instance at a time (frmMessage()); the first reference creates and
// loads it, which arms the delay; unloading destroys it.
#include "platform/twipsplaced.h"

#include <QWidget>

class QTimer;
class TwipsLabel;

// Its place and size in twips (TwipsPlaced: left and top on the whole
// desktop) are kept exactly; the window stands at the nearest pixels.
class FrmMessage : public QWidget, public TwipsPlaced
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

    // The window's background colour (0xBBGGRR).
    void setBackColor(int bgr);
    int backColor() const;

private:
    void applyGeometry() override;
};

FrmMessage *frmMessage();
bool frmMessageLoaded();
void unloadFrmMessage();

// A notice on show stays above `projection`, shown after it: the window
// manager would put the newer window on top.
void keepNoticeAbove(QWidget *projection);
