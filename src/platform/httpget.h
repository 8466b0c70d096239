#pragma once
// One HTTP GET of a small file (the update check's version text), with a
// bound on everything the server sends: the status line and headers
// together, and the body. A server that sends headers without end, one
// header line without end or a body without end is cut off at the bound
// and its connection closed at once; nothing it sends beyond the bound is
// held.
//
// The request is HTTP/1.0 with "Connection: close", so the body is never
// chunked and ends with its Content-Length or with the connection. http
// and https addresses are fetched (https with the system's certificate
// checks); redirects are followed a few times, never from https to http.
// No compression is asked for, and none is undone.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QSslSocket;

class HttpGet : public QObject
{
    Q_OBJECT
public:
    // The most the status line and headers may take together.
    static constexpr int kMostHeaderBytes = 16 * 1024;
    // Redirects followed for one request.
    static constexpr int kMostRedirects = 5;

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts a GET of `url` (ending one in progress first). At most
    // `mostBodyBytes` of the body are kept: when that much has come the
    // connection is closed and the body reported as it is.
    void start(const QUrl &url, int mostBodyBytes);
    // Closes the connection at once. finished is not emitted for the
    // request ended.
    void abort();
    bool running() const { return m_running; }

signals:
    // The request ended: `status` is the HTTP status of the last answer
    // (0 when there was none: no connection, a broken or too long header,
    // a refused redirect), `body` what was kept of its body. Emitted from
    // the event loop, after the connection is closed.
    void finished(int status, const QByteArray &body);

private:
    void connectTo(const QUrl &url);
    void readSome();
    bool headerDone();
    void closed();
    void end(int status);
    void dropSocket();

    QPointer<QSslSocket> m_socket;
    QUrl m_url;
    int m_mostBody = 0;
    int m_redirects = 0;
    bool m_running = false;
    bool m_inHeader = true;
    QByteArray m_head;
    QByteArray m_body;
    int m_status = 0;
    qint64 m_contentLength = -1;
    QByteArray m_location;
    // Bumped by every start and abort, so a report queued for a request
    // ended since is dropped.
    quint64 m_generation = 0;
};
