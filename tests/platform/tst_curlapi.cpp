// The mail library is loaded when mail is first sent, not with the
// program, and a library that cannot be loaded makes mail report that it
// could not start.
#include "platform/curlapi.h"
#include "platform/smtpmail.h"

#include <QTest>

#include <link.h>

#include <cstring>

namespace {

bool curlInProcess()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libcurl"))
                *static_cast<bool *>(data) = true;
            return 0;
        },
        &found);
    return found;
}

Smtp::Server localServer()
{
    Smtp::Server s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = 25;
    s.security = Smtp::Security::None;
    return s;
}

Smtp::Message plainMessage()
{
    Smtp::Message m;
    m.from = QStringLiteral("office@example.org");
    m.to = QStringList{QStringLiteral("music@example.org")};
    m.subject = QStringLiteral("Service plan");
    m.body = QStringLiteral("The plan for Sunday.");
    return m;
}

} // namespace

class TstCurlApi : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing in this process has sent mail yet.
    void loadedAtFirstMail()
    {
        QVERIFY2(!curlInProcess(), "the mail library is loaded before any mail");
        Smtp::init();
        const CurlApi *curl = CurlApi::system();
        QVERIFY(curl);
        QVERIFY(curlInProcess());
        QCOMPARE(CurlApi::system(), curl);
        QVERIFY(curl->easy_init && curl->easy_setopt && curl->easy_perform && curl->mime_free);
        QVERIFY(curl->easy_strerror(CURLE_OK));
    }

    void libraryNotLoaded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << "libcurl-not-installed.so.4" << "libcurl-not-installed.so.4";
        // A library that is there but is not the mail library.
        QTest::newRow("another library") << "libz.so.1" << "curl_global_init not found in the mail library";
    }
    void libraryNotLoaded()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!CurlApi::load(file.toLocal8Bit().constData(), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));

        // Mail then says so, and sends nothing.
        const Smtp::Result r = Smtp::send(nullptr, localServer(), plainMessage());
        QVERIFY(!r.ok);
        QVERIFY(!r.cancelled);
        QVERIFY(!r.loginRefused);
        QCOMPARE(r.error, QStringLiteral("The mail library could not start"));
    }

    // A message refused before any exchange is refused the same without
    // the library.
    void checksBeforeTheLibrary()
    {
        Smtp::Message m = plainMessage();
        m.to.clear();
        QCOMPARE(Smtp::send(nullptr, localServer(), m).error, QStringLiteral("No recipient"));
    }
};

QTEST_GUILESS_MAIN(TstCurlApi)
#include "tst_curlapi.moc"
