#include "projection/screen2.h"

#include "bible/bibletreemodel.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "library/projectionlink.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"
#include "platform/forminstance.h"
#include "platform/numbertext.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "platform/windowexposure.h"
#include "platform/windowsurface.h"
#include "projection/displaypreview.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagepreview.h"
#include "projection/pagelines.h"
#include "projection/picturebox.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "projection/screen2paging.h"
#include "projection/textregion.h"
#include "settings/projectionsize.h"
#include "core/linebreak.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

using Paging::kNotice;

QLabel *hiddenLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    auto *l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    Twips::place(l, left, top, width, height);
    l->hide();
    return l;
}

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// The category shown for the main window's current entry.
QString categoryText(FrmChorus *m)
{
    const QAbstractItemModel *model = m->DBList1->model();
    if (!model)
        return QString();
    QModelIndex i = m->DBList1->currentIndex();
    if (!i.isValid())
        i = model->index(0, 0);
    return i.data().toString();
}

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
QRect projectionRect()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!gDualScreen)
        return primary ? primary->geometry() : QRect();
    if (const auto projector = ProjectionSize::projectorScreen())
        return *projector;
    return QRect(Twips::toPixelsXRounded(gPrimaryWidth), 0, Twips::toPixelsXRounded(gScreenW),
                 Twips::toPixelsYRounded(gScreenH));
}

} // namespace

// ---------------------------------------------------------------------------

Screen2::Screen2()
    : QWidget(frmChorusLoaded() ? frmChorus() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | (gDualScreen ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
    , bOutOfSeq(screen2State().bOutOfSeq)
    , bNoMoreLines(screen2State().bNoMoreLines)
    , bDontShowCopyright(screen2State().bDontShowCopyright)
    , bAllowNextPage(screen2State().bAllowNextPage)
    , sActualSequence(screen2State().sActualSequence)
    , lOriginalForeColour(screen2State().lOriginalForeColour)
    , lOriginalBackColour(screen2State().lOriginalBackColour)
    , m_pageLabel(std::make_unique<OutlinePageLabel>())
    , m_fitter(*m_pageLabel)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // No pointer is seen anywhere on the projection.
    setCursor(Qt::BlankCursor);
    // The window itself takes the keys: none of its controls takes focus.
    setFocusPolicy(Qt::StrongFocus);
    // Design place and size; placing the window over the projection
    // overrides them.
    setGeometry(Twips::toPixelsXRounded(2400), Twips::toPixelsYRounded(2235), Twips::toPixelsXRounded(11715),
                Twips::toPixelsYRounded(8400));
    buildControls();
    m_controlsAhead.made();
}

Screen2::~Screen2() = default;

void Screen2::deleteControls()
{
    // The controls and timers of the last load go (hidden and stopped
    // since the unload; nothing reaches them while the window is set
    // aside).
    for (QObject *child : children())
        if (!child->isWindowType())
            delete child;
    Image1 = nullptr;
    lblScreen = {};
    olBibleVerse = nullptr;
    lblTest = lblMusic = lblCantiva = lblCopyright = nullptr;
    lblSeq.clear();
    Timer1 = Timer2 = Timer3 = Timer4 = Timer5 = nullptr;
    m_preview = nullptr;
}

void Screen2::renewControlsAhead()
{
    m_controlsAhead.renew(FormInstance<Screen2>::peek() == this, [this] { remakeControls(); });
}

void Screen2::remakeControls()
{
    deleteControls();
    buildControls();
}

void Screen2::formReload()
{
    m_controlsAhead.takeOrRemake([this] { remakeControls(); });

    bTypingReference = false;
    sSavedReference.clear();
    bNextEntryPending = false;
    bMouseBusy = false;
    bTextClearedAtEnd = false;
    iPrevPageStart = 1;
    m_footerStepDue = false;
    m_fitter.lTextWidth = 0;
    m_fitter.bPageBreak = false;
    m_fitter.bPageClosed = false;
    m_fitter.sWidowPage.clear();
    m_fitter.lLastFitWidth = 0;

    // The window as a new one is: no colour of its own, no title, above
    // other windows on a projector of its own.
    setPalette(QPalette());
    setAutoFillBackground(false);
    // The window fills its colour itself (paintEvent), as Qt would.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString());
    // Moved between the projector and the operator's screen (a projector
    // unplugged or plugged in meanwhile), the window is made anew there.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != gDualScreen) {
        destroy();
        setWindowFlag(Qt::WindowStaysOnTopHint, gDualScreen);
    }
}

