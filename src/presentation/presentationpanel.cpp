// The presentation panel's entries: adding a presentation from the
// PowerPoint tab, its slide pictures and thumbnails, Preview, the advance
// choice and the slide-range boxes.
#include "core/dbglobals.h"
#include "core/screengeometry.h"
#include "platform/named.h"
#include "presentation/presentationpanel.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/entrydelete.h"
#include "live/livelinks.h"
#include "library/entrylist.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/jeterrors.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/presentationengine.h"
#include "presentation/presentationstate.h"
#include "presentation/slideexport.h"
#include "presentation/slideexports.h"
#include "presentation/slidefiles.h"
#include "presentation/slidethumbnails.h"
#include "projection/screen2.h"
#include "presentation/slidestepper.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace {

QLabel *labelAt(QWidget *parent, const QString &text, double left, double top, double width)
{
    return Twips::placed(new QLabel(text, parent), left, top, width, 255);
}

QLineEdit *boxAt(QWidget *parent, double left, double top, double width, double height)
{
    return Twips::placed(new QLineEdit(parent), left, top, width, height);
}

QString powerPointFolder()
{
    return ProgramPath(QStringLiteral("PowerPoint"));
}

// Qt reads a filter's patterns from its last parentheses, separated by
// spaces: the caption keeps its own text and the patterns follow it, not
// shown.
QString choosePresentationInDialog(const QString &initialFolder)
{
    QFileDialog d(frmChorusLoaded() ? frmChorus() : nullptr);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::HideNameFilterDetails);
    d.setNameFilter(QStringLiteral("PowerPoint Presentation(*.ppt;*.pps;*.pptx;*.odp) (*.ppt *.pps *.pptx *.odp)"));
    d.setDefaultSuffix(QStringLiteral("ppt"));
    d.setDirectory(initialFolder);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

// A file on removable media is copied even when the option asks for a
// move: the medium may be gone the next time.
bool onRemovableMedia(const QString &path)
{
    const QString p = QFileInfo(path).absoluteFilePath();
    return p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/run/media/"))
        || p.startsWith(QLatin1String("/mnt/"));
}

} // namespace

// The advance choice's focus (its clicks count only as the operator's),
// the show buttons pressed by Tab as by a click, and the range boxes
// checked as they lose the focus.
class PresentationPanel::Controls : public QObject
{
public:
    explicit Controls(PresentationPanel *panel) : QObject(panel), m_p(panel) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_p->optManual || watched == m_p->optTimed) {
            if (e->type() == QEvent::FocusIn)
                m_p->slideShow.bOptionHasFocus = true;
            else if (e->type() == QEvent::FocusOut)
                m_p->slideShow.bOptionHasFocus = false;
            return false;
        }
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            const auto reason = e->type() == QEvent::FocusIn ? static_cast<QFocusEvent *>(e)->reason()
                                                              : Qt::OtherFocusReason;
            if (e->type() == QEvent::FocusIn && button->isEnabled()
                && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
            return false;
        }
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        if (e->type() == QEvent::FocusOut && !m_validating && !box->isReadOnly()) {
            m_validating = true;
            const bool ok = m_p->txtSlide_Validate(box);
            m_validating = false;
            Q_UNUSED(ok);
        }
        return false;
    }

private:
    PresentationPanel *m_p;
    bool m_validating = false;
};

std::function<QString(const QString &)> PresentationPanel::choosePresentationFile = choosePresentationInDialog;

PresentationPanel::PresentationPanel(FrmChorus &host) : QObject(&host), w(host)
{
    setObjectName(QStringLiteral("presentationPanel"));
    auto timer = [this](int ms, const char *name) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        t->setObjectName(QLatin1String(name));
        return t;
    };
    Timer5 = timer(300, "Timer5");
    Timer6 = timer(3000, "Timer6");
    slideExports = new SlideExports(this);
    slideExports->setObjectName(QStringLiteral("slideExports"));
}

