// The Message - Alert tab: its controls, and Show and Remove: a notice
// slides in over the top or the bottom edge of the projection, and slides
// out again after its delay or when Remove is pressed.
#include "live/noticepanel.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "core/shutdownsettings.h"
#include "core/startupsettings.h"
#include "live/livelinks.h"
#include "live/pausekey.h"
#include "platform/eventhook.h"
#include "platform/named.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "presentation/presentationstate.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/frmdefaults.h"
#include "settings/projectionsize.h"

#include <QApplication>
#include <QCursor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

// The operator's own monitor (pixels), which a single-screen projection
// covers.
QRect operatorMonitor()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

// The top edge of the projection in twips.
double projectionTop()
{
    const int top = screenGeometry().secondMonitorTop + (screenGeometry().dualScreen ? 0 : operatorMonitor().top());
    return std::round(top * Twips::perPixelY());
}

// The left edge of the projection's monitor: the projector's, on either
// side of the operator's monitor.
double projectionLeft()
{
    if (!screenGeometry().dualScreen)
        return Twips::fromPixelsX(operatorMonitor().left());
    if (const auto projector = ProjectionSize::projectorScreen())
        return Twips::fromPixelsX(projector->left());
    return screenGeometry().primaryWidth;
}

// The projection window, when it is the one shown.
Screen2 *shownProjection()
{
    return screen2Loaded() && screen2()->isVisible() ? screen2() : nullptr;
}

// The window a notice slides over: a running slide show's, else the
// projection.
QWidget *noticeOwner()
{
    if (presentationState().showRunning) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("SlideShowWindow") && w->isVisible())
                return w;
    }
    return shownProjection();
}

QLabel *labelAt(QWidget *parent, const QString &text, double left, double top, double width = 900,
                double height = 255)
{
    return Twips::placed(new QLabel(text, parent), left, top, width, height);
}

QLineEdit *boxAt(QWidget *parent, double left, double top, double width, double height)
{
    return Twips::placed(new QLineEdit(parent), left, top, width, height);
}

// The notice text holds at most 100 characters.
constexpr int kNoticeLength = 100;

} // namespace

NoticePanel::NoticePanel(Host host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("noticePanel"));
    buildControls();
    connectControls();
}

NoticePanel::~NoticePanel()
{
    // The controls are destroyed after the panel's members, and one losing
    // the focus then must not reach the focus handlers.
    delete m_focusHook;
}

void NoticePanel::buildControls()
{
    lblMessage[1] = named(labelAt(this, QStringLiteral("Message"), 120, 120, 1500), "lblMessage1");
    txtMessage[1] = named(Twips::placed(new QPlainTextEdit(this), 120, 420, 4335, 1095), "txtMessage1");
    Label1 = named(labelAt(this, QStringLiteral("Remove Message After "), 120, 1680, 1800), "Label1");
    txtSeconds = named(boxAt(this, 1920, 1650, 420, 285), "txtSeconds");
    labelAt(this, QStringLiteral("Seconds"), 2400, 1680, 900);
    cmdNotify = named(Twips::placed(new QPushButton(QStringLiteral("Show"), this), 120, 2100, 1335, 375), "cmdNotify");
    cmdRemove = named(Twips::placed(new QPushButton(QStringLiteral("Remove"), this), 1560, 2100, 1335, 375), "cmdRemove");
    FrameMessage = named(Twips::placed(new QGroupBox(QStringLiteral("Message Display"), this), 120, 2640, 4335, 2295),
                         "FrameMessage");
    txtMessage[0] = named(Twips::placed(new QPlainTextEdit(FrameMessage), 120, 300, 4095, 1035), "txtMessage0");
    lstMessageFonts = named(Twips::placed(new QComboBox(FrameMessage), 120, 1440, 2595, 315), "lstMessageFonts");
    Label2 = named(labelAt(FrameMessage, QStringLiteral("Font Size:"), 2820, 1470, 780), "Label2");
    txtMessageFontSize = named(boxAt(FrameMessage, 3660, 1440, 555, 285), "txtMessageFontSize");
    cmdMessageBack = named(
        Twips::placed(new QPushButton(QStringLiteral("Background Colour"), FrameMessage), 120, 1845, 1995, 375),
        "cmdMessageBack");
    cmdMessageFore =
        named(Twips::placed(new QPushButton(QStringLiteral("Font Colour"), FrameMessage), 2220, 1845, 1995, 375),
              "cmdMessageFore");
    Frame2 = named(Twips::placed(new QGroupBox(QStringLiteral("Message Position"), this), 120, 5040, 4335, 735), "Frame2");
    OptBottom = named(Twips::placed(new QRadioButton(QStringLiteral("Bottom"), Frame2), 240, 300, 1500, 285), "OptBottom");
    optTop = named(Twips::placed(new QRadioButton(QStringLiteral("Top"), Frame2), 1920, 300, 1500, 285), "optTop");
}

