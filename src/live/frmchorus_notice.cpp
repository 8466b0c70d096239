// The notice tab's Show and Remove: a notice slides in over the top or the
// bottom edge of the projection, and slides out again after its delay or
// when Remove is pressed.
#include "core/frmchorus.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

// The top edge of the projection in twips.
double projectionTop()
{
    return std::round(gSecondMonitorTop * Twips::perPixelY());
}

// The projection window, when it is the one shown.
Screen2 *shownProjection()
{
    return screen2Loaded() && screen2()->isVisible() ? screen2() : nullptr;
}

} // namespace

void FrmChorus::setUpNotices()
{
    connect(cmdNotify, &QPushButton::clicked, this, [this] { cmdNotify_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(txtMessage[1], &QPlainTextEdit::textChanged, this, [this] {
        if (!gFormLoading)
            txtMessage[0]->setPlainText(txtMessage[1]->toPlainText());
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
        bMessageAtTop = !OptBottom->isChecked();
    };
    connect(OptBottom, &QRadioButton::clicked, this, position);
    connect(optTop, &QRadioButton::clicked, this, position);
    connect(OptBottom, &QRadioButton::toggled, this, [this](bool on) { bMessageAtTop = !on; });
}

void FrmChorus::setMessageColours(int back, int fore)
{
    lMessageBack = back;
    lMessageFore = fore;
    auto css = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name(); };
    txtMessage[0]->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(css(back), css(fore)));
}

void FrmChorus::cmdNotify_Click()
{
    // Each Show starts with a fresh window, whose load arms the delay.
    unloadFrmMessage();
    QPointer<FrmMessage> w(frmMessage());
    TwipsLabel *label = w->lblMessage;
    step([&] {
        label->setWidthTwips(gDisplayW);
        label->setCaption(txtMessage[1]->toPlainText());
        QFont f = label->font();
        f.setFamily(txtMessage[0]->font().family());
        f.setPointSizeF(txtMessage[0]->font().pointSizeF());
        f.setBold(false);
        f.setItalic(false);
        label->setFont(f);
        label->setForeColour(lMessageFore);
        label->setBackColour(lMessageBack);
    });
    step([&] {
        w->setBackColor(lMessageBack);
        w->setWidthTwips(gDisplayW);
        label->setWidthTwips(gDisplayW - 50);
        const int widthPx = Twips::toPixelsXRounded(gDisplayW - 50);
        label->setHeightTwips(Twips::fromPixelsY(label->heightForWidth(widthPx)));
        w->setHeightTwips(label->heightTwips());
    });
    step([&] {
        w->setLeftTwips(gDualScreen ? gPrimaryWidth : 0);
        label->setLeftTwips(100);
    });
    w->hide();
    if (!gDualScreen)
        gSecondMonitorTop = 0;
    Timer5->stop();
    const double top = projectionTop();
    const double height = label->heightTwips();
    if (bMessageAtTop) {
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
        const double from = top + gDisplayH;
        const double to = top + gDisplayH - w->heightTwips();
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
    if (gPPShowRunning) {
        Timer5->start();
        Tag = QStringLiteral("from PP");
        LiveLinks::ppFocus();
    }
    if (gSmallScreenShown && frmSmallScreenLoaded())
        frmSmallScreen()->setFocus();
    if (!gDualScreen)
        QCursor::setPos(Twips::toPixelsXRounded(gDisplayW), Twips::toPixelsYRounded(gDisplayH));
    if (Screen2 *s = shownProjection()) {
        s->activateWindow();
        s->setFocus();
        Live(true);
    }
}

void FrmChorus::cmdRemove_Click()
{
    if (bRemovingMessage)
        return;
    bRemovingMessage = true;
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
        if (bMessageAtTop)
            slide(top, top - height, -10);
        else
            slide(top + gDisplayH - height, top + gDisplayH, 10);
        unloadFrmMessage();
    }
    if (gPPShowRunning) {
        Timer5->start();
        Live(true);
    } else if (gSmallScreenShown) {
        if (Screen2 *s = shownProjection())
            s->setFocus();
        Live(true);
    }
    bRemovingMessage = false;
}
