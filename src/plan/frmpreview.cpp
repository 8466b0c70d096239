#include "plan/frmpreview.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "plan/frmmail.h"
#include "plan/frmmailserver.h"
#include "plan/mailsettings.h"
#include "plan/plandocument.h"
#include "plan/planstate.h"
#include "plan/plantable.h"
#include "platform/fontfaces.h"
#include "platform/busycursor.h"
#include "platform/codepage1252.h"
#include "platform/mailaddress.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/resumenext.h"
#include "platform/programfolder.h"
#include "platform/rtf.h"
#include "platform/settingsstore.h"
#include "platform/smtpmail.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QtMath>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");

// Colours of the colour box, as colour numbers (red in the low byte); 999
// is the empty entry.
const QList<QPair<QString, int>> kColours = {
    {QString(), 999}, {QStringLiteral("Black"), 0}, {QStringLiteral("Blue"), 0xFF0000},
    {QStringLiteral("Red"), 0xFF}, {QStringLiteral("Green"), 10 + 180 * 256 + 10 * 65536}};

QColor colourOfNumber(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int numberOfColour(const QColor &c)
{
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

enum class Tri { No, Yes, Mixed };

// The selection's state of one character property: every character has
// it, none has it, or some have it.
template <class F>
Tri selectionHas(const QTextCursor &cursor, F has)
{
    if (!cursor.hasSelection())
        return has(cursor.charFormat()) ? Tri::Yes : Tri::No;
    const QTextDocument *doc = cursor.document();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    bool any = false, all = true;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to)
                continue;
            const bool h = has(f.charFormat());
            any = any || h;
            all = all && h;
        }
    }
    return all ? Tri::Yes : any ? Tri::Mixed : Tri::No;
}

// One value of the selection's format, or empty when it is mixed.
template <class F>
QVariant selectionValue(const QTextCursor &cursor, F value)
{
    if (!cursor.hasSelection())
        return value(cursor.charFormat());
    const QTextDocument *doc = cursor.document();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    QVariant v;
    bool first = true;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to)
                continue;
            const QVariant x = value(f.charFormat());
            if (first) {
                v = x;
                first = false;
            } else if (x != v) {
                return QVariant();
            }
        }
    }
    return v;
}

int alignmentCode(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    return (a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0;
}

} // namespace

std::function<QDate()> FrmPreview::today = [] { return QDate::currentDate(); };
std::function<QString(bool)> FrmPreview::chooseRtfFile = [](bool save) {
    return save ? QFileDialog::getSaveFileName(nullptr, QString(), QString(), QStringLiteral("Text (*.rtf)"), nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("(*.rtf)"));
};
std::function<QString(const QString &)> FrmPreview::askPassword = [](const QString &user) {
    bool ok = false;
    const QString p = QInputDialog::getText(nullptr, QStringLiteral("Cantiva"),
                                            QStringLiteral("Mail password for ") + user + QLatin1Char(':'),
                                            QLineEdit::Password, QString(), &ok);
    return ok ? p : QString();
};

std::function<void(FrmMail &)> FrmPreview::showMailWindow = [](FrmMail &w) { w.exec(); };

QString &MailSessionPassword()
{
    static QString password;
    return password;
}

FrmPreview::FrmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Service Plan Preview/Edit"));
    // A close box, but no minimise or maximise button.
    WindowManager::setButtons(this, WindowManager::CloseButton);
    buildControls();
    // A fixed border: the window keeps the size its controls give it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

FrmPreview::~FrmPreview() = default;