void NoticePanel::handBackKeys()
{
    // The operator live: a control of the notice tab getting the focus
    // hands the keys back to the main window.
    if (m_host.live && m_host.live())
        m_host.setLive(false);
}

// The tab's focus handlers. Every control of the tab hands the keys back to
// the main window when it gets the focus while the operator is live; some
// then act on their own.
bool NoticePanel::focusEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtMessage[0] || watched == txtMessage[1])
            m_host.setDisplayDefault(true);
        else if (watched == txtMessageFontSize && NumberText::leadingNumber(txtMessageFontSize->text()) == 0)
            txtMessageFontSize->setText(QStringLiteral("20")); // the sample follows the box
        return false;
    }
    // The window or a menu coming back is no new focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (watched == txtMessage[0] || watched == txtMessage[1]) {
        // Enter types a new line in the notice text.
        m_host.setDisplayDefault(false);
        handBackKeys();
        QTimer::singleShot(0, this, [this] {
            txtMessage[1]->setFocus();
            txtMessage[1]->moveCursor(QTextCursor::End);
        });
        return false;
    }
    handBackKeys();
    if (watched == txtMessageFontSize) {
        QTimer::singleShot(0, this, [this] { txtMessageFontSize->setSelection(0, 5); });
    } else if (watched == txtSeconds) {
        QTimer::singleShot(0, this, [this] { txtSeconds->setSelection(0, 2); });
    } else if (watched == cmdRemove) {
        QTimer::singleShot(0, this, [this] { cmdRemove_Click(); });
    } else if (watched == cmdMessageBack || watched == cmdMessageFore) {
        if (m_host.tabShown()) {
            const bool back = watched == cmdMessageBack;
            QTimer::singleShot(0, this, [this, back] { back ? cmdMessageBack_Click() : cmdMessageFore_Click(); });
        }
    } else if (watched == OptBottom || watched == optTop) {
        auto *option = static_cast<QRadioButton *>(watched);
        if (!option->isChecked())
            option->click();
    }
    return false;
}

void NoticePanel::connectControls()
{
    connect(cmdNotify, &QPushButton::clicked, this, [this] { cmdNotify_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdMessageBack, &QPushButton::clicked, this, [this] { cmdMessageBack_Click(); });
    connect(cmdMessageFore, &QPushButton::clicked, this, [this] { cmdMessageFore_Click(); });
    txtMessage[0]->setReadOnly(true);
    m_focusHook = EventHook::install(
        this,
        {txtMessage[0], txtMessage[1], lstMessageFonts, txtMessageFontSize, cmdMessageBack, cmdMessageFore, OptBottom,
         optTop, txtSeconds, cmdNotify, cmdRemove},
        {QEvent::FocusIn, QEvent::FocusOut}, [this](QObject *watched, QEvent *e) { return focusEvent(watched, e); });
    // Pause typed into the delay box hands the keys back.
    auto *pause = new PauseKeyFilter(this, [this] { emit pauseTyped(); });
    pause->watch({txtSeconds});
    connect(lstMessageFonts, &QComboBox::activated, this, [this] {
        QFont f = txtMessage[0]->font();
        f.setFamily(lstMessageFonts->currentText());
        f.setBold(true);
        f.setItalic(false);
        txtMessage[0]->setFont(f);
    });
    connect(txtMessage[1], &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtMessage[1]->toPlainText();
        if (text.size() > kNoticeLength) {
            txtMessage[1]->setPlainText(text.left(kNoticeLength));
            txtMessage[1]->moveCursor(QTextCursor::End);
            return;
        }
        if (presentationState().showRunning) {
            FlushKeyStates();
            m_host.setLive(false);
        }
        if (!appState().formLoading)
            txtMessage[0]->setPlainText(text);
    });
    connect(txtMessageFontSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        const double size = NumberText::leadingNumber(text);
        if (size > 0 && size < 2048) {
            QFont f = txtMessage[0]->font();
            f.setPointSizeF(size);
            txtMessage[0]->setFont(f);
        }
    });
    auto position = [this] {
        SettingsStore::saveSetting(QStringLiteral("Message"), QStringLiteral("Position"),
                                   OptBottom->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        notices.bMessageAtTop = !OptBottom->isChecked();
    };
    connect(OptBottom, &QRadioButton::clicked, this, position);
    connect(optTop, &QRadioButton::clicked, this, position);
    connect(OptBottom, &QRadioButton::toggled, this, [this](bool on) { notices.bMessageAtTop = !on; });
}