void PresentationPanel::buildTab(QWidget *page)
{
    cmdShowPreview = named(Twips::placed(new QPushButton(QStringLiteral("Show Preview"), page), 120, 60, 1500, 375),
                           "cmdShowPreview");
    txtFile = named(boxAt(page, 1740, 90, 2700, 285), "txtFile");
    txtSlideStart = named(boxAt(page, 120, 540, 600, 285), "txtSlideStart");
    txtSlideEnd = named(boxAt(page, 840, 540, 600, 285), "txtSlideEnd");
    PicSlide = named(Twips::placed(new QFrame(page), 120, 960, 4335, 5355), "PicSlide");
    PicSlide->setFrameShape(QFrame::StyledPanel);
    lblnoPP = named(labelAt(PicSlide, QStringLiteral("Program must be later than PowerPoint 97"), 120, 120, 4000),
                    "lblnoPP");
    lblnoPP->hide();
    lblSlide[0] = labelAt(page, QString(), 1560, 540, 1200);
    lblSlide[1] = labelAt(page, QString(), 2880, 540, 1200);
}

void PresentationPanel::buildShowControls(QWidget *header)
{
    FramePP = named(Twips::placed(new QGroupBox(header), 5520, 360, 6255, 1215), "FramePP");
    optManual = named(Twips::placed(new QRadioButton(QStringLiteral("Manual"), FramePP), 120, 240, 1200, 285),
                      "optManual");
    optTimed = named(Twips::placed(new QRadioButton(QStringLiteral("Timed"), FramePP), 120, 600, 1200, 285),
                     "optTimed");
    cmdBlack = named(Twips::placed(new QPushButton(QStringLiteral("Black"), FramePP), 1440, 240, 915, 375), "cmdBlack");
    cmdDone = named(Twips::placed(new QPushButton(QStringLiteral("Done"), FramePP), 2460, 240, 915, 375), "cmdDone");
    cmdPause = named(Twips::placed(new QPushButton(QStringLiteral("Pause"), FramePP), 3480, 240, 915, 375), "cmdPause");
    cmdContinue = named(Twips::placed(new QPushButton(QStringLiteral("Continue"), FramePP), 4500, 240, 915, 375),
                        "cmdContinue");
    UpDown1 = named(Twips::placed(new SlideStepper(FramePP), 5520, 240, 1275, 300), "UpDown1");
    FramePP->hide();
}

void PresentationPanel::bindEntryColumns()
{
    w.datPrimaryRS->bind(txtSlideStart, QStringLiteral("StartSlide"));
    w.datPrimaryRS->bind(txtSlideEnd, QStringLiteral("EndSlide"));
}

