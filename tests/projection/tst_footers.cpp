// The projection's footers: the music line from the first page, the
// credit line on the last page of the last part, and four seconds later
// the copyright footer for fifteen seconds, once per entry; never for a
// Bible passage or a notice, empty for a copyright starting with "#".
// The timers are checked by their state and interval and driven by
// calling their handlers.
#include "common/mainwindowfixture.h"

#include "platform/vkeys.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include <QLabel>
#include <QTimer>

class TstFooters : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // Pages forward until the last page of the last part is shown.
    static bool walkToTheEnd()
    {
        for (int i = 0; i < 20; ++i) {
            if (projectionState().seqPos == projectionState().seqLen && projectionState().verseDone)
                return true;
            MainWindowFixture::key(Vk::Down);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            const QVariantMap parts{{"Chorus", "Chorus"}, {"Verse1", "One"}, {"Verse2", "Two"}, {"Verse3", "Three"}};
            auto with = [&parts](QVariantMap v) {
                for (auto i = parts.begin(); i != parts.end(); ++i)
                    v.insert(i.key(), i.value());
                return v;
            };
            fx.addEntry(db, QStringLiteral("Credited"),
                        with({{"Sequence", "1C2C3"},
                              {"Author", "J. Smith"},
                              {"Copyright", "Copyright 1998 Acme Music"},
                              {"Key", "G"},
                              {"Music", "  Acme Tunes  "}}));
            fx.addEntry(db, QStringLiteral("One page"),
                        {{"Sequence", "1"}, {"Verse1", "Only verse"}, {"Author", "J. Smith"},
                         {"Copyright", "1998 Acme Music"}});
            fx.addEntry(db, QStringLiteral("Four steps"), with({{"Sequence", "1C2C"}, {"Author", "A"}}));
            fx.addEntry(db, QStringLiteral("#Hash title"), with({{"Sequence", "1C2C3"}, {"Author", "A"}}));
            fx.addEntry(db, QStringLiteral("Hash copyright"),
                        with({{"Sequence", "1C2C3"}, {"Author", "A"}, {"Copyright", "#x"}}));
        };
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase()
    {
        f.tearDown();
    }

    // The whole footer road of one entry.
    void footerAfterTheLastPage()
    {
        QVERIFY(f.display(QStringLiteral("Credited")));
        Screen2 *w = screen2();
        QCOMPARE(w->lblMusic->text(), QStringLiteral("G   Acme Tunes"));
        QVERIFY(!w->lblMusic->isHidden());
        QCOMPARE(w->Timer2->interval(), 4000);
        QCOMPARE(w->Timer5->interval(), 15000);

        QVERIFY(walkToTheEnd());
        QVERIFY(w->lblMusic->isHidden());
        QVERIFY(!w->lblCantiva->isHidden());
        QCOMPARE(w->lblCantiva->text(), QStringLiteral("Projection software:  \"Cantiva\"  "));
        QVERIFY(w->Timer2->isActive());
        QVERIFY(w->lblCopyright->isHidden());

        w->Timer2_Timer();
        QVERIFY(!w->Timer2->isActive());
        QVERIFY(w->lblCantiva->isHidden());
        QVERIFY(!w->lblCopyright->isHidden());
        QCOMPARE(w->lblCopyright->text().split(QLatin1Char('\n')),
                 (QStringList{"J. Smith", "Copyright ©   1998 Acme Music", "CCL Licence No. "}));
        QVERIFY(w->Timer5->isActive());
        QVERIFY(w->bDontShowCopyright);
        // The footer's last line ends 100 twips above the bottom edge.
        const QRect r = w->lblCopyright->geometry();
        QVERIFY2(qAbs((r.bottom() + 1) * 15 - (9000 - 100)) <= 15, qPrintable(QString::number(r.bottom())));
        QCOMPARE(r.x(), 16);
        QCOMPARE(r.width(), (12000 - 400) / 15);
        QCOMPARE(ProjectionColour::foreColour(w->lblCopyright), int(w->lblScreen[0]->foreColor()));

        w->Timer5_Timer();
        QVERIFY(w->lblCopyright->isHidden());
        QVERIFY(!w->Timer5->isActive());

        // Back and to the end again: the footer does not come a second
        // time.
        MainWindowFixture::key(Vk::Up);
        QVERIFY(walkToTheEnd());
        QVERIFY(!w->Timer2->isActive());
    }

    // An entry of one step and one page shows its footer like any other:
    // its last page is on the screen before the window becomes active, and
    // the activation keeps the footer step due. Activating again after the
    // footer came does not bring it back.
    void onePageEntryShowsItsFooter()
    {
        QVERIFY(f.display(QStringLiteral("One page")));
        Screen2 *w = screen2();
        QCoreApplication::processEvents();
        w->Form_Activate();
        QVERIFY(w->Timer2->isActive());
        w->Timer2_Timer();
        QVERIFY(!w->lblCopyright->isHidden());
        QCOMPARE(w->lblCopyright->text().split(QLatin1Char('\n')),
                 (QStringList{"J. Smith", "Copyright ©  1998 Acme Music", "CCL Licence No. "}));
        w->Form_Activate();
        QVERIFY(!w->Timer2->isActive());
    }

    // The credit line needs a title without "#" and more than four steps.
    void creditLine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("credit");
        QTest::newRow("five steps") << "Credited" << true;
        QTest::newRow("four steps") << "Four steps" << false;
        QTest::newRow("hash title") << "#Hash title" << false;
    }
    void creditLine()
    {
        QFETCH(QString, title);
        QFETCH(bool, credit);
        QVERIFY(f.display(title));
        QVERIFY(walkToTheEnd());
        QCOMPARE(!screen2()->lblCantiva->isHidden(), credit);
        QVERIFY(screen2()->Timer2->isActive());
    }

    // What the footer step does four seconds after the last page, right
    // after Display while the music line still shows.
    void footerStep_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("copyrightVisible");
        QTest::addColumn<bool>("bible");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("music");
        QTest::addColumn<bool>("dontShowAfter");
        QTest::newRow("copyright") << "Credited" << true << false << true
                                   << "J. Smith\nCopyright ©   1998 Acme Music\nCCL Licence No. " << false << true;
        QTest::newRow("hash copyright") << "Hash copyright" << true << false << true << "" << false << true;
        QTest::newRow("no copyright, author") << "Four steps" << true << false << true << "A\nCCL Licence No. "
                                              << false << true;
        QTest::newRow("option off") << "Credited" << false << false << false << "" << true << true;
        QTest::newRow("Bible passage") << "Credited" << true << true << false << "" << true << false;
    }
    void footerStep()
    {
        QFETCH(QString, title);
        QFETCH(bool, copyrightVisible);
        QFETCH(bool, bible);
        QFETCH(bool, footer);
        QFETCH(QString, text);
        QFETCH(bool, music);
        QFETCH(bool, dontShowAfter);
        displaySettings().copyrightVisible = copyrightVisible;
        QVERIFY(f.display(title));
        Screen2 *w = screen2();
        QVERIFY(!w->lblMusic->isHidden());
        w->lblCantiva->show();
        w->Timer2->start();
        projectionState().bibleOnScreen = bible;
        w->Timer2_Timer();
        projectionState().bibleOnScreen = false;
        QVERIFY(w->lblCantiva->isHidden());
        QVERIFY(!w->Timer2->isActive());
        QCOMPARE(!w->lblCopyright->isHidden(), footer);
        if (footer)
            QCOMPARE(w->lblCopyright->text(), text);
        QCOMPARE(w->Timer5->isActive(), footer);
        QCOMPARE(!w->lblMusic->isHidden(), music);
        QCOMPARE(w->bDontShowCopyright, dontShowAfter);
    }

    // A notice's last page starts the footer step, which shows nothing.
    void noticeShowsNoFooter()
    {
        QVERIFY(f.display(QStringLiteral("Notice board")));
        Screen2 *w = screen2();
        QVERIFY(walkToTheEnd());
        QVERIFY(w->lblCantiva->isHidden());
        QVERIFY(w->bDontShowCopyright);
        w->Timer2_Timer();
        QVERIFY(w->lblCopyright->isHidden());
        QVERIFY(!w->Timer5->isActive());
    }

    // The timers fire their handlers.
    void timersAreConnected()
    {
        QVERIFY(f.display(QStringLiteral("Credited")));
        Screen2 *w = screen2();
        w->lblCopyright->show();
        w->Timer5->start();
        QVERIFY(QMetaObject::invokeMethod(w->Timer5, "timeout", Qt::DirectConnection));
        QVERIFY(w->lblCopyright->isHidden());
        QVERIFY(!w->Timer5->isActive());
        w->lblCantiva->show();
        w->Timer2->start();
        QVERIFY(QMetaObject::invokeMethod(w->Timer2, "timeout", Qt::DirectConnection));
        QVERIFY(w->lblCantiva->isHidden());
        QVERIFY(!w->lblCopyright->isHidden());
    }
};

QTEST_MAIN(TstFooters)
#include "tst_footers.moc"