void NoticePanel::applySettings(const StartupSettings::NoticeSettings &notice)
{
    txtMessage[1]->setPlainText(notice.text);
    txtMessage[0]->setPlainText(txtMessage[1]->toPlainText());
    setMessageColours(notice.backColour, notice.foreColour);
    QFont f = txtMessage[0]->font();
    f.setFamily(notice.font);
    txtMessage[0]->setFont(f);
    txtMessageFontSize->setText(notice.fontSizeText);
    txtSeconds->setText(notice.delayText);
    OptBottom->setChecked(notice.positionBottom);
    optTop->setChecked(!notice.positionBottom);
}

ShutdownSettings::Notice NoticePanel::settings() const
{
    ShutdownSettings::Notice n;
    n.text = txtMessage[1]->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    n.backColour = notices.lMessageBack;
    n.foreColour = notices.lMessageFore;
    n.font = txtMessage[0]->font().family();
    n.fontSize = txtMessage[0]->font().pointSizeF();
    n.delay = NumberText::leadingNumber(txtSeconds->text());
    n.positionBottom = OptBottom->isChecked();
    return n;
}

void NoticePanel::setFontList(const QStringList &families)
{
    lstMessageFonts->clear();
    lstMessageFonts->addItems(families);
}

void NoticePanel::showSampleFont()
{
    const QFont sample = txtMessage[0]->font();
    int font = lstMessageFonts->findText(sample.family(), Qt::MatchFixedString);
    if (font < 0) {
        QString drawn = QFontInfo(sample).family();
        const qsizetype foundry = drawn.lastIndexOf(QStringLiteral(" ["));
        if (foundry > 0 && drawn.endsWith(QLatin1Char(']')))
            drawn.truncate(foundry);
        font = lstMessageFonts->findText(drawn, Qt::MatchFixedString);
    }
    if (font >= 0)
        lstMessageFonts->setCurrentIndex(font);
}

void NoticePanel::focusNoticeText(int caret)
{
    QPlainTextEdit *notice = txtMessage[1];
    notice->setFocus();
    QTextCursor cursor = notice->textCursor();
    cursor.setPosition(qMin(caret, notice->document()->characterCount() - 1));
    notice->setTextCursor(cursor);
}

QString NoticePanel::removeAfterText() const
{
    return txtSeconds->text();
}

QWidget *NoticePanel::noticeTextBox() const
{
    return txtMessage[1];
}

void NoticePanel::setMessageColours(int back, int fore)
{
    notices.lMessageBack = back;
    notices.lMessageFore = fore;
    auto css = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name(); };
    txtMessage[0]->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(css(back), css(fore)));
}

void NoticePanel::cmdMessageBack_Click()
{
    if (const auto c = FrmDefaults::chooseColour(notices.lMessageBack))
        setMessageColours(*c, notices.lMessageFore);
}

void NoticePanel::cmdMessageFore_Click()
{
    if (const auto c = FrmDefaults::chooseColour(notices.lMessageFore))
        setMessageColours(notices.lMessageBack, *c);
}

