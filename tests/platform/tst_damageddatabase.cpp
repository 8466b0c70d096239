// An entry database cut short while the program has it open (another
// program, a failing disk): every list read the engine refuses as damaged
// gives the "may be corrupt" message, the list keeps the rows and caption
// it had instead of passing a part of its rows, or rows that do not match,
// off as the list asked for, and nothing more is written to the file.
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "platform/datacontrol.h"
#include "platform/dbworkspace.h"
#include "platform/jeterrors.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kEntries = 20000;

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

} // namespace

class TstDamagedDatabase : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    QByteArray cut;

    QString corruptText() const
    {
        return jet::describe(jet::ErrorNumber::CorruptDatabase, fx.dbPath());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        // Songs with a verse of a kilobyte each: the file is far larger
        // than what the list reads to open.
        QVERIFY(fixtures::exec(
            fx.dbPath(),
            QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                           "insert into Chorus (Title, TitleX, Verse1, Sequence) "
                           "select printf('Song %05d', x), printf('Song %05d', x), "
                           "printf('Verse of song %d ', x) || hex(randomblob(500)), '1' from c")
                .arg(kEntries)));
        QVERIFY(fx.bringUp());
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void truncatedUnderTheList()
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        QCOMPARE(fx.boxes->texts(), QStringList());

        // Another program cuts the file to a third.
        QFile file(fx.dbPath());
        const qint64 size = file.size();
        QVERIFY(file.resize(size / 3));
        cut = fileHash(fx.dbPath());
    }

    // Searches and the lists, as the operator would go on: each read the
    // file refuses says so, and the list keeps the rows it had under the
    // caption that names them; it passes no part of the rows, nor rows
    // that do not match, off as the list asked for.
    void everyListReadSaysSo_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("told");
        QTest::newRow("search on a verse") << "Verse of song 19" << "" << true;
        QTest::newRow("search on a word") << "grace" << "" << true;
        // The whole list read before the damage is still held, and Show
        // All shows it as it is.
        QTest::newRow("Show All") << "" << "Show All" << false;
        QTest::newRow("search again") << "Verse of song 7" << "" << true;
        QTest::newRow("Favourites") << "" << "Favourites" << true;
        QTest::newRow("Show All again") << "" << "Show All" << false;
    }
    void everyListReadSaysSo()
    {
        QFETCH(QString, search);
        QFETCH(QString, button);
        QFETCH(bool, told);
        QVERIFY(!cut.isEmpty());
        fx.boxes->boxes.clear();
        const QString caption = fx.m->entryListPanel()->listCaption();
        QVERIFY2(caption.contains(QStringLiteral("( %1 )").arg(kEntries)), qPrintable(caption));
        if (!search.isEmpty()) {
            controls::control<QLineEdit>(fx.m, "txtSearch")->setText(search);
            controls::tick(fx.m, "Timer1");
        } else if (button == QStringLiteral("Show All")) {
            fx.m->entryListPanel()->cmdShowAll_Click();
        } else {
            fx.m->entryListPanel()->cmdSongBook_Click();
        }
        QCoreApplication::processEvents();
        QCOMPARE(fx.boxes->texts(), told ? QStringList{corruptText()} : QStringList());
        QVERIFY(jet::isDamaged(gDb->handle()));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        QVERIFY_THROWS_EXCEPTION(jet::Error, gDb->openRecordset(QStringLiteral("Select * from Chorus")));
    }

    // Nothing more is written to the file.
    void nothingMoreWritten()
    {
        QVERIFY(!cut.isEmpty());
        QVERIFY_THROWS_EXCEPTION(jet::Error, gDb->execute(QStringLiteral("Update Chorus set Mod = -1")));
        QVERIFY_THROWS_EXCEPTION(jet::Error,
                                 gDb->execute(QStringLiteral("Insert into Categories (Category) values ('New')")));
        QCOMPARE(fileHash(fx.dbPath()), cut);
    }
};

QTEST_MAIN(TstDamagedDatabase)
#include "tst_damageddatabase.moc"
