#include "platform/httpget.h"

#include <QSslSocket>

namespace {

// Where the header block ends in `head`, looking from `from` on: the
// index just past the empty line, or -1.
qsizetype headerEnd(const QByteArray &head, qsizetype from)
{
    from = qMax<qsizetype>(0, from - 3);
    for (qsizetype i = from; i < head.size(); ++i) {
        if (head.at(i) != '\n')
            continue;
        if (i + 1 < head.size() && head.at(i + 1) == '\n')
            return i + 2;
        if (i + 2 < head.size() && head.at(i + 1) == '\r' && head.at(i + 2) == '\n')
            return i + 3;
    }
    return -1;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

HttpGet::HttpGet(QObject *parent)
    : QObject(parent)
{
}

HttpGet::~HttpGet()
{
    dropSocket();
}

void HttpGet::start(const QUrl &url, int mostBodyBytes)
{
    abort();
    m_mostBody = qMax(0, mostBodyBytes);
    m_redirects = 0;
    m_running = true;
    connectTo(url);
}

void HttpGet::abort()
{
    ++m_generation;
    m_running = false;
    dropSocket();
}

void HttpGet::dropSocket()
{
    if (QSslSocket *s = m_socket) {
        m_socket = nullptr;
        s->disconnect(this);
        // Closes the connection now, whatever is still to be read or sent.
        s->abort();
        s->deleteLater();
    }
    m_head.clear();
    m_body.clear();
}

void HttpGet::connectTo(const QUrl &url)
{
    dropSocket();
    m_url = url;
    m_inHeader = true;
    m_status = 0;
    m_contentLength = -1;
    m_location.clear();
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    if ((!secure && scheme != QLatin1String("http")) || url.host().isEmpty()) {
        end(0);
        return;
    }
    auto *s = new QSslSocket(this);
    m_socket = s;
    // Nothing waits unread in the socket beyond this; what is read is
    // held against the bounds.
    s->setReadBufferSize(kMostHeaderBytes);
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    connect(s, &QSslSocket::readyRead, this, &HttpGet::readSome);
    connect(s, &QSslSocket::disconnected, this, &HttpGet::closed);
    connect(s, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            closed();
        else
            end(0);
    });
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() > 0)
        host += ':' + QByteArray::number(url.port());
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray request = "GET " + target + " HTTP/1.0\r\nHost: " + host
                             + "\r\nUser-Agent: Cantiva\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
    connect(s, secure ? &QSslSocket::encrypted : &QSslSocket::connected, this, [s, request] { s->write(request); });
    if (secure)
        s->connectToHostEncrypted(url.host(), port);
    else
        s->connectToHost(url.host(), port);
}

void HttpGet::readSome()
{
    QSslSocket *s = m_socket;
    while (s && m_running && s->bytesAvailable() > 0) {
        if (m_inHeader) {
            const qsizetype had = m_head.size();
            m_head += s->read(kMostHeaderBytes - had);
            const qsizetype at = headerEnd(m_head, had);
            if (at < 0) {
                if (m_head.size() >= kMostHeaderBytes)
                    end(0); // headers without end
                continue;
            }
            m_body = m_head.mid(at);
            m_head.truncate(at);
            m_inHeader = false;
            if (!headerDone())
                return;
            m_body.truncate(m_mostBody);
        } else {
            m_body += s->read(m_mostBody - m_body.size());
        }
        if (m_body.size() >= m_mostBody || (m_contentLength >= 0 && m_body.size() >= m_contentLength)) {
            if (m_contentLength >= 0 && m_body.size() > m_contentLength)
                m_body.truncate(m_contentLength);
            end(m_status);
            return;
        }
    }
}

// Reads the status line and the headers used; false when the request has
// ended or moved on to a redirect.
bool HttpGet::headerDone()
{
    const QList<QByteArray> lines = m_head.split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    bool ok = false;
    m_status = status.value(1).toInt(&ok);
    if (!status.value(0).startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 599) {
        end(0);
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool lengthOk = false;
            const qint64 n = value.toLongLong(&lengthOk);
            if (lengthOk && n >= 0)
                m_contentLength = n;
        } else if (name == "location") {
            m_location = value;
        }
    }
    if (isRedirect(m_status) && !m_location.isEmpty()) {
        const QUrl next = m_url.resolved(QUrl::fromEncoded(m_location));
        const QString scheme = next.scheme().toLower();
        const bool allowed = (scheme == QLatin1String("https")
                              || (scheme == QLatin1String("http") && m_url.scheme().toLower() == QLatin1String("http")))
                          && next.isValid() && !next.host().isEmpty() && m_redirects < kMostRedirects;
        if (!allowed) {
            end(0);
            return false;
        }
        ++m_redirects;
        connectTo(next);
        return false;
    }
    if (m_contentLength == 0) {
        end(m_status);
        return false;
    }
    return true;
}

void HttpGet::closed()
{
    if (!m_running)
        return;
    QSslSocket *s = m_socket;
    readSome();
    // Read to its end, or moved on to a redirect's address.
    if (!m_running || m_socket != s)
        return;
    // The server ended the connection: the body is what came.
    end(m_inHeader ? 0 : m_status);
}

void HttpGet::end(int status)
{
    if (!m_running)
        return;
    const QByteArray body = status ? m_body : QByteArray();
    m_running = false;
    dropSocket();
    const quint64 generation = ++m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, status, body] {
            if (generation == m_generation)
                emit finished(status, body);
        },
        Qt::QueuedConnection);
}
