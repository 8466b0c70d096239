// An entry database cut short while the program has it open (another
// program, a failing disk): the first read the engine refuses as damaged
// gives the "may be corrupt" message once, the list does not pass a part of
// its rows off as the whole list, and nothing more is written to the file.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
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
        fx.m->cmdShowAll_Click();
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        QCOMPARE(fx.boxes->texts(), QStringList());

        // Another program cuts the file to a third.
        QFile file(fx.dbPath());
        const qint64 size = file.size();
        QVERIFY(file.resize(size / 3));
        const QByteArray cut = fileHash(fx.dbPath());

        // Searches and the whole list, as the operator would go on.
        for (const char *text : {"Verse of song 19", "grace", ""}) {
            fx.m->txtSearch->setText(QString::fromLatin1(text));
            fx.m->Timer1_Timer();
            QCoreApplication::processEvents();
        }
        fx.m->cmdShowAll_Click();
        QCoreApplication::processEvents();
        QCOMPARE(fx.boxes->texts(), QStringList{corruptText()});
        QVERIFY(jet::isDamaged(gDb->handle()));
        // The list passes no part of the rows off as the whole list: it
        // keeps the whole list it had.
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        QVERIFY_THROWS_EXCEPTION(jet::Error, gDb->openRecordset(QStringLiteral("Select * from Chorus")));

        // Nothing more is written to the file.
        fx.m->cmdShowAll_Click();
        QCoreApplication::processEvents();
        QVERIFY_THROWS_EXCEPTION(jet::Error, gDb->execute(QStringLiteral("Update Chorus set Mod = -1")));
        QVERIFY_THROWS_EXCEPTION(jet::Error,
                                 gDb->execute(QStringLiteral("Insert into Categories (Category) values ('New')")));
        QCOMPARE(fileHash(fx.dbPath()), cut);
        QCOMPARE(fx.boxes->texts(), QStringList{corruptText()});
    }
};

QTEST_MAIN(TstDamagedDatabase)
#include "tst_damageddatabase.moc"