void FrmPreview::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    tbToolBar = new QToolBar(this);
    const QList<QPair<QString, QString>> buttons = {
        {"open", "Open an RTF file"}, {"save", "Save file"}, {"", ""}, {"Cut", "Cut"}, {"Copy", "Copy"},
        {"Paste", "Paste"}, {"", ""}, {"Bold", "Bold"}, {"Italic", "Italic"}, {"Underline", "Underline"}, {"", ""},
        {"Align Left", "Align Left"}, {"Center", "Center"}, {"Align Right", "Align Right"}, {"", ""},
        {"Print", "Print"}, {"", ""}, {"Mail", "Send Mail"}, {"MailSetUp", "Set up mail recipients"}, {"", ""},
        {"Happy", "Close Preview window"}};
    for (const auto &[key, tip] : buttons) {
        if (key.isEmpty()) {
            tbToolBar->addSeparator();
            continue;
        }
        QAction *a = tbToolBar->addAction(key);
        a->setObjectName(key);
        a->setToolTip(tip);
        if (key == QLatin1String("Bold") || key == QLatin1String("Italic") || key == QLatin1String("Underline")
            || key.startsWith(QLatin1String("Align")) || key == QLatin1String("Center"))
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, key = key] { tbToolBar_ButtonClick(key); });
    }
    layout->addWidget(tbToolBar);

    auto *row1 = new QHBoxLayout;
    txtTitle = new QLineEdit(this);
    txtTitle->setEnabled(false);
    txtTitle->setAlignment(Qt::AlignRight);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setCalendarPopup(true);
    cmbFontColor = new QComboBox(this);
    cmbFontName = new QComboBox(this);
    cmbFontSize = new QComboBox(this);
    row1->addWidget(txtTitle, 2);
    row1->addWidget(DTPicker1, 1);
    row1->addWidget(cmbFontColor);
    row1->addWidget(cmbFontName, 1);
    row1->addWidget(cmbFontSize);
    layout->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    optPortrait = new QRadioButton(QStringLiteral("Portait"), this);
    optLand = new QRadioButton(QStringLiteral("Landscape"), this);
    optPortrait->setChecked(true);
    Label1 = new QLabel(QStringLiteral("Print Copies"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPrints = new QLineEdit(this);
    txtCopies = new QLineEdit(QStringLiteral("3"), this);
    txtCopies->setAlignment(Qt::AlignRight);
    cmdMult = new QPushButton(QStringLiteral("Lists per Page"), this);
    cmdOne = new QPushButton(QStringLiteral("Master"), this);
    cmdOne->setEnabled(false);
    cmdOne->setToolTip(QStringLiteral("Revert to single master copy"));
    for (QWidget *w : std::initializer_list<QWidget *>{optPortrait, optLand, Label1, txtPrints, txtCopies, cmdMult,
                                                       cmdOne})
        row2->addWidget(w);
    layout->addLayout(row2);

    RTB = new QTextEdit(this);
    RTB->setAcceptRichText(true);
    RTB->setLineWrapMode(QTextEdit::FixedPixelWidth);
    layout->addWidget(RTB, 1);
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->showMessage(QStringLiteral("Status"));
    layout->addWidget(sbStatusBar);

    DTPicker1->installEventFilter(this);
    connect(RTB, &QTextEdit::cursorPositionChanged, this, [this] { RTB_SelChange(); });
    connect(RTB, &QTextEdit::selectionChanged, this, [this] { RTB_SelChange(); });
    connect(cmbFontColor, qOverload<int>(&QComboBox::activated), this, [this] { cmbFontColor_Click(); });
    connect(cmbFontName, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cmbFontName_Click(); });
    connect(cmbFontSize, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cmbFontSize_Click(); });
    connect(cmdMult, &QPushButton::clicked, this, [this] { cmdMult_Click(); });
    connect(cmdOne, &QPushButton::clicked, this, [this] { cmdOne_Click(); });
    connect(txtCopies, &QLineEdit::textChanged, this, [this](const QString &t) {
        cmdMult->setToolTip(QStringLiteral("Save as master then copy text ") + t + QStringLiteral(" times"));
    });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
        if (!bLoading)
            DTPicker1_Change();
    });
    connect(optPortrait, &QRadioButton::clicked, this, [this] { optPortrait_Click(); });
    connect(optLand, &QRadioButton::clicked, this, [this] { optLand_Click(); });
}

QAction *FrmPreview::button(const QString &key) const
{
    return tbToolBar->findChild<QAction *>(key);
}

bool FrmPreview::singleMode() const
{
    return cmdMult->isEnabled();
}