void Screen2::buildControls()
{
    Image1 = new PictureBox(this);
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::BlankCursor);
    Twips::place(Image1, 0, 0, 4065, 2595);
    Image1->lower();

    lblScreen[0] = OutlineControl::load(OutlineDesigns::projectionText(), this);
    m_textFont = outline::FontRef();
    m_preview = new PagePreview(this, lblScreen[0], m_fitter, [this] { return stepBackFromPage(); });
    olBibleVerse = OutlineControl::load(OutlineDesigns::projectionBibleVerse(), this);

    lblTest = hiddenLabel(this, QStringLiteral("lblTest"), 720, 720, 465, 195);
    lblMusic = hiddenLabel(this, QStringLiteral(" "), 4020, 7980, 75, 330);
    lblMusic->setFont(arial(14.25));
    lblCantiva = hiddenLabel(this, QStringLiteral("Projection software:  \"Cantiva\"  "), 180, 3900, 4590, 360);
    lblCantiva->setFont(arial(15.75));
    lblCantiva->setCursor(Qt::BlankCursor);
    lblSeq.resize(2);
    lblSeq[1] = new TwipsLabel(this);
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        lblSeq[1]->setFont(f);
    }
    lblSeq[1]->placeTwips(-2000, 100, 200, 195);
    lblSeq[1]->setAutoSize(true);
    lblSeq[1]->hide();
    lblCopyright = hiddenLabel(this, QString(), 240, 7440, 15000, 360);
    lblCopyright->setWordWrap(true);
    lblCopyright->setFont(arial(15.75));
    lblCopyright->setCursor(Qt::BlankCursor);

    auto timer = [this](int ms) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer(1);
    Timer2 = timer(4000);
    Timer3 = timer(5000);
    Timer4 = timer(1000);
    Timer5 = timer(15000);

    if (lblScreen[0])
        connect(lblScreen[0], &OutlineControl::change, this, &Screen2::lblScreen_Change);
    // The handlers work on the main window; while it is being unloaded
    // they must not load a new one. A window already unloaded waits only
    // for its deletion: a tick still on its way runs nothing (the walk's
    // shared procedures would load a new projection window).
    auto onTick = [this](QTimer *t, void (Screen2::*handler)()) {
        connect(t, &QTimer::timeout, this, [this, handler] {
            if (isCurrent() && frmChorusLoaded())
                (this->*handler)();
        });
    };
    onTick(Timer1, &Screen2::Timer1_Timer);
    onTick(Timer2, &Screen2::Timer2_Timer);
    onTick(Timer5, &Screen2::Timer5_Timer);
    onTick(Timer3, &Screen2::Timer3_Timer);
    onTick(Timer4, &Screen2::Timer4_Timer);

    m_fitter.sizeApplied = [this](float points) {
        QFont f = lblTest->font();
        f.setPointSizeF(points);
        lblTest->setFont(f);
        lblTest->adjustSize();
    };
    m_fitter.fitTested = [] {
        // The size box follows the size while the main window is on the
        // entry shown and the entry is no notice.
        FrmChorus *m = frmChorus();
        try {
            const jet::Recordset &rs = m->datPrimaryRS->recordset();
            if (!rs.eof() && gEntryType.toUpper() != kNotice && rs.value(QStringLiteral("Ref")).toInt() == gShownRef)
                m->txtFontSize->setText(QString::number(gScreenFontSize));
        } catch (const jet::Error &) {
            logSkipped();
        }
    };
    m_fitter.partEnded = [this](int sequenceLength) { endOfPart(sequenceLength); };
    m_fitter.pagePlaced = [this] {
        m_preview->pagePlaced();
        if (gOutlineOn)
            SwitchOutlineOn();
        // The small monitor shows the reference of a passage.
        if (gSmallScreenShown && gBibleOnScreen && frmSmallScreenLoaded() && frmChorusLoaded()) {
            FrmChorus *m = frmChorus();
            TwipsLabel *bible = frmSmallScreen()->lblBible;
            bible->show();
            bible->setCaption(m->txtBCV->text() + QStringLiteral(" (") + m->lblWhichBible->text()
                              + QStringLiteral(")"));
            bible->setForeColour(screenTextColour());
        }
    };
    static_cast<OutlinePageLabel *>(m_pageLabel.get())->setControl(lblScreen[0]);
}

