// Loading the main window's current entry onto the projection: its fields,
// picture, size, font, colours, the lines of its parts (or of the passage),
// its first page, its sequence letters and the small monitor's copy.
#include "projection/screen2.h"

#include "bible/biblestate.h"
#include "bible/bibletree.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagepreview.h"
#include "projection/pagelines.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionpicture.h"
#include "projection/projectionstate.h"
#include "projection/screen2paging.h"
#include "settings/displaysettings.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include <QLabel>
#include <QTimer>

namespace {

using Paging::kNotice;

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// The rectangle (pixels) the projection covers.
} // namespace

// ---- Loading an entry -------------------------------------------------------

void Screen2::UpdatesSongForBible()
{
    ProjectionHost *host = projectionHost();
    PageLines::setSlotText(1, host ? host->passageBoxText() : QString());
}

void Screen2::GetNextsong()
{
    ProjectionHost *host = projectionHost();
    if (!host)
        return;
    ProjectionHost &m = *host;

    // Start.
    Timer2->stop();
    m_footerStepDue = false;
    projectionState().shownSince = QDateTime::currentDateTime();
    const int tab = m.tab();
    if (tab == 2)
        return;
    OutlineControl *text = lblScreen[0];
    if (!text)
        return;
    const ProjectionHost::Entry entry = m.entry();
    const ProjectionHost::Passage passageBoxes = m.passage();
    const QString ref = passageBoxes.ref;
    if (NumberText::leadingNumber(ref) == 0)
        projectionState().bibleOnScreen = false;
    else if (bibleState().loaded)
        projectionState().bibleOnScreen = true;
    text->setVisible(false);
    if (isVisible()) {
        activateWindow();
        setFocus();
    }
    LabelSeqNotVisible();

    // Fields of the entry.
    settingsState().outlineOn = entry.outline;
    projectionState().copyrightText = entry.copyright;
    const QString pictureKey = entry.pictureFile;
    const QString picturePath = ProjectionPicture::pathFor(ProgramFolder(), pictureKey);
    projectionState().shownView = NumberText::leadingWholeNumber(entry.view, -1);

    // Text region: a view without one (outside the set) shows in View 1's.
    text->setAlignment(TextRegions::alignmentFor(TextRegions::shownRegion(projectionState().shownView).justify));
    TextRegions::clampView(TextRegions::regionView(projectionState().shownView));

    // Background picture.
    const QSize picSize(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
    if (Image1->size() != picSize)
        Image1->resize(picSize);
    projectionState().picturePath = picturePath;
    bool noPicture = picturePath.isEmpty();
    if (!projectionState().videoBackground && !projectionState().homePageOn) {
        const QPixmap pic = ProjectionPicture::load(picturePath, picSize);
        noPicture = pic.isNull();
        ProjectionPicture::show(Image1, pic);
        Image1->setVisible(!noPicture);
    }
    TimingProbe::mark("entry: picture");

    // Text size.
    if (entry.fontSize)
        projectionState().screenFontSize = *entry.fontSize;
    if (projectionState().screenFontSize < 2) {
        // An entry without a size of its own shows and keeps 40.
        m.setSizeBox(40);
        if (const auto size = m.entry().fontSize)
            projectionState().screenFontSize = *size;
    }
    if (screenGeometry().dualScreen && settingsState().showMonitor)
        PositionScreen2();

    // Sequence and music line.
    projectionState().sequence = entry.sequence;
    sActualSequence = projectionState().sequence;
    lblMusic->setText(entry.musicKey + QStringLiteral("   ") + trimBlanks(entry.music));
    lblMusic->adjustSize();
    lblMusic->move(lblCopyright->x(), lblMusic->y());
    ProjectionColour::setForeColour(lblMusic, entry.textColour);

    // Font.
    if (const outline::FontRef f = text->font()) {
        f->setName(entry.lookFontFamily);
        f->setItalic(false);
        f->setBold(true);
    }
    m_preview->setFontName(entry.lookFontFamily);
    const QString fontName = m_pageLabel->fontName();
    projectionState().screenFontSize = TextSize::arialBlackUp(fontName, projectionState().screenFontSize);
    // The size the entry is compared with when the projection is left: the
    // one shown, so that Arial Black's step over 44 and 56 alone does not
    // count as a change.
    projectionState().entryFontSize = projectionState().screenFontSize;
    m_pageLabel->setFontSize(TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale));
    lOriginalBackColour = entry.backColour;

    // Background colour, here and on the small monitor.
    const bool smallMonitor = LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded();
    if (projectionState().videoBackground) {
        setBackColor(settingsState().blankingColour);
        if (smallMonitor) {
            frmSmallScreen()->setBackColor(settingsState().blankingColour);
            frmSmallScreen()->lblBlack->hide();
        }
    } else {
        if (noPicture)
            setBackColor(entry.backColour);
        if (smallMonitor && frmSmallScreen()->Image1->pixmap().isNull())
            frmSmallScreen()->setBackColor(entry.backColour);
    }

    // Text colour.
    const int foreColour = entry.textColour;
    text->setForeColor(outline::OleColor(foreColour));
    GetBackColour();
    lOriginalForeColour = foreColour;

    // Lines of the parts.
    PageLines::clearTable();
    const bool hasRef = !ref.isEmpty() && ref != QLatin1String("0");
    const bool passage = passageBoxes.versePos != 0 || (bibleState().loaded && hasRef);
    if (passage) {
        if (hasRef && bibleState().lastRef == 0) {
            bibleState().lastRef = NumberText::leadingWholeNumber(ref, 0);
            m.setVersePos(bibleState().lastRef);
        }
        UpdatesSongForBible();
        if (olBibleVerse) {
            olBibleVerse->move(ProjectionSize::scaled(100), screenGeometry().displayH - ProjectionSize::scaled(600));
            olBibleVerse->setOutLineShown(entry.outline);
            olBibleVerse->setForeColor(text->foreColor());
            olBibleVerse->setBackColor(text->backColor());
            if (!bibleState().verseSetPending)
                olBibleVerse->setCaption(passageBoxes.text + QStringLiteral(" (") + m.bibleTree().rootText()
                                         + QStringLiteral(")"));
        }
        bibleState().verseSetPending = false;
        m.showReferenceEcho(passageBoxes.text, true);
        if (projectionState().smallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(passageBoxes.text);
        // The typed reference starts from the passage: book and chapter.
        const QString &bcv = passageBoxes.text;
        const qsizetype v = bcv.lastIndexOf(QStringLiteral(" v"));
        const qsizetype b = v > 0 ? bcv.lastIndexOf(QLatin1Char(' '), v - 1) : -1;
        if (b >= 0) {
            bibleState().bookEntry = bcv.left(b);
            bibleState().typedChapter = short(NumberText::leadingWholeNumber(bcv.mid(b + 1, v - b - 1), 0));
        }
        if (olBibleVerse)
            olBibleVerse->setVisible(true);
    } else {
        if (olBibleVerse)
            olBibleVerse->setVisible(false);
        PageLines::fillTable(m.parts());
    }
    // An entry stored without a sequence plays its filled parts.
    projectionState().sequence = PageLines::sequenceToPlay(projectionState().sequence);
    sActualSequence = projectionState().sequence;
    projectionState().pageFirstLine = 1;
    projectionState().lineNo = 1;

    // First step.
    projectionState().seqLen = short(projectionState().sequence.size());
    projectionState().seqPos = 1;
    // The same part as the way back to this step shows: "b" and "e" are
    // the bridge and the ending.
    projectionState().verseSlot = Paging::stepSlot(projectionState().sequence.left(1));
    projectionState().verseDone = false;
    DoDisplay(projectionState().verseSlot);
    TimingProbe::mark("entry: page fitted");
    if (!projectionState().homePageOn && !bibleState().verseRequest)
        ShowScreenLabel();
    GetBackColour();
    text->setOutLineShown(entry.outline);

    // Sequence letters and music line, for songs and liturgy.
    const bool hashEntry = entry.title.startsWith(QLatin1Char('#'));
    if (tab == 0 || tab == 3) {
        const bool notice = projectionState().entryType.toUpper() == kNotice;
        if (!hashEntry && !notice) {
            step([this] { LoadLabelsForSeq(); });
            if (!projectionState().homePageOn)
                step([this] { UpdateLabelSeq(); });
            TimingProbe::mark("entry: letters");
        }
        if (displaySettings().musicVisible)
            lblMusic->show();
    }

    // The small monitor.
    if (LiveLinks::smallMonitorInUse() && !projectionState().homePageOn) {
        FrmSmallScreen *small = frmSmallScreen();
        small->copyPicture(Image1);
        QFont f = small->lblSmall->font();
        f.setBold(true);
        f.setFamily(entry.fontName);
        small->lblSmall->setFont(f);
        step([small] { small->LoadLabelsForSeq(); });
    }

    if (projectionState().sequence.size() == 1 && hashEntry)
        LabelSeqNotVisible();
}

