#pragma once
// A private X server (Xvfb) on a free display number for tests that need
// the real xcb platform: hot keys, the display's key states. Tests run
// their X cases in a child process of the test with childEnvironment().
#include <QProcess>
#include <QMap>
#include <QProcessEnvironment>
#include <QStringList>
#include <QString>

#include <functional>

struct _XDisplay;

class PrivateXServer
{
public:
    ~PrivateXServer();
    // Empty when it started; else why not (Xvfb or xdotool missing, or the
    // server did not come up), for QSKIP or QFAIL.
    QString start(const QString &screen = QStringLiteral("800x600x24"));
    void stop();
    const QString &display() const { return m_display; }
    // The system environment on this display with the xcb platform.
    QProcessEnvironment childEnvironment() const;
    // Runs this test's own executable with `args` on this display, with
    // `extra` added to childEnvironment() and its output forwarded; the
    // exit code, or -1 when it did not finish within `ms`.
    int runChild(const QStringList &args, int ms, const QMap<QString, QString> &extra = {}) const;

private:
    QProcess m_xvfb;
    QString m_display;
};

namespace xtest {
// Lets events run until `done` or `ms` passed; whether `done`.
bool waitFor(const std::function<bool()> &done, int ms = 15000);
// Another client's window, mapped and given the keyboard focus; the
// connection that holds it (close it with XCloseDisplay), or null when the
// focus could not be given.
_XDisplay *focusAnotherWindow();
// `xdotool ARGS`; whether it ran.
bool xdotool(const QStringList &args);
} // namespace xtest
