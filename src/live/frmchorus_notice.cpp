// The notice tab's Show and Remove: a notice slides in over the top or the
// bottom edge of the projection, and slides out again after its delay or
// when Remove is pressed.
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/eventhook.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "presentation/presentationpanel.h"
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

// The operator live: a control of the notice tab getting the focus hands
// the keys back to the main window.
void focusRule(FrmChorus *m)
{
    if (m->lblLive->isVisible())
        m->Live(false);
}

// The notice tab's focus handlers. Every control of the tab hands the keys
// back to the main window when it gets the focus while the operator is
// live; some then act on their own.
bool noticeTabFocus(FrmChorus *m, QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m->txtMessage[0] || watched == m->txtMessage[1])
            m->cmdDisplay->setDefault(true);
        else if (watched == m->txtMessageFontSize && NumberText::leadingNumber(m->txtMessageFontSize->text()) == 0)
            m->txtMessageFontSize->setText(QStringLiteral("20")); // the sample follows the box
        return false;
    }
    // The window or a menu coming back is no new focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (watched == m->txtMessage[0] || watched == m->txtMessage[1]) {
        // Enter types a new line in the notice text.
        m->cmdDisplay->setDefault(false);
        focusRule(m);
        QTimer::singleShot(0, m, [m] {
            m->txtMessage[1]->setFocus();
            m->txtMessage[1]->moveCursor(QTextCursor::End);
        });
        return false;
    }
    focusRule(m);
    if (watched == m->txtMessageFontSize) {
        QTimer::singleShot(0, m, [m] { m->txtMessageFontSize->setSelection(0, 5); });
    } else if (watched == m->txtSeconds) {
        QTimer::singleShot(0, m, [m] { m->txtSeconds->setSelection(0, 2); });
    } else if (watched == m->cmdRemove) {
        QTimer::singleShot(0, m, [m] { m->cmdRemove_Click(); });
    } else if (watched == m->cmdMessageBack || watched == m->cmdMessageFore) {
        if (m->SSTab1->currentIndex() == 4) {
            const bool back = watched == m->cmdMessageBack;
            QTimer::singleShot(0, m, [m, back] { back ? m->cmdMessageBack_Click() : m->cmdMessageFore_Click(); });
        }
    } else if (watched == m->OptBottom || watched == m->optTop) {
        auto *option = static_cast<QRadioButton *>(watched);
        if (!option->isChecked())
            option->click();
    }
    return false;
}

// The notice text holds at most 100 characters.
constexpr int kNoticeLength = 100;

} // namespace

void FrmChorus::setUpNotices()
{
    connect(cmdNotify, &QPushButton::clicked, this, [this] { cmdNotify_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdMessageBack, &QPushButton::clicked, this, [this] { cmdMessageBack_Click(); });
    connect(cmdMessageFore, &QPushButton::clicked, this, [this] { cmdMessageFore_Click(); });
    txtMessage[0]->setReadOnly(true);
    EventHook::install(this,
                       {txtMessage[0], txtMessage[1], lstMessageFonts, txtMessageFontSize, cmdMessageBack,
                        cmdMessageFore, OptBottom, optTop, txtSeconds, cmdNotify, cmdRemove},
                       {QEvent::FocusIn, QEvent::FocusOut},
                       [this](QObject *watched, QEvent *e) { return noticeTabFocus(this, watched, e); });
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
            Live(false);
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

void FrmChorus::setMessageColours(int back, int fore)
{
    notices.lMessageBack = back;
    notices.lMessageFore = fore;
    auto css = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name(); };
    txtMessage[0]->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(css(back), css(fore)));
}

void FrmChorus::cmdMessageBack_Click()
{
    if (const auto c = FrmDefaults::chooseColour(notices.lMessageBack))
        setMessageColours(*c, notices.lMessageFore);
}

void FrmChorus::cmdMessageFore_Click()
{
    if (const auto c = FrmDefaults::chooseColour(notices.lMessageFore))
        setMessageColours(notices.lMessageBack, *c);
}

void FrmChorus::cmdNotify_Click()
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
    presentationPanel->watchShow(false);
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
        presentationPanel->watchShow(true);
        activation.Tag = QStringLiteral("from PP");
        LiveLinks::ppFocus();
    }
    if (projectionState().smallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->setFocus();
    if (!screenGeometry().dualScreen)
        QCursor::setPos(Twips::toPixelsXRounded(screenGeometry().displayW), Twips::toPixelsYRounded(screenGeometry().displayH));
    if (Screen2 *s = shownProjection()) {
        WindowManager::activate(s);
        Live(true);
    }
}

void FrmChorus::cmdRemove_Click()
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
        presentationPanel->watchShow(true);
        Live(true);
    } else if (projectionState().smallScreenShown) {
        if (Screen2 *s = shownProjection())
            WindowManager::activate(s);
        Live(true);
    }
    notices.bRemovingMessage = false;
}
