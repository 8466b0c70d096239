// The projection's screen states and colour keys: the home page, the
// black screen, the text taken off, video blanking, the text colours of
// F5 to F11 and of the entry itself, and outline or shadow.
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionpicture.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QLabel>

namespace {

// The small monitor while it is in use and loaded.
FrmSmallScreen *smallMonitor()
{
    return LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded() ? frmSmallScreen() : nullptr;
}

QString homePagePath()
{
    if (displaySettings().homePagePicture.isEmpty())
        return QString();
    return ProjectionPicture::pathFor(ProgramFolder(), displaySettings().homePagePicture);
}

// The size the projection's picture is read at: the whole projection, as
// Display reads it. The small monitor's picture box keeps its size.
QSize pictureSize(const QLabel *image)
{
    if (screen2Loaded() && image == screen2()->Image1)
        return QSize(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
    return image->size();
}

// Puts `pic` in `image`; the projection's own picture box has every
// picture put through ProjectionPicture::show, which tells Qt where the
// picture covers the window.
void setPicture(QLabel *image, const QPixmap &pic)
{
    if (screen2Loaded() && image == screen2()->Image1)
        ProjectionPicture::show(image, pic);
    else
        image->setPixmap(pic);
}

// Shows the picture at `path` in `image` (which stretches it over itself),
// read at the box's size; a picture that cannot be loaded leaves what the
// box showed.
void showPicture(QLabel *image, const QString &path)
{
    const QPixmap pic = ProjectionPicture::load(path, pictureSize(image));
    if (pic.isNull() && !path.isEmpty())
        return;
    setPicture(image, pic);
    image->setVisible(!pic.isNull());
}

void emptyPicture(QLabel *image)
{
    setPicture(image, QPixmap());
    image->hide();
}

bool entryHasPicture(const ProjectionHost *m)
{
    return m && !m->entry().pictureFile.isEmpty();
}

QString referenceLine(const ProjectionHost *m)
{
    const ProjectionHost::Passage passage = m->passage();
    return passage.text + QStringLiteral(" (") + passage.bibleName + QStringLiteral(")");
}

void setDisplayPanel(ProjectionHost *m)
{
    if (m)
        m->showDisplayMode(projectionState().videoBackground);
}

void showHomePageMark(bool shown)
{
    if (ProjectionHost *m = projectionHost())
        m->showHomePageMark(shown);
}

} // namespace

// ---- Home page -----------------------------------------------------------

void Screen2::homePageOn()
{
    const QString path = homePagePath();
    showPicture(Image1, path);
    if (lblScreen[0])
        lblScreen[0]->setVisible(false);
    if (olBibleVerse)
        olBibleVerse->setVisible(false);
    projectionState().homePageOn = true;
    if (FrmSmallScreen *small = smallMonitor()) {
        small->lblSmall->hide();
        showPicture(small->Image1, path);
        small->lblHome->show();
        small->lblBible->hide();
        small->lblHome->raise();
    }
    if (screenGeometry().dualScreen)
        showHomePageMark(true);
    if (displaySettings().sequenceVisible)
        LabelSeqNotVisible();
    lblCopyright->hide();
    lblMusic->hide();
}

void Screen2::homePageOff()
{
    ClearAtHome();
    projectionState().blackScreen = false;
    projectionState().textCleared = false;
    FrmSmallScreen *small = smallMonitor();
    if (projectionState().bibleOnScreen) {
        if (olBibleVerse)
            olBibleVerse->setVisible(true);
        if (small)
            small->lblBible->show();
    } else if (displaySettings().sequenceVisible) {
        LabelSeqVisible();
    }
    UpdateLabelSeq();
    if (!projectionState().videoBackground) {
        if (small) {
            small->lblSmall->show();
            showPicture(small->Image1, projectionState().picturePath);
        }
    } else {
        emptyPicture(Image1);
        if (small) {
            small->lblSmall->show();
            emptyPicture(small->Image1);
            small->lblHome->hide();
        }
        showHomePageMark(false);
    }
    projectionState().homePageOn = false;
    LiveLinks::UpdateSmallScreen();
    lblCopyright->hide();
    lblMusic->hide();
}

void Screen2::ClearAtHome()
{
    if (projectionState().homePageOn) {
        ProjectionHost *m = projectionHost();
        FrmSmallScreen *small = smallMonitor();
        projectionState().homePageOn = false;
        if (entryHasPicture(m)) {
            if (projectionState().videoBackground) {
                emptyPicture(Image1);
                setBackColor(settingsState().blankingColour);
            } else if (!bNextEntryPending) {
                showPicture(Image1, projectionState().picturePath);
            }
            if (screenGeometry().dualScreen)
                showHomePageMark(false);
            if (small && !bNextEntryPending) {
                if (projectionState().videoBackground) {
                    small->setBackColor(settingsState().blankingColour);
                    emptyPicture(small->Image1);
                } else {
                    showPicture(small->Image1, projectionState().picturePath);
                }
                small->lblHome->hide();
            }
        } else if (!bNextEntryPending) {
            // The entry's own background comes back with its text: a black
            // screen taken at the home page left the window black.
            emptyPicture(Image1);
            if (!projectionState().videoBackground)
                setBackColor(lOriginalBackColour);
            showHomePageMark(false);
            if (small) {
                emptyPicture(small->Image1);
                if (!projectionState().videoBackground)
                    small->setBackColor(lOriginalBackColour);
                small->lblHome->hide();
            }
        }
        if (!bNextEntryPending) {
            if (projectionState().videoBackground)
                setBackColor(settingsState().blankingColour);
            ShowScreenLabel();
            TwipsLabel *first = SequenceLetters::at(lblSeq, 1);
            const QString ref = m ? m->passage().ref : QString();
            if (first && first->isHidden() && ref == QLatin1String("0") && displaySettings().sequenceVisible)
                LabelSeqVisible();
        }
    }
    bNextEntryPending = false;
}

// ---- Black screen --------------------------------------------------------

void Screen2::blackOn()
{
    projectionState().blackScreen = true;
    if (lblScreen[0])
        lblScreen[0]->setVisible(false);
    if (olBibleVerse)
        olBibleVerse->setVisible(false);
    emptyPicture(Image1);
    setBackColor(0);
    lblCopyright->hide();
    LabelSeqNotVisible();
    lblMusic->hide();
    bNoMoreLines = false;
    if (FrmSmallScreen *small = smallMonitor()) {
        small->lblSmall->setCaption(QString());
        emptyPicture(small->Image1);
        small->setBackColor(0);
    }
}

void Screen2::blackOff()
{
    ProjectionHost *m = projectionHost();
    FrmSmallScreen *small = smallMonitor();
    if (projectionState().homePageOn) {
        // The home page comes back, not the entry.
        const QString path = homePagePath();
        projectionState().blackScreen = false;
        showPicture(Image1, path);
        if (lblScreen[0])
            lblScreen[0]->setVisible(false);
        if (olBibleVerse)
            olBibleVerse->setVisible(false);
        if (small) {
            small->lblSmall->hide();
            showPicture(small->Image1, path);
            small->lblHome->show();
            small->lblHome->raise();
            if (projectionState().bibleOnScreen)
                small->lblBible->hide();
        }
        if (screenGeometry().dualScreen)
            showHomePageMark(true);
        if (displaySettings().sequenceVisible)
            LabelSeqNotVisible();
        return;
    }
    projectionState().blackScreen = false;
    projectionState().textCleared = false;
    if (!projectionState().videoBackground) {
        const QPixmap pic = ProjectionPicture::load(projectionState().picturePath, pictureSize(Image1));
        ProjectionPicture::show(Image1, pic);
        Image1->setVisible(!pic.isNull());
        if (pic.isNull())
            setBackColor(lOriginalBackColour);
    } else {
        setBackColor(settingsState().blankingColour);
    }
    ShowScreenLabel();
    const bool passageOnBibleTab = m && m->tab() == 1 && projectionState().bibleOnScreen;
    if (passageOnBibleTab && olBibleVerse)
        olBibleVerse->setVisible(true);
    if (lblScreen[0] && !lblScreen[0]->caption().isEmpty() && lblScreen[0]->isVisible())
        LabelSeqVisible();
    else
        LabelSeqNotVisible();
    if (small) {
        if (passageOnBibleTab) {
            small->lblSmall->setCaption(lblScreen[0] ? lblScreen[0]->caption() : QString());
            small->lblBible->show();
            small->lblBible->setCaption(referenceLine(m));
        }
        LiveLinks::UpdateSmallScreen();
    }
}

// ---- Text off and on -----------------------------------------------------

void Screen2::textOff()
{
    projectionState().textCleared = true;
    if (lblScreen[0])
        lblScreen[0]->setVisible(false);
    if (olBibleVerse)
        olBibleVerse->setVisible(false);
    lblCopyright->hide();
    LabelSeqNotVisible();
    lblMusic->hide();
    bNoMoreLines = false;
    if (FrmSmallScreen *small = smallMonitor()) {
        small->lblSmall->setCaption(QString());
        small->lblBible->hide();
    }
}

void Screen2::textOn()
{
    ProjectionHost *m = projectionHost();
    projectionState().textCleared = false;
    ShowScreenLabel();
    if (projectionState().bibleOnScreen) {
        if (olBibleVerse)
            olBibleVerse->setVisible(true);
    } else {
        LabelSeqVisible();
    }
    if (FrmSmallScreen *small = smallMonitor()) {
        if (m && m->tab() == 1 && projectionState().bibleOnScreen) {
            small->lblSmall->setCaption(lblScreen[0] ? lblScreen[0]->caption() : QString());
            small->lblBible->show();
            small->lblBible->setCaption(referenceLine(m));
        }
        LiveLinks::UpdateSmallScreen();
    }
}

// ---- Video blanking ------------------------------------------------------

void Screen2::videoBlankingOn()
{
    lOriginalBackColour = backColor();
    setBackColor(settingsState().blankingColour);
    emptyPicture(Image1);
    projectionState().videoBackground = true;
    if (FrmSmallScreen *small = smallMonitor()) {
        emptyPicture(small->Image1);
        small->setBackColor(settingsState().blankingColour);
    }
    setDisplayPanel(projectionHost());
}

void Screen2::videoBlankingOff()
{
    ProjectionHost *m = projectionHost();
    const QPixmap pic = ProjectionPicture::load(projectionState().picturePath, pictureSize(Image1));
    ProjectionPicture::show(Image1, pic);
    Image1->setVisible(!pic.isNull());
    if (!entryHasPicture(m))
        setBackColor(lOriginalBackColour);
    projectionState().videoBackground = false;
    if (FrmSmallScreen *small = smallMonitor()) {
        small->Image1->setPixmap(pic);
        small->Image1->setVisible(!pic.isNull());
        small->lblSmall->setBackColour(lOriginalBackColour);
        small->setBackColor(lOriginalBackColour);
    }
    setDisplayPanel(m);
}

// ---- Colours -------------------------------------------------------------

void Screen2::textColourKey(int index)
{
    if (index < 0 || index >= int(displaySettings().fKeyColour.size()))
        return;
    if (lblScreen[0])
        lblScreen[0]->setForeColor(outline::OleColor(displaySettings().fKeyColour[std::size_t(index)]));
    ColourChange();
    LiveLinks::UpdateSmallScreen();
}

void Screen2::ownColourKey()
{
    const int c = lOriginalForeColour;
    if (lblScreen[0])
        lblScreen[0]->setForeColor(outline::OleColor(c));
    // The main window's labels are those of the list's current entry:
    // they take the colour only while that is the entry shown.
    if (Paging::currentRowIsShownEntry())
        projectionHost()->setEntryTextColour(c);
    for (QLabel *l : {lblCopyright, lblCantiva, lblMusic})
        ProjectionColour::setForeColour(l, c);
    ColourChange();
    const int n = int(sActualSequence.size());
    for (int i = 1; i <= n + 1; ++i) {
        if (TwipsLabel *letter = SequenceLetters::at(lblSeq, i))
            letter->setForeColour(c);
    }
    LiveLinks::UpdateSmallScreen();
}

void Screen2::ColourChange()
{
    ProjectionHost *m = projectionHost();
    const int c = screenTextColour();
    step([&] {
        if (Paging::currentRowIsShownEntry())
            m->setEntryTextColour(c);
    });
    for (QLabel *l : {lblCopyright, lblCantiva, lblMusic})
        ProjectionColour::setForeColour(l, c);
    GetBackColour();
    if (m && m->tab() == 0) {
        const int n = int(sActualSequence.size());
        for (int i = 1; i <= n + 1; ++i) {
            if (TwipsLabel *letter = SequenceLetters::at(lblSeq, i))
                letter->setForeColour(c);
        }
    }
    if (m && m->passage().ref != QLatin1String("0") && olBibleVerse && lblScreen[0]) {
        olBibleVerse->setForeColor(outline::OleColor(c));
        olBibleVerse->setBackColor(lblScreen[0]->backColor());
    }
}

void Screen2::outlineKey()
{
    settingsState().outlineOn = !settingsState().outlineOn;
    if (settingsState().outlineOn) {
        SwitchOutlineOn();
        if (olBibleVerse)
            olBibleVerse->setOutLineShown(true);
    } else {
        if (lblScreen[0])
            lblScreen[0]->setOutLineShown(false);
        if (olBibleVerse)
            olBibleVerse->setOutLineShown(false);
    }
    // The outline box is the list's current entry's: it follows only while
    // that is the entry shown.
    if (Paging::currentRowIsShownEntry())
        step([&] { projectionHost()->setOutlineBox(settingsState().outlineOn); });
}
