#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const char kActivate[] = "activate\n";
}

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_key(key.isEmpty() ? QStringLiteral("Cantiva3_Vedo-%1").arg(::getuid()) : key)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    // The lock goes with m_lock.
}

bool SingleInstance::previousInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(1000))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::activatePrevious()
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    if (!m_lock) {
        auto lock = std::make_unique<QLockFile>(lockPath());
        // Only a lock whose process has ended is stale, however old it is.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            m_heldElsewhere = lock->error() == QLockFile::LockFailedError;
            return false;
        }
        m_heldElsewhere = false;
        m_lock = std::move(lock);
    }
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (s->readAll().contains("activate"))
                        emit activateRequested();
                });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // With the lock held no other instance listens here: a socket file
    // still there was left by one that did not end cleanly.
    QLocalServer::removeServer(m_key);
    return m_server->listen(m_key);
}

QString SingleInstance::lockPath() const
{
    const QString socket = QDir::isAbsolutePath(m_key) ? m_key : QDir(QDir::tempPath()).filePath(m_key);
    return socket + QStringLiteral(".lock");
}