bool FrmPreview::Form_Load()
{
    BusyCursor::setBusy();
    const QDate sunday = PlanDocument::nextSunday(today());
    bLoading = true;
    QFont general(settingsState().generalFont.isEmpty() ? font().family() : settingsState().generalFont);
    general.setBold(false);
    DTPicker1->setFont(general);
    txtTitle->setFont(general);
    txtTitle->setText(SettingsStore::readText(QStringLiteral("Options"), QStringLiteral("PrintPlan"),
                                              QStringLiteral("Service List for")));
    options = presetOptions ? *presetOptions : PlanPrintOptions::read(today());
    if (presetOptions)
        txtTitle->setText(presetOptions->title);
    DTPicker1->setDate(presetOptions ? presetOptions->date : sunday);
    const QString name = planNameOfLabel(planState().planLabel);
    setWindowTitle(name == QLatin1String("Not named") || name.trimmed().isEmpty() ? QStringLiteral("Service Plan Preview/Edit")
                                                       : QStringLiteral("Service Plan Preview/Edit for ") + name);
    // The paper as the program's printer has it, chosen in Print Service
    // Plan or in an earlier preview.
    try {
        Printer::instance().trackDefault();
    } catch (const std::exception &) {
        logSkipped();
    }
    if (Printer::instance().orientation() == 1)
        optPortrait->setChecked(true);
    else
        optLand->setChecked(true);
    bLoading = false;
    applyGeometry();

    for (const auto &[text, number] : kColours)
        cmbFontColor->addItem(text, number);
    cmbFontColor->setCurrentIndex(1);
    {
        const QSignalBlocker block(cmbFontName);
        QStringList families = FontFaces::listedFamilies();
        families << QString();
        families.sort();
        cmbFontName->addItems(families);
        cmbFontName->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(cmbFontSize);
        cmbFontSize->addItem(QString());
        for (int s = 8; s <= 72; s += 2)
            cmbFontSize->addItem(QString::number(s));
        cmbFontSize->setCurrentIndex(1);
    }

    QList<PlanDocument::Row> rows;
    try {
        if (gDb)
            rows = PlanDocument::rows(*gDb);
    } catch (const jet::Error &e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation);
    }
    if (rows.isEmpty()) {
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("Nothing to preview."), MsgButtons::OK, MsgIcon::Exclamation);
        options.save();
        return false;
    }
    PlanDocument::Spec spec;
    spec.title = options.title;
    spec.date = options.date;
    spec.fontName = options.fontName;
    spec.listSize = int(NumberText::leadingNumber(options.fontSize));
    PlanDocument::build(*RTB->document(), spec, rows);
    m_shownDate = spec.date;
    // The window opens on the top of the plan, its heading and columns.
    RTB->moveCursor(QTextCursor::Start);
    txtCopies->setText(options.copiesPerSheet);
    txtPrints->setText(options.copies);
    sbStatusBar->showMessage(QStringLiteral("OK"));
    cmdMult->setToolTip(QStringLiteral("Save as master then copy text ") + txtCopies->text() + QStringLiteral(" times"));
    options.save();
    fitToMonitor();
    CentreForm(this);
    BusyCursor::setNormal();
    return true;
}

void FrmPreview::fitToMonitor()
{
    // The window keeps the size its controls give it: the text box is made
    // wide enough for the plan's whole line and high enough for the whole
    // plan, as far as the operator's monitor holds the window (less its
    // frame, which is not known before the window shows).
    QScreen *monitor = QGuiApplication::primaryScreen();
    if (!monitor)
        return;
    QRect room = monitor->availableGeometry();
    room.adjust(0, 0, -kFrameAllowance.width(), -kFrameAllowance.height());
    const QSize box = RTB->sizeHint().expandedTo(RTB->minimumSize()).boundedTo(RTB->maximumSize());
    // Beside the box the window's margins; above and below it its other
    // controls.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const QSize around(margins.left() + margins.right(), sizeHint().height() - box.height());
    const int lineWidth = RTB->lineWrapColumnOrWidth();
    const std::unique_ptr<QTextDocument> laidOut(RTB->document()->clone());
    laidOut->setTextWidth(lineWidth);
    const int textHeight = qCeil(laidOut->size().height());
    const int frame = 2 * RTB->frameWidth();
    const int width = lineWidth + frame + RTB->verticalScrollBar()->sizeHint().width();
    const int height = textHeight + frame + RTB->horizontalScrollBar()->sizeHint().height();
    RTB->setFixedSize(qMax(kMinimumBox.width(), qMin(width, room.width() - around.width())),
                      qMax(kMinimumBox.height(), qMin(height, room.height() - around.height())));
    if (QLayout *l = layout())
        l->activate();
}

void FrmPreview::applyGeometry()
{
    const bool portrait = Printer::instance().orientation() == 1;
    RTB->setLineWrapColumnOrWidth(qRound(PlanDocument::unitToPixels(portrait ? 202 : 288)));
}

