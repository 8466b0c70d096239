#pragma once
// One running instance per user. The first instance listens on a local
// socket; a later one finds it there, asks it to come to the front and
// ends.
#include <QObject>
#include <QString>

class QLocalServer;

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

    // Starts listening, so that later instances find this one. Returns
    // false when the socket cannot be taken.
    bool listen();

    QString key() const { return m_key; }

signals:
    // Another instance started and asked this one to come to the front.
    void activateRequested();

private:
    QString m_key;
    QLocalServer *m_server = nullptr;
};