void NoticePanel::cmdNotify_Click()
{
    // Each Show starts with a fresh window, whose load arms the delay.
    unloadFrmMessage();
    QPointer<FrmMessage> w(frmMessage());
    TwipsLabel *label = w->lblMessage;
    step([&] {
        label->setWidthTwips(screenGeometry().displayW);
        label->setCaption(txtMessage[1]->toPlainText());
        QFont f = label->font();
        f.setFamily(txtMessage[0]->font().family());
        // The sample's size, scaled with the projection as its text and
        // footers are: the notice keeps its share of the screen.
        f.setPointSizeF(ProjectionSize::scaled(txtMessage[0]->font().pointSizeF()));
        f.setBold(false);
        f.setItalic(false);
        label->setFont(f);
        label->setForeColour(notices.lMessageFore);
        label->setBackColour(notices.lMessageBack);
    });
    step([&] {
        w->setBackColor(notices.lMessageBack);
        w->setWidthTwips(screenGeometry().displayW);
        label->setWidthTwips(screenGeometry().displayW - 50);
        const int widthPx = Twips::toPixelsXRounded(screenGeometry().displayW - 50);
        label->setHeightTwips(Twips::fromPixelsY(label->heightForWidth(widthPx)));
        w->setHeightTwips(label->heightTwips());
    });
    step([&] {
        w->setLeftTwips(projectionLeft());
        label->setLeftTwips(100);
    });
    w->hide();
    // The window manager keeps the notice above the window it slides over
    // (which it may keep in a layer above every other window).
    step([&] { WindowManager::keepAbove(w, noticeOwner()); });
    if (!screenGeometry().dualScreen)
        screenGeometry().secondMonitorTop = 0;
    m_host.watchShow(false);
    const double top = projectionTop();
    const double height = label->heightTwips();
    if (notices.bMessageAtTop) {
        w->setTopTwips(top - height);
        w->show();
        w->raise();
        for (double t = top - height; t < top; t += 40) {
            if (!w)
                break;
            w->setTopTwips(t);
            QApplication::processEvents();
        }
        if (w)
            w->setTopTwips(top);
    } else {
        const double from = top + screenGeometry().displayH;
        const double to = top + screenGeometry().displayH - w->heightTwips();
        w->setTopTwips(from);
        w->show();
        w->raise();
        for (double t = from; t > to; t -= 40) {
            if (!w)
                break;
            w->setTopTwips(t);
            QApplication::processEvents();
        }
        if (w)
            w->setTopTwips(to);
    }
    if (presentationState().showRunning) {
        m_host.watchShow(true);
        m_host.markFromShow();
        LiveLinks::ppFocus();
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->setFocus();
    if (!screenGeometry().dualScreen)
        QCursor::setPos(Twips::toPixelsXRounded(screenGeometry().displayW), Twips::toPixelsYRounded(screenGeometry().displayH));
    if (Screen2 *s = shownProjection()) {
        WindowManager::activate(s);
        m_host.setLive(true);
    }
}

void NoticePanel::cmdRemove_Click()
{
    if (notices.bRemovingMessage)
        return;
    notices.bRemovingMessage = true;
    // The slide-out lasts 1.5 seconds at most, on a clock that does not go
    // back at midnight. Without a notice there is nothing to slide.
    if (frmMessageLoaded()) {
        QPointer<FrmMessage> w(frmMessage());
        QElapsedTimer started;
        started.start();
        const double top = projectionTop();
        const double height = w->lblMessage->heightTwips();
        auto slide = [&](double from, double to, double by) {
            for (double t = from; by < 0 ? t > to : t < to; t += by) {
                if (!w)
                    return;
                w->setTopTwips(t);
                QApplication::processEvents();
                if (started.elapsed() > 1500)
                    return;
            }
        };
        if (notices.bMessageAtTop)
            slide(top, top - height, -10);
        else
            slide(top + screenGeometry().displayH - height, top + screenGeometry().displayH, 10);
        unloadFrmMessage();
    }
    if (presentationState().showRunning) {
        m_host.watchShow(true);
        m_host.setLive(true);
    } else if (projectionState().smallScreenShown) {
        if (Screen2 *s = shownProjection())
            WindowManager::activate(s);
        m_host.setLive(true);
    }
    notices.bRemovingMessage = false;
}
