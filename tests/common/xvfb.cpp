#include "common/xvfb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

#include <X11/Xlib.h>

PrivateXServer::~PrivateXServer()
{
    stop();
}

QString PrivateXServer::start(const QString &screen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("Xvfb and xdotool are not installed (tools/install-deps installs them)");
    // Tests run at once, here and in other worktrees: the server picks a
    // free display itself and writes its number to its output.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted())
        return QStringLiteral("Xvfb did not start");
    QByteArray number;
    for (int i = 0; i < 200 && !number.contains('\n'); ++i) {
        m_xvfb.waitForReadyRead(50);
        number += m_xvfb.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty())
        return QStringLiteral("Xvfb gave no display number");
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
    return QString();
}

void PrivateXServer::stop()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
}

QProcessEnvironment PrivateXServer::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

int PrivateXServer::runChild(const QStringList &args, int ms, const QMap<QString, QString> &extra) const
{
    QProcessEnvironment env = childEnvironment();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitCode();
}

namespace xtest {

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(10);
    }
    return done();
}

Display *focusAnotherWindow()
{
    Display *other = XOpenDisplay(nullptr);
    if (!other)
        return nullptr;
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 10, 10, 200, 100, 0, 0, 0);
    XMapRaised(other, w);
    XSync(other, False);
    QTest::qWait(200);
    XSetInputFocus(other, w, RevertToParent, CurrentTime);
    XSync(other, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(other, &focus, &revert);
    if (focus != w) {
        XCloseDisplay(other);
        return nullptr;
    }
    return other;
}

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

} // namespace xtest
