#pragma once
// The update check: the maker's site serves a short version text
// ("3.2.105") at /version.txt; a new major version leads to the upgrade
// notice, a newer minor or revision number to the update notice.
//
// UpdateCheck::evaluate decides from the reply alone; UpdateRequest fetches
// the reply without holding anything up (start-up never waits for the
// network) and reports it when it arrives, fails or times out.
#include <QObject>
#include <QString>
#include <QUrl>

class HttpGet;
class QTimer;

namespace UpdateCheck {

// The program's own version as a text: "3.2.99".
QString ownVersion();

struct Outcome
{
    enum Kind { Nothing, NoConnection, Upgrade, Update };
    Kind kind = Nothing;
    // The check's result: a version text arrived.
    bool result = false;
    // What the main window remembers (sReminder): "Upgrade", "Update",
    // "No Connection", or empty when nothing was shown.
    QString reminder;
    // For the notices: the reminder window's caption, its text and the
    // caption of its check box.
    QString caption;
    QString info;
    QString remindCaption;
};

// What a reply means. `upgradeSilenced` and `updateSilenced` are the
// settings Reminder\Upgrade and Reminder\Update read as numbers (not 0:
// silenced). Only a reply of the form d.d.d to d.d.ddd (a trailing line
// end aside) counts: an empty reply is no connection, anything else (an
// error page, "Error", letters) shows nothing.
Outcome evaluate(const QString &reply, bool upgradeSilenced, bool updateSilenced);

// The request time-out, in seconds.
constexpr int kTimeoutSeconds = 60;
// The most of a reply that is read: a version text is a few characters, so
// a longer reply (an error page, a server that never stops) is cut here
// and the request ended; what was read is too long to be a version.
constexpr int kMostBytes = 4096;

} // namespace UpdateCheck

// One request for the version text. finished(reply) carries the body of a
// successful reply, or an empty text when the request failed, the server
// answered with an error or nothing came within the time-out. At most
// kMostBytes of the body (and one more, to tell a reply that was cut) and
// HttpGet::kMostHeaderBytes of headers are held; the reply is asked for
// without compression, so nothing the server sends is expanded. At the
// time-out the connection is closed before the reply is reported.
class UpdateRequest : public QObject
{
    Q_OBJECT
public:
    explicit UpdateRequest(QObject *parent = nullptr);
    ~UpdateRequest() override;

    // Cancels a request in progress and starts a new one for `url`.
    void start(const QUrl &url);
    void cancel();
    bool running() const;
    // The time-out timer (tests call its time-out instead of waiting).
    QTimer *timeoutTimer() const { return m_timeout; }

signals:
    void finished(const QString &reply);

private:
    void finish(const QString &body);
    HttpGet *m_get = nullptr;
    QTimer *m_timeout = nullptr;
};
