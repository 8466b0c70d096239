// The full search's rows read during its wait: the search that ends the
// wait lists exactly what it lists when it reads them itself (the same
// entries, order, caption and current entry), for lists longer and
// shorter than the grid shows; and it reads them itself where anything
// was written or typed since the read ahead.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "library/searchpanel.h"
#include "platform/datacontrol.h"
#include "settings/displaysettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

class TstSearchAhead : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QLineEdit *box() const { return controls::control<QLineEdit>(fx.m, "txtSearch"); }
    QTimer *wait() const { return controls::control<QTimer>(fx.m, "Timer1"); }
    QTimer *ahead() const { return controls::control<QTimer>(fx.m, "searchReadAhead"); }

    struct Listed {
        QStringList titles;
        QString caption, current;
        bool operator==(const Listed &) const = default;
    };
    Listed listed() const
    {
        const bool current = fx.m->datPrimaryRS->recordset().hasCurrent();
        return {listprobe::titles(fx.m), fx.m->entryListPanel()->listCaption(),
                current ? listprobe::currentTitle(fx.m) : QString()};
    }

    // Types the text into the emptied box, key by key, as the operator does.
    void type(const QString &text)
    {
        box()->setFocus();
        box()->clear();
        for (const QChar c : text)
            QTest::keyClick(box(), c.toLatin1());
        QVERIFY(wait()->isActive());
    }
    // The search that ends the wait, with the rows read ahead or without.
    Listed searched(const QString &text, bool readAhead)
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        type(text);
        if (readAhead) {
            // The read starts once the keystroke has been answered.
            if (!ahead()->isActive())
                return {{QStringLiteral("no read ahead armed")}, {}, {}};
            controls::tick(fx.m, "searchReadAhead");
            if (!fx.m->datPrimaryRS->hasPrepared())
                return {{QStringLiteral("nothing read ahead")}, {}, {}};
        }
        controls::tick(fx.m, "Timer1");
        return listed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        // More entries than the grid shows, their titles not in the order
        // they are added; some titles twice (the category decides between
        // them); some favourites.
        for (int i = 0; i < 90; ++i) {
            const int n = (i * 37) % 90;
            const QString title = QStringLiteral("Song %1").arg(n % 60, 2, 10, QLatin1Char('0'));
            QVariantMap values{{"TitleX", title},
                               {"Category", n % 7},
                               {"Verse1", n % 3 == 0 ? QStringLiteral("By the river, flowing") : QStringLiteral("Still")},
                               {"Chorus", n % 10 == 0 ? QStringLiteral("why? river") : QStringLiteral("Calm")}};
            if (n % 4 == 0)
                values.insert(QStringLiteral("Songbook"), -1);
            QVERIFY(fx.ownDb->addEntry(title, QStringLiteral("Author %1").arg(n), values) > 0);
        }
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Riverside"), QString(), {{"TitleX", "Riverside"}, {"Verse2", "Quiet"}}) > 0);
        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void init()
    {
        appState().mainWindowActive = true;
        displaySettings().applyToAll = false;
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(false);
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void sameListAsTheSearchReadsItself_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("favouritesOnly");
        QTest::addColumn<int>("rows");
        // One literal text (the text index alone), a pattern (the index,
        // then the matcher), a text the index cannot serve (the matcher).
        QTest::newRow("more than a screenful") << "river" << false << 37;
        QTest::newRow("favourites only") << "river" << true << 11;
        QTest::newRow("fewer than a screenful") << "why? river" << false << 9;
        QTest::newRow("pattern") << "riv*flow" << false << 30;
        QTest::newRow("no index run") << "ri#e" << false << 0;
        QTest::newRow("nothing found") << "zzzz" << false << 0;
        QTest::newRow("refused pattern") << "[bra" << false << 0;
    }
    void sameListAsTheSearchReadsItself()
    {
        QFETCH(QString, text);
        QFETCH(bool, favouritesOnly);
        QFETCH(int, rows);
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(favouritesOnly);
        const Listed plain = searched(text, false);
        QCOMPARE(plain.titles.size(), rows);
        QVERIFY(plain.caption.endsWith(QLatin1String(" - Selection -")));
        QCOMPARE(searched(text, true), plain);
        QVERIFY(!fx.m->datPrimaryRS->hasPrepared());
        QVERIFY(!wait()->isActive());
    }

    // The favourite flag set or cleared during the wait (Ctrl+A in the box)
    // changes what the favourites-only search finds: it lists what is
    // stored, not what was read ahead.
    void aWriteDuringTheWaitIsListed_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("added to the favourites") << true;
        QTest::newRow("taken from the favourites") << false;
    }
    void aWriteDuringTheWaitIsListed()
    {
        QFETCH(bool, add);
        // Each the one entry of its title; both have "river".
        const QString title = add ? QStringLiteral("Song 33") : QStringLiteral("Song 36");
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(true);
        fx.m->entryListPanel()->cmdShowAll_Click();
        box()->setFocus();
        box()->clear();
        for (const QChar c : QStringLiteral("river"))
            QTest::keyClick(box(), c.toLatin1());
        controls::tick(fx.m, "searchReadAhead");
        QVERIFY(fx.m->datPrimaryRS->hasPrepared());
        QVERIFY(!listprobe::titles(fx.m).isEmpty());
        QVERIFY(listprobe::gridTo(fx.m, title));
        box()->setFocus();
        if (add)
            QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        else
            controls::trigger(fx.m, "mnuRemoveFromSongBook");
        QVERIFY(wait()->isActive());
        controls::tick(fx.m, "Timer1");
        const Listed afterWrite = listed();
        QCOMPARE(afterWrite.titles.contains(title), add);
        QCOMPARE(afterWrite.titles.size(), add ? 12 : 10);
        QCOMPARE(searched(QStringLiteral("river"), false), afterWrite);
        // Put back as it was.
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(listprobe::gridTo(fx.m, title));
        controls::trigger(fx.m, add ? "mnuRemoveFromSongBook" : "mnuAddToSongBook");
        box()->clear();
    }

    // A key after the read ahead lets its rows go: the search reads for
    // the text as it is when the wait ends.
    void aKeyAfterTheReadAheadLetsItGo()
    {
        const Listed plain = searched(QStringLiteral("river,"), false);
        fx.m->entryListPanel()->cmdShowAll_Click();
        type(QStringLiteral("river"));
        controls::tick(fx.m, "searchReadAhead");
        QVERIFY(fx.m->datPrimaryRS->hasPrepared());
        QTest::keyClick(box(), ',');
        QVERIFY(!fx.m->datPrimaryRS->hasPrepared());
        controls::tick(fx.m, "Timer1");
        QCOMPARE(listed(), plain);
        QCOMPARE(plain.titles.size(), 30);
    }

    // Nothing is read ahead of a wait another command has ended (Display,
    // a list mode), and rows read before it ended are let go.
    void anEndedWaitReadsNothing()
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        type(QStringLiteral("river"));
        fx.m->searchPanel()->stopSearchDelay();
        controls::tick(fx.m, "searchReadAhead");
        QVERIFY(!fx.m->datPrimaryRS->hasPrepared());
        type(QStringLiteral("river"));
        controls::tick(fx.m, "searchReadAhead");
        QVERIFY(fx.m->datPrimaryRS->hasPrepared());
        fx.m->searchPanel()->stopSearchDelay();
        QVERIFY(!fx.m->datPrimaryRS->hasPrepared());
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 91 ) - All -"));
    }
};

QTEST_MAIN(TstSearchAhead)
#include "tst_searchahead.moc"
