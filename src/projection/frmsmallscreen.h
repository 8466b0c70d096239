#pragma once
// frmSmallScreen, "Display Screen": the operator's small monitor. In
// dual-screen mode with Show Monitor on it shows, on the operator's
// screen, a reduced copy of the projection: the background picture and
// the page of text, the sequence letters, and the LIVE, HOME PAGE, black
// screen, Bible reference and slide indicators.
//
// Clicking it or activating it hands the keyboard back to the projection
// window (or the running slide show) with the live state on. It keeps its
// place in the settings (Small Screen\Top and Left) from one run to the
// next.
//
// One instance at a time (frmSmallScreen()); the first reference creates
// it unseen, unloading hides it and sets it aside for the next load.
#include "platform/controlsahead.h"
#include "projection/sequenceletters.h"

#include <QWidget>

class QLabel;
class QTimer;
class TwipsLabel;

class FrmSmallScreen : public QWidget
{
    Q_OBJECT
public:
    FrmSmallScreen();
    ~FrmSmallScreen() override;

    void formLoad()
    {
        m_controlsAhead.take();
        Form_Load();
    }
    void formUnload() { Form_QueryUnload(); }
    // Unloaded, the window is set aside with its native window, and the
    // next load puts it back as a new one is: showing it again at a
    // Display only maps it.
    void formReload();
    // Set aside: its controls and timer are made anew now, as a new window
    // has them, for the next load to take.
    void renewControlsAhead();
    // Lets the native window go (hidden, never mapped): the next show makes
    // it again where the window then stands.
    void dropNativeWindow() { destroy(); }

    // --- Controls, from the front of the drawing order to the back --------
    TwipsLabel *lblBible = nullptr;   // the Bible reference shown or being typed
    TwipsLabel *lblBlack = nullptr;   // covers the picture while a show is black (or white)
    TwipsLabel *lblHome = nullptr;    // "HOME PAGE"
    TwipsLabel *lblSmall = nullptr;   // the copy of the page of text
    QLabel *Image1 = nullptr;         // the copy of the background picture, or the slide
    SequenceLetters::Row lblSeq;      // sequence letters from element 1 (the template)
    TwipsLabel *lblActive = nullptr;  // "LIVE"
    TwipsLabel *lblBlank = nullptr;   // the plain strip under the picture
    TwipsLabel *lblSlide = nullptr;   // the slide number during a show
    QTimer *Timer1 = nullptr;         // the slide timer of a running show, 900 ms

    // The time (seconds since midnight) the show watch last moved the show.
    qint32 MoveTime = 0;

    // --- Public procedures ------------------------------------------------
    // Removes letters 2 and up and hides letter 1.
    void UnloadLabelSequence();
    void Image1_Click();
    // Builds the row for projectionState().sequence (only while the small
    // monitor is in use).
    void LoadLabelsForSeq();
    // Marks the step shown; after marking a last page it clears the
    // projection's bNoMoreLines.
    void UpdateLabelSeq();

    // --- Event handlers ---------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_GotFocus();
    void Form_Deactivate() {}
    void Form_QueryUnload();
    void lblSmall_Click();
    void Image1_MouseMove() {}

    // The body of UpdateSmallScreen: copies the projected page (text,
    // place, font, colours, background and picture).
    void copyProjectedPage();
    // The projection's picture box copied here, shown where it shows there.
    void copyPicture(const QLabel *projectionPicture);

    // The window's background colour (0xBBGGRR).
    int backColor() const;
    void setBackColor(int bgr);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void deleteControls();
    void remakeControls();

    // Controls made while the window was set aside, for its next load.
    ControlsAhead m_controlsAhead;
};

// The one small monitor: created (unseen) when needed.
FrmSmallScreen *frmSmallScreen();
bool frmSmallScreenLoaded();
void unloadFrmSmallScreen();

// The size of the small monitor's picture box (Image1), in pixels, as the
// window places it: known before the window is made.
QSize smallScreenPictureSize();

// Before the first Display with the small monitor in use: the window made,
// hidden and set aside as Esc leaves it, owned by `owner`, with its native
// window (never mapped until Display) and its pixels at the place its
// settings give it now.
void PrepareSmallScreenWindow(QWidget *owner);
// The small monitor's native window is made ahead, where its settings put
// it, and waits, unmapped, for Display. One made where they no longer put
// it is made again at the next PrepareSmallScreenWindow.
bool smallScreenMadeAhead();
// Before `w` is shown: a native window made ahead at a place the window no
// longer stands at (its settings or the screens changed since) is let go,
// to be made again where it stands, as a first showing makes it.
void smallScreenShowing(FrmSmallScreen *w);