bool Screen2::isCurrent() const
{
    return FormInstance<Screen2>::peek() == this;
}

bool Screen2::event(QEvent *e)
{
    if (!isCurrent() || !frmChorusLoaded()) {
        // The main window is being unloaded and takes this window with it,
        // or Esc has unloaded this window: no handler may run (each would
        // load a new main window or a new projection window).
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            e->accept();
            return true;
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
            return QWidget::event(e);
        default:
            break;
        }
    }
    if (e->type() == QEvent::Close && e->spontaneous())
        return closedByWindowManager(e);
    if (e->type() == QEvent::WindowActivate) {
        Form_Activate();
        // Raised as it became active: a notice on show goes back above it.
        keepNoticeAbove(this);
    }
    else if (e->type() == QEvent::FocusIn)
        Form_GotFocus();
    return QWidget::event(e);
}

int Screen2::backColor() const
{
    return ProjectionColour::windowColour(this);
}

void Screen2::setBackColor(int bgr)
{
    ProjectionColour::setWindowColour(this, bgr);
}

// ---- Activation and unload ---------------------------------------------

void Screen2::Form_Activate()
{
    Timer1->setInterval(Paging::autoPageIntervalMs());
    if (gEntryType.toUpper() == kNotice)
        Paging::restartNoticePaging(Timer1);
    // A footer step still running for an entry shown before goes; the one
    // started by the last page of the entry on the screen stays due (an
    // entry of one page of one step reaches its last page before the
    // window becomes active).
    if (!(m_footerStepDue && Timer2->isActive())) {
        Timer2->stop();
        m_footerStepDue = false;
    }
    placeFooters();
    if (sActualSequence.size() == 1)
        gShownSince = QDateTime::currentDateTime();
}

void Screen2::placeFooters()
{
    // The footers' places keep their share of the projection at any size.
    const ProjectionSize::Scale size = ProjectionSize::current();
    const auto scaled = [&size](double twips) { return twips * size.layout; };
    const int textColour = lblScreen[0] ? int(lblScreen[0]->foreColor()) : 0;
    Twips::place(lblCantiva, scaled(180), gScreenH - scaled(400), scaled(4590), scaled(360));
    ProjectionColour::setForeColour(lblCantiva, textColour);

    Twips::move(lblCopyright, scaled(240), gScreenH - scaled(1250));
    lblCopyright->resize(Twips::toPixelsXRounded(gScreenW - scaled(400)), lblCopyright->height());
    ProjectionColour::setForeColour(lblCopyright, textColour);
    QFont f = lblCopyright->font();
    f.setPointSizeF(gFooterFontSize);
    lblCopyright->setFont(f);

    f = lblMusic->font();
    f.setPointSizeF(gFooterFontSize);
    lblMusic->setFont(f);

    for (QLabel *l : {lblMusic, lblCopyright}) {
        QFont g = l->font();
        g.setFamily(gGeneralFont);
        g.setBold(false);
        l->setFont(g);
    }

    // The music line sizes itself to its text in its new font.
    lblMusic->adjustSize();
    Twips::move(lblMusic, Twips::fromPixelsX(lblMusic->x()), gScreenH - scaled(400));
    ProjectionColour::setForeColour(lblMusic, textColour);

    if (olBibleVerse) {
        if (const outline::FontRef vf = olBibleVerse->font()) {
            vf->setSize(float(gFontScale == 1.0f ? 16 : scaled(18)));
            vf->setBold(true);
        }
        olBibleVerse->setWidth(scaled(8000));
    }
}

void Screen2::setFooterFontSizes()
{
    auto setPointSize = [](QLabel *l, double points) {
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
    };
    setPointSize(lblCopyright, gFooterFontSize);
    setPointSize(lblMusic, gFooterFontSize);
    setPointSize(lblCantiva, gFooterFontSize + ProjectionSize::scaled(2));
}