void FrmPreview::setOrientation(int orientation)
{
    BusyCursor::setBusy();
    try {
        Printer &printer = Printer::instance();
        printer.trackDefault();
        if (printer.orientation() != orientation)
            printer.setOrientation(orientation);
    } catch (const std::exception &) {
        logSkipped();
    }
    if (!bLoading) {
        applyGeometry();
        // Landscape's longer line: the window grows to show it, and keeps
        // its place on the monitor.
        if (isVisible() && QGuiApplication::primaryScreen()) {
            const QRect was = frameGeometry();
            fitToMonitor();
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QPoint at = was.topLeft();
            at.setX(qBound(screen.left(), at.x(), qMax(screen.left(), screen.right() - frameGeometry().width() + 1)));
            at.setY(qBound(screen.top(), at.y(), qMax(screen.top(), screen.bottom() - frameGeometry().height() + 1)));
            move(at);
        }
    }
    BusyCursor::setNormal();
}

// ---- Heading date -----------------------------------------------------------

void FrmPreview::findHeading(const QDate &date)
{
    const QString text = PlanDocument::heading(txtTitle->text(), date);
    const QTextCursor found = RTB->document()->find(text, 0);
    iHeadingStart = found.isNull() ? -1 : found.selectionStart();
    iHeadingLength = int(text.size());
}

void FrmPreview::DTPicker1_GotFocus()
{
    findHeading(DTPicker1->date());
}

void FrmPreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    button(QStringLiteral("Center"))->setChecked(false);
    // Shown from its top left, the plan's first columns, whatever the box
    // scrolled to while it was laid out (the caret in the centred first
    // line pulls a line wider than the box to its middle).
    if (!e->spontaneous())
        QTimer::singleShot(0, this, [this] {
            RTB->horizontalScrollBar()->setValue(0);
            RTB->verticalScrollBar()->setValue(0);
        });
}

bool FrmPreview::eventFilter(QObject *o, QEvent *e)
{
    if (o == DTPicker1 && e->type() == QEvent::FocusIn)
        DTPicker1_GotFocus();
    return QDialog::eventFilter(o, e);
}

void FrmPreview::DateChange()
{
    if (iHeadingStart < 0)
        return;
    bDateChanging = true;
    QTextCursor c(RTB->document());
    c.setPosition(iHeadingStart);
    c.setPosition(iHeadingStart + iHeadingLength, QTextCursor::KeepAnchor);
    bDateChanging = false;
    const QTextCharFormat f = c.charFormat();
    c.insertText(PlanDocument::heading(txtTitle->text(), DTPicker1->date()), f);
}

void FrmPreview::DTPicker1_Change()
{
    // The heading shows the date before this change.
    findHeading(m_shownDate);
    DateChange();
    if (iHeadingStart >= 0)
        m_shownDate = DTPicker1->date();
    findHeading(DTPicker1->date());
}

// ---- Lists per page ---------------------------------------------------------

void FrmPreview::cmdMult_Click()
{
    sMaster = QString::fromLatin1(Rtf::write(*RTB->document()));
    QTextCursor c(RTB->document());
    c.setPosition(0);
    DTPicker1->setEnabled(false);
    const int n = int(NumberText::roundHalfEven(NumberText::leadingNumber(txtCopies->text()) - 1));
    // The copies go in directly, never through the operator's clipboard.
    for (int i = 0; i < n; ++i)
        Rtf::insert(sMaster.toLatin1(), c);
    cmdMult->setEnabled(false);
    txtCopies->setEnabled(false);
    cmdOne->setEnabled(true);
}

void FrmPreview::cmdOne_Click()
{
    Rtf::read(sMaster.toLatin1(), *RTB->document());
    cmdMult->setEnabled(true);
    txtCopies->setEnabled(true);
    DTPicker1->setEnabled(true);
    cmdOne->setEnabled(false);
}

// ---- Tool bar ---------------------------------------------------------------

