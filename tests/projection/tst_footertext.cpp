// The copyright footer's text: which "Copyright" words and signs go, and
// the three lines built from the author and the cleaned text.
#include "projection/footertext.h"

#include <QTest>

class TstFooterText : public QObject
{
    Q_OBJECT

private slots:
    void caption_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("caption");
        const QString lic = QStringLiteral("\r\nCCL Licence No. ");
        QTest::newRow("word first") << "J. Smith" << "Copyright 1998 Acme Music"
                                    << "J. Smith\r\nCopyright ©   1998 Acme Music" + lic;
        QTest::newRow("sign first") << "J. Smith" << "© 1998 Acme Music"
                                    << "J. Smith\r\nCopyright ©   1998 Acme Music" + lic;
        QTest::newRow("word and sign in capitals") << "A" << "COPYRIGHT © 2001 Foo"
                                                   << "A\r\nCopyright ©    2001 Foo" + lic;
        QTest::newRow("word at position 4 goes") << "A" << "abcCopyright x" << "A\r\nCopyright ©  abc x" + lic;
        QTest::newRow("word at position 5 stays") << "A" << "(c) COPYRIGHT 1998"
                                                  << "A\r\nCopyright ©  (c) COPYRIGHT 1998" + lic;
        QTest::newRow("renewed later") << "A" << "1998 Acme, copyright renewed"
                                       << "A\r\nCopyright ©  1998 Acme, copyright renewed" + lic;
        QTest::newRow("no author") << "" << "1998 Acme" << "\r\nCopyright ©  1998 Acme" + lic;
        QTest::newRow("author only") << "J. Smith" << "" << "J. Smith" + lic;
        QTest::newRow("nothing") << "" << "" << "";
        QTest::newRow("only the word") << "J. Smith" << "Copyright" << "J. Smith" + lic;
    }
    void caption()
    {
        QFETCH(QString, author);
        QFETCH(QString, copyright);
        QFETCH(QString, caption);
        QCOMPARE(FooterText::copyrightCaption(author, FooterText::cleanCopyright(copyright)), caption);
    }

    void hashMeansNoFooter()
    {
        QVERIFY(FooterText::hasNoFooter(QStringLiteral("#x")));
        QVERIFY(FooterText::hasNoFooter(QStringLiteral("#")));
        QVERIFY(!FooterText::hasNoFooter(QStringLiteral(" #x")));
        QVERIFY(!FooterText::hasNoFooter(QString()));
    }
};

QTEST_APPLESS_MAIN(TstFooterText)
#include "tst_footertext.moc"