void PresentationPanel::setUp()
{
    slideThumbnails = named(new SlideThumbnails(PicSlide), "slideThumbnails");
    lblnoPP->raise();
    lblPPLoading = named(new QLabel(QStringLiteral("Loading images, please wait"), PicSlide), "lblPPLoading");
    lblPPLoading->setStyleSheet(QStringLiteral("color: red;"));
    lblPPLoading->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    lblPPLoading->setFont(f);
    Twips::place(lblPPLoading, 300, 2400, 3900, 600);
    lblPPLoading->hide();
    lblTimings = named(new QLabel(&w), "lblTimings");
    lblTimings->hide();
    w.datPrimaryRS->bind(lblTimings, QStringLiteral("TimedSlides"));
    optManual->setText(QStringLiteral("Manual Advance"));
    optTimed->setText(QStringLiteral("Use Slide Timings"));
    optManual->setChecked(true);
    cmdShowPreview->setText(QStringLiteral("Preview"));

    connect(slideExports, &SlideExports::finished, this, &PresentationPanel::slideExportFinished);
    connect(cmdShowPreview, &QPushButton::clicked, this, [this] { cmdShowPreview_Click(); });
    connect(slideThumbnails, &SlideThumbnails::thumbnailClicked, this, [this](int i) { ImageSlide_Click(i); });
    connect(slideThumbnails, &SlideThumbnails::thumbnailHovered, this, [this](int i) { ImageSlide_MouseMove(i); });
    connect(optManual, &QRadioButton::clicked, this, [this] { optManual_Click(); });
    connect(optTimed, &QRadioButton::clicked, this, [this] { optTimed_Click(); });
    connect(w.datPrimaryRS, &DataControl::recordChange, this, [this] {
        lblTimings_Change();
        // A move of the list disarms the Alt+digit jump out of the show.
        slideShow.bAltDown = false;
    });
    auto *filter = new Controls(this);
    for (QWidget *c : std::initializer_list<QWidget *>{optManual, optTimed, txtSlideStart, txtSlideEnd})
        c->installEventFilter(filter);
    // The show buttons act on getting the focus as on a click.
    const std::pair<QPushButton *, void (PresentationPanel::*)()> buttons[] = {
        {cmdBlack, &PresentationPanel::cmdBlack_Click},
        {cmdPause, &PresentationPanel::cmdPause_Click},
        {cmdContinue, &PresentationPanel::cmdContinue_Click},
        {cmdDone, &PresentationPanel::cmdDone_Click},
    };
    for (const auto &[button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
        button->installEventFilter(filter);
    }
    cmdBlack->setText(QStringLiteral("Black Screen"));
    // The show buttons and the stepper in a row, the advance choice below
    // them, each wide enough for its caption.
    Twips::place(cmdBlack, 120, 240, 1140, 375);
    Twips::place(cmdDone, 1320, 240, 1140, 375);
    Twips::place(cmdPause, 2520, 240, 1140, 375);
    Twips::place(cmdContinue, 3720, 240, 1140, 375);
    UpDown1->place(4920, 315, 1275, 300);
    Twips::place(optManual, 120, 780, 2400, 285);
    Twips::place(optTimed, 2640, 780, 2400, 285);
    cmdPause->setToolTip(QStringLiteral("Pause (timed) slide show."));
    cmdContinue->setToolTip(QStringLiteral("Continue slide show"));
    cmdDone->setToolTip(QStringLiteral("End slide show."));
    // The stepper: its right half is the next slide, its left half the
    // previous one.
    connect(UpDown1, &SlideStepper::upClick, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1, &SlideStepper::downClick, this, [this] { UpDown1_DownClick(); });
    for (QWidget *b : std::initializer_list<QWidget *>{cmdBlack, cmdDone, cmdPause, cmdContinue, UpDown1})
        b->setEnabled(false);

    connect(Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
    connect(Timer6, &QTimer::timeout, this, [this] { Timer6_Timer(); });
    LiveLinks::hooks().runPowerPoint = [this] { RunPowerPoint(); };
    LiveLinks::hooks().exitSlideShow = [this] { endSlideShow(); };
    LiveLinks::hooks().ppFocus = [this] { PPFocus(); };
    // The end of a show is seen at once, after whatever ended it is done.
    if (PresentationApp *app = presentationApp())
        connect(app, &PresentationApp::presentationClosed, this,
                [this] { QTimer::singleShot(0, this, [this] { Timer5_Timer(); }); });

    for (QLineEdit *box : {txtSlideStart, txtSlideEnd}) {
        box->setMaxLength(3);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (w.datPrimaryRS->dataChanged(box) || box->isModified())
                emit entryEdited();
        });
    }
}

// ---- Adding a presentation ------------------------------------------------------

void PresentationPanel::addPresentation()
{
    const auto abandon = [this] {
        w.editorPanel()->abandonAdd();
    };
    const QString folder = powerPointFolder();
    const QString chosen = choosePresentationFile ? choosePresentationFile(folder) : QString();
    if (chosen.isEmpty()) {
        abandon();
        return;
    }
    QApplication::processEvents();
    cmdShowPreview->setEnabled(false);

    QString stored = SlideFiles::storedName(chosen);
    const QString chosenFull = QFileInfo(chosen).absoluteFilePath();
    bool copied = false;
    bool moved = false;
    const bool inPlace = chosenFull.toLower() == (QDir(folder).absoluteFilePath(stored)).toLower();
    if (!inPlace) {
        // Another entry's file of the same name is never overwritten: the
        // new one gets a name of its own.
        QDir().mkpath(folder);
        stored = SlideFiles::uniqueStoredName(folder, stored);
        const QString target = QDir(folder).absoluteFilePath(stored);
        bool ok = false;
        if (settingsState().ppMove && !onRemovableMedia(chosenFull)) {
            ok = QFile::rename(chosenFull, target);
            if (!ok && QFile::copy(chosenFull, target))
                ok = QFile::remove(chosenFull) || true;
            moved = ok;
        } else {
            ok = QFile::copy(chosenFull, target);
            copied = ok;
        }
        if (!ok) {
            MsgBox(QStringLiteral("Can't open file!"), MsgButtons::OK, MsgIcon::Exclamation);
            abandon();
            return;
        }
    }
    const QString path = QDir(folder).absoluteFilePath(stored);

    jet::Recordset &rs = w.datPrimaryRS->recordset();
    try {
        rs.addNew();
        rs.setValue(QStringLiteral("PowerPointFile"), stored);
        rs.setValue(QStringLiteral("PPdate"), SlideFiles::fileDate(path));
        txtFile->setText(SlideFiles::titleOf(stored));
        QString title = txtFile->text();
        rs.setValue(QStringLiteral("Title"), title);
        rs.setValue(QStringLiteral("TitleX"), w.editorPanel()->doTitleX(title));
        rs.setValue(QStringLiteral("Author"), QString());
        rs.update();
    } catch (const jet::Error &) {
        step([&] { rs.cancelUpdate(); });
        MsgBox(QStringLiteral("Can't open file!"), MsgButtons::OK, MsgIcon::Exclamation);
        abandon();
        return;
    }
    step([&] {
        if (rs.recordCount() == 1)
            w.datPrimaryRS->refresh();
        if (!rs.eof())
            rs.setBookmark(rs.lastModified());
    });
    step([&] { LoadImages(path); });

    if (copied)
        MsgBox(QStringLiteral("Please Note:\r\nPowerPoint file was copied to ") + QDir::toNativeSeparators(folder)
                   + QStringLiteral("\r\nNote: (if editing) This will be the presentation used by Cantiva."),
               MsgButtons::OK, MsgIcon::Information);
    else if (moved)
        MsgBox(QStringLiteral("Please Note:\r\nPowerPoint file was moved to ") + QDir::toNativeSeparators(folder),
               MsgButtons::OK, MsgIcon::Information);
}