void FrmPreview::tbToolBar_ButtonClick(const QString &key)
{
    QTextCursor c = RTB->textCursor();
    auto toggle = [&](QAction *a, Tri state, auto set) {
        QTextCharFormat f;
        const bool on = state != Tri::Yes;
        set(f, on);
        c.mergeCharFormat(f);
        RTB->mergeCurrentCharFormat(f);
        a->setChecked(on);
    };
    auto align = [&](Qt::Alignment a, const QString &pressed) {
        QTextBlockFormat b;
        b.setAlignment(a);
        c.mergeBlockFormat(b);
        for (const char *k : {"Align Left", "Center", "Align Right"})
            button(QLatin1String(k))->setChecked(pressed == QLatin1String(k));
    };
    if (key == QLatin1String("open")) {
        const QString path = chooseRtfFile(false);
        if (path.isEmpty())
            return;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            MsgBox(f.errorString(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        const QByteArray data = f.readAll();
        if (!Rtf::read(data, *RTB->document()))
            RTB->setPlainText(CodePage1252::decode(data));
    } else if (key == QLatin1String("save")) {
        QString path = chooseRtfFile(true);
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".rtf");
        if (QFile::exists(path)
            && MsgBox(QStringLiteral("File already exists, do you want to replace it?"), MsgButtons::YesNo,
                      MsgIcon::Question, 2)
                   == MsgResult::No)
            return;
        QSaveFile f(path);
        const QByteArray data = Rtf::write(*RTB->document());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(data) != data.size() || !f.commit())
            MsgBox(f.errorString(), MsgButtons::OK, MsgIcon::Exclamation);
    } else if (key == QLatin1String("Cut") || key == QLatin1String("Copy")) {
        if (!c.hasSelection())
            return;
        auto *mime = new QMimeData;
        mime->setData(kRtfMime, Rtf::writeSelection(c));
        mime->setText(c.selection().toPlainText());
        QApplication::clipboard()->setMimeData(mime);
        if (key == QLatin1String("Cut")) {
            c.removeSelectedText();
            RTB->setTextCursor(c);
        }
    } else if (key == QLatin1String("Paste")) {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        if (!mime)
            return;
        if (mime->hasFormat(kRtfMime) && Rtf::insert(mime->data(kRtfMime), c)) {
            RTB->setTextCursor(c);
        } else if (mime->hasText() && !mime->text().isEmpty()) {
            c.insertText(mime->text());
            RTB->setTextCursor(c);
        }
    } else if (key == QLatin1String("Bold")) {
        toggle(button(key), selectionHas(c, [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; }),
               [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    } else if (key == QLatin1String("Italic")) {
        toggle(button(key), selectionHas(c, [](const QTextCharFormat &f) { return f.fontItalic(); }),
               [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    } else if (key == QLatin1String("Underline")) {
        toggle(button(key), selectionHas(c, [](const QTextCharFormat &f) { return f.fontUnderline(); }),
               [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    } else if (key == QLatin1String("Align Left")) {
        align(Qt::AlignLeft, key);
    } else if (key == QLatin1String("Center")) {
        align(Qt::AlignHCenter, key);
    } else if (key == QLatin1String("Align Right")) {
        align(Qt::AlignRight, key);
    } else if (key == QLatin1String("Print")) {
        if (singleMode()
            && MsgBox(QStringLiteral("You have chosen to print one list per page.\r\n\r\nContinue print?"),
                      MsgButtons::YesNo, MsgIcon::Question, 2)
                   == MsgResult::No)
            return;
        printDocument();
    } else if (key == QLatin1String("Happy")) {
        reject();
    } else if (key == QLatin1String("Mail")) {
        SendMail();
    } else if (key == QLatin1String("MailSetUp")) {
        FrmMail mail(this);
        showMailWindow(mail);
    }
}

void FrmPreview::printDocument()
{
    const int n = int(NumberText::roundHalfEven(NumberText::leadingNumber(txtPrints->text())));
    if (n <= 0)
        return;
    const QTextCursor c = RTB->textCursor();
    QTextDocument part;
    if (c.hasSelection()) {
        part.setDefaultFont(RTB->document()->defaultFont());
        part.setDocumentMargin(RTB->document()->documentMargin());
        QTextCursor(&part).insertFragment(c.selection());
    }
    const QTextDocument &printed = c.hasSelection() ? part : *RTB->document();
    // The page as the box shows it: the box's line width on a sheet 210
    // (portrait) or 297 (landscape) units wide.
    const bool portrait = Printer::instance().orientation() == 1;
    try {
        Printer &printer = Printer::instance();
        printer.trackDefault();
        printer.printRichText(printed, RTB->lineWrapColumnOrWidth(), PlanDocument::unitToPixels(portrait ? 210 : 297),
                              n);
    } catch (const std::exception &e) {
        BusyCursor::setNormal();
        MsgBox(QString::fromUtf8(e.what()), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

// ---- Selection feedback and the format boxes --------------------------------

void FrmPreview::RTB_SelChange()
{
    if (bDateChanging || !cmbFontColor->count())
        return;
    const QTextCursor c = RTB->textCursor();
    // Alignment: one of the three, or none when the paragraphs differ.
    int alignCode = -1;
    {
        const QTextDocument *doc = RTB->document();
        const int from = c.selectionStart(), to = c.selectionEnd();
        for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
            const int code = alignmentCode(b.blockFormat().alignment());
            if (alignCode == -1)
                alignCode = code;
            else if (alignCode != code) {
                alignCode = -2;
                break;
            }
        }
    }
    button(QStringLiteral("Align Left"))->setChecked(alignCode == 0);
    button(QStringLiteral("Center"))->setChecked(alignCode == 2);
    button(QStringLiteral("Align Right"))->setChecked(alignCode == 1);
    button(QStringLiteral("Bold"))->setChecked(
        selectionHas(c, [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; }) == Tri::Yes);
    button(QStringLiteral("Italic"))->setChecked(
        selectionHas(c, [](const QTextCharFormat &f) { return f.fontItalic(); }) == Tri::Yes);
    button(QStringLiteral("Underline"))->setChecked(
        selectionHas(c, [](const QTextCharFormat &f) { return f.fontUnderline(); }) == Tri::Yes);
    const QString family = selectionValue(c, [this](const QTextCharFormat &f) {
                               const QStringList fams = f.fontFamilies().toStringList();
                               return QVariant(fams.isEmpty() ? RTB->document()->defaultFont().family()
                                                              : fams.first());
                           }).toString();
    const QVariant colour = selectionValue(c, [](const QTextCharFormat &f) {
        return QVariant(f.hasProperty(QTextFormat::ForegroundBrush) ? numberOfColour(f.foreground().color()) : 0);
    });
    const QVariant size = selectionValue(c, [this](const QTextCharFormat &f) {
        const double s = f.fontPointSize() > 0 ? f.fontPointSize() : RTB->document()->defaultFont().pointSizeF();
        return QVariant(QString::number(s));
    });
    {
        const QSignalBlocker b1(cmbFontName), b2(cmbFontSize);
        const int fi = cmbFontName->findText(family);
        cmbFontName->setCurrentIndex(fi < 0 || family.isEmpty() ? cmbFontName->findText(QString()) : fi);
        const int si = size.isValid() ? cmbFontSize->findText(size.toString()) : -1;
        cmbFontSize->setCurrentIndex(si < 0 ? 0 : si);
    }
    int ci = 0;
    if (colour.isValid())
        for (int i = 1; i < cmbFontColor->count(); ++i)
            if (cmbFontColor->itemData(i).toInt() == colour.toInt()) {
                ci = i;
                break;
            }
    cmbFontColor->setCurrentIndex(ci);
}

void FrmPreview::cmbFontColor_Click()
{
    const int number = cmbFontColor->currentData().toInt();
    if (number == 999 || cmbFontColor->currentIndex() < 0)
        return;
    QTextCharFormat f;
    f.setForeground(colourOfNumber(number));
    RTB->mergeCurrentCharFormat(f);
    RTB->setFocus();
}

void FrmPreview::cmbFontName_Click()
{
    if (cmbFontName->currentText().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({cmbFontName->currentText()});
    RTB->mergeCurrentCharFormat(f);
}

void FrmPreview::cmbFontSize_Click()
{
    if (cmbFontSize->currentText().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontPointSize(cmbFontSize->currentText().toDouble());
    RTB->mergeCurrentCharFormat(f);
}

// ---- Mail -------------------------------------------------------------------

QString FrmPreview::attachmentPath(const QDate &day, bool rtf)
{
    return ProgramPath(QStringLiteral("ServicePlan") + day.toString(QStringLiteral("yyMMdd"))
                       + (rtf ? QStringLiteral(".RTF") : QStringLiteral(".TXT")));
}

void FrmPreview::SendMail()
{
    auto mail = std::make_unique<FrmMail>(this);
    const QStringList to = mail->recipients();
    if (to.isEmpty()) {
        showMailWindow(*mail);
        return;
    }
    // The first send asks for the server; settings that cannot work are
    // refused with the reason and asked for again.
    MailSettings settings = MailSettings::read();
    if (!settings.empty() && !settings.problem().isEmpty())
        MsgBox(settings.problem(), MsgButtons::OK, MsgIcon::Exclamation);
    if (!settings.problem().isEmpty()) {
        if (!FrmMailServer::ask(this))
            return;
        settings = MailSettings::read();
    }
    // Every recipient is checked before anything is sent.
    for (const QString &r : to) {
        if (!MailAddress::parse(r)) {
            MsgBox(QStringLiteral("Not a valid e-mail address: \"%1\"\r\n"
                                  "Write a recipient as \"address\" or \"Name <address>\".")
                       .arg(r),
                   MsgButtons::OK, MsgIcon::Exclamation);
            showMailWindow(*mail);
            return;
        }
    }
    Smtp::Server server = settings.smtpServer();
    if (!server.user.isEmpty()) {
        if (MailSessionPassword().isEmpty())
            MailSessionPassword() = askPassword(server.user);
        if (MailSessionPassword().isEmpty())
            return;
        server.password = MailSessionPassword();
    }
    BusyCursor::setBusy();
    Smtp::Message m;
    m.from = settings.sender.trimmed();
    m.to = to;
    m.subject = options.title + QStringLiteral(" for ") + QLocale::system().toString(options.date, QLocale::ShortFormat);
    m.body = QStringLiteral("   Cantiva Service Plan attached.\r\n\r\n"
                            "The plan was prepared and sent with Cantiva,\r\n"
                            "the projection program for church services.\r\n");

    // One list goes out, also while the copies are shown.
    const bool single = singleMode();
    if (!single)
        cmdOne_Click();
    const QDate day = today();
    m.attachmentPath = attachmentPath(day, planState().mailAsRTF);
    m.attachmentName = QFileInfo(m.attachmentPath).fileName();
    QByteArray data;
    if (planState().mailAsRTF) {
        m.attachmentType = QStringLiteral("application/rtf");
        data = Rtf::write(*RTB->document());
    } else {
        QString text = RTB->document()->toPlainText();
        text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // Windows-1252 as before; UTF-8 when a character is not in it. The
        // type names the one the file is written in.
        const std::optional<QByteArray> cp1252 = CodePage1252::encode(text);
        data = cp1252.value_or(text.toUtf8());
        m.attachmentType = cp1252 ? QStringLiteral("text/plain; charset=windows-1252")
                                  : QStringLiteral("text/plain; charset=UTF-8");
    }
    QSaveFile f(m.attachmentPath);
    const bool saved = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(data) == data.size()
                       && f.commit();
    if (!single)
        cmdMult_Click();
    BusyCursor::setNormal();
    Smtp::Result r;
    if (saved)
        r = sendInBackground(server, m);
    else
        r.error = f.errorString();
    if (r.cancelled)
        return;
    if (!r.ok) {
        // A refused log-on asks for the password again next time.
        if (r.loginRefused)
            MailSessionPassword().clear();
        MsgBox(r.error + QStringLiteral("\r\n\r\nRecipients: ") + to.join(QStringLiteral("; ")), MsgButtons::OK,
               MsgIcon::Exclamation);
        showMailWindow(*mail);
        return;
    }
    mail.reset();
    MsgBox(QStringLiteral("Email sent (to outbox)"), MsgButtons::OK, MsgIcon::Information);
}

Smtp::Result FrmPreview::sendInBackground(const Smtp::Server &server, const Smtp::Message &message)
{
    // The exchange with the server runs on a thread of its own; this
    // window's thread keeps the program answering and shows a box whose
    // Cancel ends the exchange.
    Smtp::init();
    std::atomic<bool> cancel{false};
    Smtp::Result result;
    const int timeout = sendTimeoutSeconds;
    std::unique_ptr<QThread> worker(
        QThread::create([&result, &cancel, timeout, server, message] { result = Smtp::send(server, message, timeout, &cancel); }));
    QProgressDialog box(this);
    box.setWindowTitle(QStringLiteral("Sending E-Mail"));
    box.setLabelText(QStringLiteral("Sending the service plan to %1 ...").arg(server.host));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    box.setRange(0, 0);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setWindowModality(Qt::ApplicationModal);
    connect(&box, &QProgressDialog::canceled, &box, [&] {
        cancel = true;
        box.setLabelText(QStringLiteral("Cancelling ..."));
    });
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_sending = &box;
    worker->start();
    box.show();
    loop.exec();
    worker->wait();
    m_sending = nullptr;
    box.hide();
    return result;
}
