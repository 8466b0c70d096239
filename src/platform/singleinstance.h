#pragma once
// One running instance per user. The first instance holds a lock file
// beside its local socket and listens on the socket; a later one cannot
// take the lock, finds the first on the socket, asks it to come to the
// front and ends. The lock decides, so a start never takes the socket of
// an instance that runs.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `key` names the socket; the default is per user.
    explicit SingleInstance(const QString &key = QString(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another instance is running.
    bool previousInstance();
    // Asks the running instance to bring its main window to the front.
    bool activatePrevious();

    // Takes the lock and starts listening, so that later instances find
    // this one. Returns false when it cannot: another running instance
    // holds the lock (runningElsewhere()), or the socket cannot be made.
    // A socket file left behind by an instance that did not end cleanly is
    // replaced.
    bool listen();
    bool runningElsewhere() const { return m_heldElsewhere; }

    QString key() const { return m_key; }

signals:
    // Another instance started and asked this one to come to the front.
    void activateRequested();

private:
    QString lockPath() const;

    QString m_key;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldElsewhere = false;
};