// ---- Slide pictures and thumbnails --------------------------------------------------

void PresentationPanel::LoadImages(const QString &sPath)
{
    BusyCursor::setBusy();
    const QString stored = QFileInfo(sPath).fileName();
    const QString folder = SlideFiles::slideFolder(stored);
    if (!QFileInfo::exists(sPath)) {
        // A missing file (say, on a folder not mounted) leaves no
        // thumbnails; the entry stays for when the file is back. The list
        // moves here while the operator types a quick find: the file is
        // said missing where the operator acts on the entry.
        step([&] { slideThumbnails->clear(); });
        lblPPLoading->hide();
        BusyCursor::setNormal();
        return;
    }
    jet::Recordset &rs = w.datPrimaryRS->recordset();
    if (!rs.hasCurrent()) {
        BusyCursor::setNormal();
        return;
    }
    // The export runs while the program goes on; its end builds the
    // thumbnails again (slideExportFinished).
    bool exporting = slideExports->running(sPath);
    if (!exporting) {
        QDateTime ppDate;
        step([&] { ppDate = rs.value(QStringLiteral("PPdate")).toDateTime(); });
        // The pictures are made at the projection's size.
        const QSize projection(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
        if (!projection.isEmpty())
            slideExports->pictureSize = projection;
        if (SlideFiles::exportDue(sPath, ppDate, folder, slideExports->pictureSize)) {
            lblPPLoading->setText(SlideFiles::pictureCount(folder) > 0
                                      ? QStringLiteral("Re-loading images, please wait")
                                      : QStringLiteral("Loading images, please wait"));
            lblPPLoading->show();
            lblPPLoading->repaint();
            qint64 ref = 0;
            step([&] { ref = rs.value(QStringLiteral("Ref")).toLongLong(); });
            if (SlideExport::toolsPresent()) {
                slideExports->start(sPath, folder, ref);
                exporting = true;
            } else {
                lblPPLoading->hide();
                MsgBox(QStringLiteral("Cannot start Microsoft Powerpoint"), MsgButtons::OK, MsgIcon::Exclamation);
                slideExportFinished(sPath, ref, false, 0);
                BusyCursor::setNormal();
                return;
            }
        }
    }
    lblPPLoading->setVisible(exporting);
    if (slideThumbnails->path() == sPath && !exporting && slideShow.bSlideImagesLoaded
        && !slideShow.bPreviewRequested) {
        BusyCursor::setNormal();
        return;
    }
    slideShow.bSlideImagesLoaded = true;
    const int n = SlideFiles::pictureCount(folder);
    int m = 2;
    if (slideShow.bPreviewRequested && !exporting) {
        lblPPLoading->setText(QStringLiteral("Re-loading images, please wait"));
        lblPPLoading->show();
        lblPPLoading->repaint();
        slideShow.bPreviewRequested = false;
        m = qMin<int>(n, settingsState().previewSlides);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    slideThumbnails->build(folder, m, sPath);
    if (w.editorPanel()->adding()) {
        txtSlideStart->setText(QStringLiteral("1"));
        txtSlideEnd->setText(QString::number(n));
    }
    lblPPLoading->setVisible(exporting);
    BusyCursor::setNormal();
}

void PresentationPanel::slideExportFinished(const QString &path, qint64 ref, bool ok, int slides)
{
    const QDateTime date = SlideFiles::fileDate(path);
    jet::Recordset &rs = w.datPrimaryRS->recordset();
    bool current = false;
    step([&] { current = rs.hasCurrent() && rs.value(QStringLiteral("Ref")).toLongLong() == ref; });
    const bool editing = w.editorPanel()->adding() || w.editorPanel()->widgets().cmdUpdate->isEnabled();
    // The file the pictures were last made from, and the range as it
    // stands: in the boxes while the entry is edited, else as stored.
    QDateTime ppDate;
    int start = 0;
    int end = 0;
    step([&] {
        if (!gDb)
            return;
        const QVariantList by{ref};
        ppDate = gDb->scalar(QStringLiteral("Select PPdate from Chorus where Ref=?"), by).toDateTime();
        start = gDb->scalar(QStringLiteral("Select StartSlide from Chorus where Ref=?"), by).toInt();
        end = gDb->scalar(QStringLiteral("Select EndSlide from Chorus where Ref=?"), by).toInt();
    });
    if (current && editing) {
        start = int(NumberText::leadingNumber(txtSlideStart->text()));
        end = int(NumberText::leadingNumber(txtSlideEnd->text()));
    }
    const bool reset = ok && SlideFiles::rangeResets(ppDate, date, start, end, slides);
    if (current && reset) {
        txtSlideStart->setText(QStringLiteral("1"));
        txtSlideEnd->setText(QString::number(slides));
    }
    if (current && !editing) {
        step([&] {
            rs.edit();
            if (reset) {
                rs.setValue(QStringLiteral("EndSlide"), slides);
                rs.setValue(QStringLiteral("StartSlide"), 1);
            }
            rs.setValue(QStringLiteral("PPdate"), date);
            rs.update();
        });
    } else if (gDb) {
        // The list has moved on, or the entry is being edited (its boxes
        // hold the range for its Update): the row is written by its key.
        step([&] {
            if (reset && !current)
                gDb->execute(QStringLiteral("Update Chorus set StartSlide=1, EndSlide=?, PPdate=? where Ref=?"),
                             {slides, date, ref});
            else
                gDb->execute(QStringLiteral("Update Chorus set PPdate=? where Ref=?"), {date, ref});
        });
    }
    if (!current)
        return;
    lblPPLoading->hide();
    // The new pictures replace the thumbnails on show.
    slideThumbnails->setPath(QString());
    step([&] { LoadImages(path); });
}

void PresentationPanel::showRowPresentation()
{
    const jet::Recordset &rs = w.datPrimaryRS->recordset();
    QString ppFile;
    step([&] {
        if (rs.hasCurrent())
            ppFile = rs.value(QStringLiteral("PowerPointFile")).toString();
    });
    if (ppFile.isEmpty()) {
        lblPPLoading->hide();
        return;
    }
    txtFile->setText(EntryList::presentationTitle(ppFile));
    slideThumbnails->VScroll2->setValue(0);
    slideThumbnails->VScroll2_Change();
    if (presentationState().noPowerPoint)
        return;
    const QString path = ProgramPath(QStringLiteral("PowerPoint/") + ppFile);
    // A missing file is reported when the operator moves onto the entry
    // (the grid's row change); a move made by the program only empties
    // the thumbnails.
    if (!QFileInfo::exists(path)) {
        slideThumbnails->clear();
        lblPPLoading->hide();
        return;
    }
    step([&] { LoadImages(path); });
}

bool PresentationPanel::sayMissingPresentation()
{
    QString ppFile;
    step([&] {
        const jet::Recordset &rs = w.datPrimaryRS->recordset();
        if (rs.hasCurrent())
            ppFile = rs.value(QStringLiteral("PowerPointFile")).toString();
    });
    if (ppFile.isEmpty())
        return false;
    const QString path = ProgramPath(QStringLiteral("PowerPoint/") + ppFile);
    if (QFileInfo::exists(path))
        return false;
    BusyCursor::setNormal();
    MsgBox(QStringLiteral("Cannot open ") + QDir::toNativeSeparators(path), MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

void PresentationPanel::cmdShowPreview_Click()
{
    if (presentationState().noPowerPoint)
        return;
    if (sayMissingPresentation())
        return;
    slideShow.bPreviewRequested = true;
    step([&] {
        LoadImages(ProgramPath(QStringLiteral("PowerPoint/")
                               + w.datPrimaryRS->recordset().value(QStringLiteral("PowerPointFile")).toString()));
    });
}

void PresentationPanel::ImageSlide_Click(int index)
{
    if (!presentationState().showRunning)
        return;
    step([&] {
        if (Presentation::fileName().toLower()
            != w.datPrimaryRS->recordset().value(QStringLiteral("PowerPointFile")).toString().toLower())
            return;
        auto *p = dynamic_cast<EnginePresentation *>(gPresentation.get());
        if (!p)
            return;
        SlideShowView *v = p->view();
        // Thumbnails are numbered by slide; the show counts only the
        // slides it shows.
        const int position = v->positionOf(index);
        if (position == 0)
            return;
        if (v->currentShowPosition() == position)
            v->next();
        else
            v->gotoSlide(position, true);
        if (!presentationState().timedSlides)
            v->setState(SlideShowView::Paused);
    });
}

void PresentationPanel::ImageSlide_MouseMove(int index)
{
    if (index < 1 || index > slideThumbnails->count())
        return;
    slideThumbnails->ImageSlide[index - 1]->setToolTip(
        QStringLiteral(" Last viewed: ") + slideShow.sPresentationName + QStringLiteral(" (Slide:")
        + QString::number(slideShow.iActualSlidePosition) + QStringLiteral(") "));
}

// ---- The advance choice and the range boxes ----------------------------------------

void PresentationPanel::optManual_Click()
{
    if (!slideShow.bOptionHasFocus)
        return;
    emit entryEdited();
    presentationState().timedSlides = false;
    presentationState().showPaused = true;
    lblTimings->setText(QStringLiteral("False"));
    lblTimings_Change();
}

void PresentationPanel::optTimed_Click()
{
    if (!slideShow.bOptionHasFocus)
        return;
    emit entryEdited();
    presentationState().timedSlides = true;
    presentationState().showPaused = false;
    lblTimings->setText(QStringLiteral("True"));
    lblTimings_Change();
}

void PresentationPanel::lblTimings_Change()
{
    const QString text = lblTimings->text();
    if (text.isEmpty())
        return;
    const bool timed = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    optTimed->setChecked(timed);
    optManual->setChecked(!timed);
    if (!presentationState().showRunning)
        presentationState().timedSlides = timed;
}

bool PresentationPanel::txtSlide_Validate(QLineEdit *box)
{
    if (NumberText::leadingNumber(box->text()) >= 1)
        return true;
    MsgBox(QStringLiteral("Slide number error"), MsgButtons::OK, MsgIcon::Exclamation);
    box->setFocus();
    box->setSelection(0, 4);
    return false;
}

// ---- What the tabs, the list and the editor ask -----------------------------------

QWidget *PresentationPanel::showControls() const
{
    return FramePP;
}

void PresentationPanel::sayNoPresentationProgram()
{
    lblnoPP->show();
}

void PresentationPanel::setFileTitle(const QString &title)
{
    txtFile->setText(title);
}

void PresentationPanel::clearFileTitle()
{
    txtFile->clear();
}

void PresentationPanel::focusFileTitle()
{
    txtFile->setFocus();
}

void PresentationPanel::setPreviewEnabled(bool on)
{
    cmdShowPreview->setEnabled(on);
}

std::array<QLineEdit *, 2> PresentationPanel::rangeBoxes() const
{
    return {txtSlideStart, txtSlideEnd};
}

void PresentationPanel::removePresentationSlides(const QString &powerPointFile)
{
    // An export still making the pictures stops first.
    if (!powerPointFile.isEmpty())
        slideExports->cancel(ProgramPath(QStringLiteral("PowerPoint/") + powerPointFile));
    EntryDelete::removeSlideFolder(ProgramFolder(), powerPointFile);
    // The thumbnail strip keeps only its first thumbnail, emptied.
    if (slideThumbnails)
        slideThumbnails->clear();
}
