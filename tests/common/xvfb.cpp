#include "common/xvfb.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

PrivateXServer::~PrivateXServer()
{
    stop();
}

QString PrivateXServer::start(const QString &screen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("Xvfb and xdotool are not installed (tools/install-deps installs them)");
    // Tests of several engineers run at once: each takes a display no one holds.
    for (int n = 400; n < 600 && m_display.isEmpty(); ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            m_display = QStringLiteral(":%1").arg(n);
    }
    if (m_display.isEmpty())
        return QStringLiteral("no free display number");
    m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted())
        return QStringLiteral("Xvfb did not start");
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_display.mid(1);
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        QTest::qWait(50);
    if (!QFile::exists(socket))
        return QStringLiteral("Xvfb did not open its socket");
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