void Screen2::focusInEvent(QFocusEvent *) {}

void Screen2::focusOutEvent(QFocusEvent *) {}

void Screen2::Form_GotFocus()
{
    // Only a projection on its own screen is live; the main window's HOME
    // PAGE label follows the home page.
    if (gDualScreen) {
        FrmChorus *m = frmChorus();
        m->Live(true);
        m->lblHome->setVisible(gHomePageOn);
    }
}

void Screen2::Form_Unload()
{
    // The window waits for its deletion from here on: none of its timers
    // may tick again.
    for (QTimer *t : {Timer1, Timer2, Timer3, Timer4, Timer5})
        t->stop();
}

// ---- Page fitting ---------------------------------------------------------

bool Screen2::DisplayOK(QString &sText)
{
    return m_fitter.DisplayOK(sText);
}

void Screen2::DoDisplay(int iVerse)
{
    m_fitter.DoDisplay(iVerse);
}

void Screen2::paintStepNow()
{
    // What the window's next update request would paint, painted and
    // flushed to the screen now.
    if (!isVisible())
        return;
    // A widget shown in the step (a sequence letter) posted its repaint
    // for later, when it would be painted a second time: it is marked now,
    // to be painted with the rest.
    for (QObject *child : children())
        if (child->isWidgetType())
            QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

void Screen2::lblScreen_Change()
{
    if (!lblScreen[0])
        return;
    // The control keeps one font object for its life (the program never
    // gives it another): its size is read there.
    if (!m_textFont)
        m_textFont = lblScreen[0]->font();
    if (!m_textFont)
        return;
    // The size goes through its text form, read back with a full stop as
    // the only decimal separator.
    const double points = NumberText::leadingNumber(QString::number(double(m_textFont->size())));
    if (points <= 0)
        return;
    QFont lf = lblTest->font();
    if (lf.pointSizeF() == points)
        return; // the five labels' Change events of one caption
    lf.setPointSizeF(points);
    lblTest->setFont(lf);
    lblTest->adjustSize();
}

void Screen2::endOfPart(int sequenceLength)
{
    FrmChorus *m = frmChorus();
    if (gSeqPos == gSeqLen && !bOutOfSeq) {
        if (!bDontShowCopyright) {
            Timer2->stop();
            Timer2->start();
            m_footerStepDue = true;
            if (!m->txtTitle->text().startsWith(QLatin1Char('#')) && gSequence.size() > 4) {
                if (lblScreen[0])
                    ProjectionColour::setForeColour(lblCantiva, int(lblScreen[0]->foreColor()));
                lblCantiva->show();
            }
        }
        if (categoryText(m).toUpper() == kNotice) {
            lblCantiva->hide();
            bDontShowCopyright = true;
        }
    } else if (gSeqPos == gSeqLen && bOutOfSeq && !lblMusic->isVisible()) {
        // The letter of the part shown out of sequence turns red on grey.
        auto mark = [](TwipsLabel *l) {
            if (!l)
                return;
            l->setOpaque(true);
            l->setForeColour(SequenceLetters::kLastPageColour);
        };
        const int n = sequenceLength;
        mark(SequenceLetters::at(lblSeq, n + 1));
        if (sActualSequence.size() == 1 && gSeqPos == 1)
            mark(SequenceLetters::at(lblSeq, gSeqPos));
        if (LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded())
            mark(SequenceLetters::at(frmSmallScreen()->lblSeq, n + 1));
    }
}

// ---- Outline ----------------------------------------------------------------

void Screen2::GetBackColour()
{
    if (lblScreen[0]) {
        const int c = int(lblScreen[0]->foreColor());
        lblScreen[0]->setBackColor(outline::OleColor(ProjectionColour::outlineColourFor(c)));
        lblScreen[0]->setOffset(gOutlineDepth);
    }
    if (olBibleVerse)
        olBibleVerse->setOffset(30);
}

void Screen2::SwitchOutlineOn()
{
    if (lblScreen[0])
        lblScreen[0]->setOutLineShown(true);
}

// ---- Loading an entry -------------------------------------------------------

void Screen2::UpdatesSongForBible()
{
    const QString text = PageLines::boxPart(frmChorus()->txtScripture);
    PageLines::setSlotText(1, text);
}

void Screen2::GetNextsong()
{
    FrmChorus *m = frmChorus();

    // Start.
    Timer2->stop();
    m_footerStepDue = false;
    gShownSince = QDateTime::currentDateTime();
    const int tab = m->SSTab1->currentIndex();
    if (tab == 2)
        return;
    OutlineControl *text = lblScreen[0];
    if (!text)
        return;
    const QString ref = m->txtRef->text();
    if (NumberText::leadingNumber(ref) == 0)
        gBibleOnScreen = false;
    else if (gBibleLoaded)
        gBibleOnScreen = true;
    text->setVisible(false);
    if (isVisible()) {
        activateWindow();
        setFocus();
    }
    LabelSeqNotVisible();

    // Fields of the entry.
    gOutlineOn = m->chkOutline->checkState() != Qt::Unchecked;
    gCopyrightText = m->txtCopyright->text();
    const QString pictureKey = m->lblPictureFile->text();
    const QString picturePath = ProjectionPicture::pathFor(ProgramFolder(), pictureKey);
    gShownView = NumberText::leadingWholeNumber(m->txtView->text(), -1);

    // Text region: a view without one (outside the set) shows in View 1's.
    text->setAlignment(TextRegions::alignmentFor(TextRegions::shownRegion(gShownView).justify));
    TextRegions::clampView(TextRegions::regionView(gShownView));

    // Background picture.
    const QSize picSize(Twips::toPixelsXRounded(gScreenW), Twips::toPixelsYRounded(gScreenH));
    if (Image1->size() != picSize)
        Image1->resize(picSize);
    gPicturePath = picturePath;
    bool noPicture = picturePath.isEmpty();
    if (!gVideoBackground && !gHomePageOn) {
        const QPixmap pic = ProjectionPicture::load(picturePath, picSize);
        noPicture = pic.isNull();
        ProjectionPicture::show(Image1, pic);
        Image1->setVisible(!noPicture);
    }
    TimingProbe::mark("entry: picture");

    // Text size.
    if (const auto size = TextSize::fromBox(m->txtFontSize->text()))
        gScreenFontSize = *size;
    if (gScreenFontSize < 2) {
        m->txtFontSize->setText(QStringLiteral("40"));
        if (const auto size = TextSize::fromBox(m->txtFontSize->text()))
            gScreenFontSize = *size;
    }
    if (gDualScreen && gShowMonitor)
        PositionScreen2();

    // Sequence and music line.
    gSequence = m->txtSequence->text();
    sActualSequence = gSequence;
    lblMusic->setText(m->txtKey->text() + QStringLiteral("   ") + trimBlanks(m->txtMusic->text()));
    lblMusic->adjustSize();
    lblMusic->move(lblCopyright->x(), lblMusic->y());
    ProjectionColour::setForeColour(lblMusic, ProjectionColour::foreColour(m->lblTest));

    // Font.
    if (const outline::FontRef f = text->font()) {
        f->setName(m->lblTest->font().family());
        f->setItalic(false);
        f->setBold(true);
    }
    m_preview->setFontName(m->lblTest->font().family());
    const QString fontName = m_pageLabel->fontName();
    gScreenFontSize = TextSize::arialBlackUp(fontName, gScreenFontSize);
    // The size the entry is compared with when the projection is left: the
    // one shown, so that Arial Black's step over 44 and 56 alone does not
    // count as a change.
    gEntryFontSize = gScreenFontSize;
    m_pageLabel->setFontSize(TextSize::applied(gScreenFontSize, gFontScale));
    lOriginalBackColour = ProjectionColour::backColour(m->lblTest);

    // Background colour, here and on the small monitor.
    const bool smallMonitor = LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded();
    if (gVideoBackground) {
        setBackColor(gBlankingColour);
        if (smallMonitor) {
            frmSmallScreen()->setBackColor(gBlankingColour);
            frmSmallScreen()->lblBlack->hide();
        }
    } else {
        if (noPicture)
            setBackColor(ProjectionColour::backColour(m->lblTest));
        if (smallMonitor && frmSmallScreen()->Image1->pixmap().isNull())
            frmSmallScreen()->setBackColor(ProjectionColour::backColour(m->lblTest));
    }

    // Text colour.
    const int foreColour = ProjectionColour::foreColour(m->lblTest);
    text->setForeColor(outline::OleColor(foreColour));
    GetBackColour();
    lOriginalForeColour = foreColour;

    // Lines of the parts.
    PageLines::clearTable();
    const bool hasRef = !ref.isEmpty() && ref != QLatin1String("0");
    const bool passage = m->bible.lPos != 0 || (gBibleLoaded && hasRef);
    if (passage) {
        if (hasRef && gLastBibleRef == 0) {
            gLastBibleRef = NumberText::leadingWholeNumber(ref, 0);
            m->bible.lPos = gLastBibleRef;
        }
        UpdatesSongForBible();
        if (olBibleVerse) {
            olBibleVerse->move(ProjectionSize::scaled(100), gDisplayH - ProjectionSize::scaled(600));
            olBibleVerse->setOutLineShown(m->chkOutline->checkState() == Qt::Checked);
            olBibleVerse->setForeColor(text->foreColor());
            olBibleVerse->setBackColor(text->backColor());
            if (!gBibleVerseSetPending)
                olBibleVerse->setCaption(m->txtBCV->text() + QStringLiteral(" (")
                                         + m->bibleModel()->tree().rootText() + QStringLiteral(")"));
        }
        gBibleVerseSetPending = false;
        m->txtSetBible->setText(m->txtBCV->text());
        if (gSmallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(m->txtBCV->text());
        m->txtSetBible->setCursorPosition(40);
        // The typed reference starts from the passage: book and chapter.
        const QString bcv = m->txtBCV->text();
        const qsizetype v = bcv.lastIndexOf(QStringLiteral(" v"));
        const qsizetype b = v > 0 ? bcv.lastIndexOf(QLatin1Char(' '), v - 1) : -1;
        if (b >= 0) {
            gBookEntry = bcv.left(b);
            gTypedChapter = short(NumberText::leadingWholeNumber(bcv.mid(b + 1, v - b - 1), 0));
        }
        if (olBibleVerse)
            olBibleVerse->setVisible(true);
    } else {
        if (olBibleVerse)
            olBibleVerse->setVisible(false);
        std::array<QString, 10> parts;
        for (int slot = 0; slot < 10; ++slot)
            parts[std::size_t(slot)] = PageLines::boxPart(m->txtVerse[std::size_t(slot)]);
        PageLines::fillTable(parts);
    }
    // An entry stored without a sequence plays its filled parts.
    gSequence = PageLines::sequenceToPlay(gSequence);
    sActualSequence = gSequence;
    gPageFirstLine = 1;
    gLineNo = 1;

    // First step.
    gSeqLen = short(gSequence.size());
    gSeqPos = 1;
    // The same part as the way back to this step shows: "b" and "e" are
    // the bridge and the ending.
    gVerseSlot = Paging::stepSlot(gSequence.left(1));
    gVerseDone = false;
    DoDisplay(gVerseSlot);
    TimingProbe::mark("entry: page fitted");
    if (!gHomePageOn && !gBibleVerseRequest)
        ShowScreenLabel();
    GetBackColour();
    text->setOutLineShown(m->chkOutline->checkState() == Qt::Checked);

    // Sequence letters and music line, for songs and liturgy.
    const bool hashEntry = m->txtTitle->text().startsWith(QLatin1Char('#'));
    if (tab == 0 || tab == 3) {
        const bool notice = gEntryType.toUpper() == kNotice;
        if (!hashEntry && !notice) {
            step([m] { m->LoadLabelsForSeq(); });
            if (!gHomePageOn)
                step([this] { UpdateLabelSeq(); });
            TimingProbe::mark("entry: letters");
        }
        if (gMusicVisible)
            lblMusic->show();
    }

    // The small monitor.
    if (LiveLinks::smallMonitorInUse() && !gHomePageOn) {
        FrmSmallScreen *small = frmSmallScreen();
        small->copyPicture(Image1);
        QFont f = small->lblSmall->font();
        f.setBold(true);
        f.setFamily(m->txtFont->text());
        small->lblSmall->setFont(f);
        step([small] { small->LoadLabelsForSeq(); });
    }

    if (gSequence.size() == 1 && hashEntry)
        LabelSeqNotVisible();
}

// ---------------------------------------------------------------------------

Screen2 *screen2()
{
    return FormInstance<Screen2>::get();
}

bool screen2Loaded()
{
    return FormInstance<Screen2>::loaded();
}

bool focusProjection()
{
    if (!screen2Loaded())
        return false;
    Screen2 *w = screen2();
    if (!w->isVisible())
        return false;
    w->activateWindow();
    w->setFocus();
    return true;
}

void unloadScreen2()
{
    FormInstance<Screen2>::unload();
    // The list's entry is made ready again for the next Display.
    if (frmChorusLoaded() && frmChorus()->displayPreview)
        frmChorus()->displayPreview->projectionGone();
}

void InstallScreen2Links()
{
    ProjectionLink::Hooks &h = ProjectionLink::hooks();
    h.visible = [] { return screen2Loaded() && screen2()->isVisible(); };
    h.setAllowNextPage = [](bool allow) { screen2()->bAllowNextPage = allow; };
    h.adjustScrollPosition = [] { Screen2::AdjustScrollPosition(); };
    h.unloadLabelSequence = [] {
        if (frmSmallScreenLoaded())
            frmSmallScreen()->UnloadLabelSequence();
    };
}

namespace {

// On the projector the projection stays above every other window (the
// window manager's layer of windows kept above); covering the operator's
// one screen, it stacks as any other window, so that the operator can
// still reach another program.
void keepAboveOtherWindows(Screen2 *w, bool above)
{
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown)
        w->show();
}

} // namespace

void PositionScreen2()
{
    Screen2 *w = screen2();
    keepAboveOtherWindows(w, gDualScreen);
    if (gDualScreen) {
        w->setWindowTitle(QString());
        if (w->olBibleVerse)
            w->olBibleVerse->setCaption(QString());
        if (gSmallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(QString());
        if (!w->isMaximized())
            w->setGeometry(projectionRect());
        if (gHomePageOn && frmChorusLoaded())
            frmChorus()->lblHome->show();
    } else {
        w->setGeometry(projectionRect());
        Twips::move(w->lblMusic, Twips::fromPixelsX(w->lblMusic->x()), gScreenH - ProjectionSize::scaled(400));
    }
}

void ShowScreenLabel()
{
    Screen2 *w = screen2();
    if (w->lblScreen[0])
        w->lblScreen[0]->setVisible(true);
}

void ResetProjectionForEntry(FrmChorus *owner)
{
    Screen2 *w = screen2();
    Screen2State &st = screen2State();
    st.bOutOfSeq = false;
    gVerseDone = false;
    gSeqPos = 1;
    gSeqLen = 1;
    st.bNoMoreLines = false;
    w->lblCopyright->hide();
    st.bDontShowCopyright = false;
    // The resume mark belongs to the entry it was set in: kept, a jump in
    // the new entry would resume at the old entry's step.
    gResumePos = 0;
    while (w->lblSeq.size() > 2)
        delete w->lblSeq.takeLast();
    gSequence = owner->txtSequence->text();
    st.sActualSequence = gSequence;
}

namespace {

void makeNativeWindow(Screen2 *w, FrmChorus *owner)
{
    if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    // A window of the program, not one of the main window: a window
    // manager takes a main window's own windows down with it, and the
    // projection stays up when the operator minimises the main window.
    w->winId();
    if (QWindow *handle = w->windowHandle())
        handle->setTransientParent(nullptr);
}

// The native window made before the first Display, the place and size it
// was made at and the projection's place it was made for, until that
// Display.
struct MadeAhead
{
    QPointer<Screen2> window;
    QRect at;
    QRect projection;
};

MadeAhead &madeAhead()
{
    static MadeAhead made;
    return made;
}

} // namespace

void PrepareProjectionWindow(FrmChorus *owner)
{
    Screen2 *w = FormInstance<Screen2>::makeAside();
    if (!w)
        return;
    if (w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    // The controls of the last Display go now, not at the next.
    w->renewControlsAhead();
    if (w->internalWinId()) {
        // Shown before: it keeps its native window and pixels from then.
        // Made ahead where the projection no longer stands (the screen mode
        // changed in the options, a projector plugged in or out since): made
        // again at its place now, not at Display.
        const MadeAhead &made = madeAhead();
        if (made.window != w || w->isVisible() || made.projection == projectionRect())
            return;
        w->dropNativeWindow();
    }
    // Its native window is made where the projection stands, never mapped
    // until Display: one made at the design place and moved before it is
    // first mapped may be placed by the window manager.
    keepAboveOtherWindows(w, gDualScreen);
    const QRect projection = projectionRect();
    w->setGeometry(projection);
    makeNativeWindow(w, owner);
    // The window's pointer (none on the projection) goes on its native
    // window now: the first show looked it up in the system's cursor
    // themes, reading their files, before asking for the window's map.
    if (QWindow *handle = w->windowHandle())
        handle->setCursor(w->cursor());
    // The footers in the fonts and places Display gives them: the fonts
    // found and measured now, where the first Display did it between its
    // key and the window's show.
    w->setFooterFontSizes();
    w->placeFooters();
    WindowSurface::makeReadyAhead(w);
    madeAhead() = MadeAhead{w, w->geometry(), projection};
    TimingProbe::mark("projection's native window made ahead");
}

bool WriteProjectionPixels(qsizetype &next, qint64 budgetNs)
{
    if (!projectionMadeAhead()) {
        next = -1;
        return true;
    }
    next = WindowSurface::writePages(madeAhead().window, next, budgetNs);
    return next < 0;
}

bool projectionMadeAhead()
{
    const MadeAhead &made = madeAhead();
    return made.window && made.window->internalWinId() && !made.window->isVisible()
           && made.projection == projectionRect();
}

void RaiseProjectionMadeAhead()
{
    // Qt raises every window it shows. A raise that moves the unmapped
    // window in the stack (windows made after it, the small monitor's, lie
    // above it) is carried out by the window manager and comes back as a
    // move of the window; Qt then asks the server where the window is, and
    // when the window manager has just put it into its frame the answer is
    // the frame's place before the window manager placed it: Qt took the
    // projection for a window of the operator's monitor until the frame's
    // move came, and painted the whole first page a second time. Raised
    // now, where nothing is seen, the show's raise moves nothing.
    if (!projectionMadeAhead())
        return;
    madeAhead().window->raise();
    WindowManager::sendNow();
}

void ShowProjection(FrmChorus *owner)
{
    TimingProbe::mark("show: begin");
    Screen2 *w = screen2();
    MadeAhead &made = madeAhead();
    if (made.window) {
        // The projection now stands elsewhere (a projector plugged in at
        // another resolution, or unplugged, since): the native window made
        // ahead is made again at its place, as it is for a first Display.
        if (made.window == w && w->internalWinId() && w->geometry() != made.at)
            w->dropNativeWindow();
        made = MadeAhead{};
    }
    makeNativeWindow(w, owner);
    // Its pixels are made while the window manager maps it.
    WindowSurface::makeReady(w);
    TimingProbe::mark("show: native window and its pixels");
    w->show();
    TimingProbe::mark("show: shown");
    w->raise();
    w->activateWindow();
    keepNoticeAbove(w);
    // The window manager maps it while the program goes on.
    WindowManager::sendNow();
    // Its page painted and sent to the X server while the window manager
    // maps it, not once the map comes back.
    WindowExposure::paintWhileMapped(w);
    TimingProbe::mark("show: painted while mapped");
}

void DisplayOnProjection(FrmChorus *owner)
{
    gBlackScreen = false;
    gHomePageOn = false;
    gTextCleared = false;
    ProjectionSize::FollowScreens();
    ResetProjectionForEntry(owner);
    PositionScreen2();
    screen2()->GetNextsong();
    ShowProjection(owner);
    try {
        const jet::Recordset &rs = owner->datPrimaryRS->recordset();
        if (rs.hasCurrent())
            gShownRef = rs.value(QStringLiteral("Ref")).toInt();
    } catch (const jet::Error &) {
        logSkipped();
    }
}
