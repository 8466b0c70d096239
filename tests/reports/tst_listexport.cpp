// The list export: the query made from the main list's record source, the
// rich-text list file for the chosen fields and order, and the choice of
// the file.
#include "common/fixtures.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/rtf.h"
#include "platform/settingsstore.h"
#include "reports/listexport.h"
#include "reports/rtflistfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using Kinds = QList<int>;
Q_DECLARE_METATYPE(Kinds)

class TstListExport : public QObject
{
    Q_OBJECT

    static ListExport::Choice including(const Kinds &kinds)
    {
        ListExport::Choice c;
        c.include.fill(false);
        for (int k : kinds)
            c.include[k] = true;
        return c;
    }

private slots:
    void queryFromTheList_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<QString>("expected");
        using namespace ListExport;
        const QString songsOnly = "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref "
                                  "where c.liturgy=0 and c.BibleRef=0 order by C.TitleX";
        const QString head = "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref";
        QTest::newRow("songs on the songs list")
            << songsOnly << Kinds{Songs}
            << head + " WHERE ((BibleRef=0 and PowerPointFile is null and Liturgy = 0)"
                      " and (Category<>'Notice' or Category is null)) and (c.liturgy=0 and c.BibleRef=0)"
                      " order by Title Asc";
        QTest::newRow("notices only") << songsOnly << Kinds{Notices}
                                      << head + " WHERE (Category='Notice') and (c.liturgy=0 and c.BibleRef=0)"
                                                " order by Title Asc";
        QTest::newRow("Bible and songs, no notices")
            << songsOnly << Kinds{BibleReferences, Songs}
            << head + " WHERE (BibleRef<>0 or (BibleRef=0 and PowerPointFile is null and Liturgy = 0)"
                      " and (Category<>'Notice' or Category is null)) and (c.liturgy=0 and c.BibleRef=0)"
                      " order by Title Asc";
        QTest::newRow("every kind") << songsOnly << Kinds{BibleReferences, PowerPointReferences, LiturgicalReferences, Songs, Notices}
            << head + " WHERE (BibleRef<>0 or PowerPointFile is not null or Liturgy = -1"
                      " or (BibleRef=0 and PowerPointFile is null and Liturgy = 0) or Category='Notice')"
                      " and (c.liturgy=0 and c.BibleRef=0) order by Title Asc";
        QTest::newRow("no where and no order by")
            << "Select * from Chorus" << Kinds{PowerPointReferences}
            << "Select * from Chorus WHERE (PowerPointFile is not null and (Category<>'Notice' or Category is null))"
               " order by Title Asc";
        QTest::newRow("the single song of the usage report")
            << "Select * from Chorus where ref =12" << Kinds{Songs}
            << "Select * from Chorus WHERE ((BibleRef=0 and PowerPointFile is null and Liturgy = 0)"
               " and (Category<>'Notice' or Category is null)) and (ref =12) order by Title Asc";
        QTest::newRow("a condition with or stays whole")
            << "SELECT C.*, P.PlanNumber FROM chorus AS C LEFT JOIN Plan AS P ON P.Ref = C.ref WHERE C.ref in (1) "
               "or C.ref in (2) order by P.PlanNumber"
            << Kinds{Songs}
            << "SELECT C.*, P.PlanNumber FROM chorus AS C LEFT JOIN Plan AS P ON P.Ref = C.ref"
               " WHERE ((BibleRef=0 and PowerPointFile is null and Liturgy = 0)"
               " and (Category<>'Notice' or Category is null)) and (C.ref in (1) or C.ref in (2)) order by Title Asc";
    }
    void queryFromTheList()
    {
        QFETCH(QString, source);
        QFETCH(Kinds, kinds);
        QFETCH(QString, expected);
        QCOMPARE(ListExport::query(source, including(kinds)), expected);
    }

    void orderAndDirection()
    {
        ListExport::Choice c;
        c.order = 8;
        c.ascending = false;
        QVERIFY(ListExport::query("Select * from Chorus order by Title", c).endsWith(" order by PlanNumber Desc"));
        c.order = 1;
        c.ascending = true;
        QVERIFY(ListExport::query("Select * from Chorus", c).endsWith(" order by Author Asc"));
    }

    void kindsSelectTheRightEntries()
    {
        fixtures::TempDatabase db;
        db.addEntry("Song", "A");
        db.addEntry("Psalm 23", "", {{"BibleRef", 5}});
        db.addEntry("Show", "", {{"PowerPointFile", "s.ppt"}});
        db.addEntry("Creed", "", {{"Liturgy", -1}});
        db.addEntry("Coffee", "", {{"Category", "Notice"}});
        db.addEntry("Praise song", "B", {{"Category", "Praise"}});
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        auto titles = [&](const Kinds &kinds) {
            jet::Recordset rs = open->openRecordset(
                ListExport::query("Select C.*, P.PlanNumber from Chorus C left join Plan P on P.Ref=C.Ref order by C.TitleX",
                                  including(kinds)),
                {}, jet::Database::Snapshot);
            QStringList t;
            for (int i = 0; i < rs.recordCount(); ++i)
                t << rs.valueAt(i, rs.fieldIndex("Title")).toString();
            return t;
        };
        using namespace ListExport;
        QCOMPARE(titles({Songs}), (QStringList{"Praise song", "Song"}));
        QCOMPARE(titles({Notices}), QStringList{"Coffee"});
        QCOMPARE(titles({BibleReferences, LiturgicalReferences}), (QStringList{"Creed", "Psalm 23"}));
        QCOMPARE(titles({PowerPointReferences, Notices}), (QStringList{"Coffee", "Show"}));
        jet::Workspace::defaultWorkspace().close();
    }

    void tabStops_data()
    {
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QVector<int>>("stops");
        QTest::newRow("default") << QList<bool>{true, true, false, false, false, true, false, false}
                                 << QVector<int>{3000, 5400, 11400};
        QTest::newRow("all eight") << QList<bool>(8, true)
                                   << QVector<int>{25 * 120, 45 * 120, 49 * 120, 59 * 120, 71 * 120, 121 * 120,
                                                   151 * 120, 161 * 120};
        QTest::newRow("key alone") << QList<bool>{false, false, true, false, false, false, false, false}
                                   << QVector<int>{480};
    }
    void tabStops()
    {
        QFETCH(QList<bool>, ticked);
        QFETCH(QVector<int>, stops);
        ListExport::Choice c;
        for (int i = 0; i < 8; ++i)
            c.fields[i] = ticked.at(i);
        QCOMPARE(ListExport::tabStops(c), stops);
    }

    void documentForChosenFieldsAndOrder()
    {
        fixtures::TempDatabase db;
        db.addEntry("Zion", "Watts", {{"Copyright", "Public {domain}"}, {"Key", "D"}});
        db.addEntry("Abide", "", {{"Copyright", "Caf\u00e9 \\ Co"}, {"Key", "Eb"}});
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        ListExport::Choice c;
        c.fields = {true, true, true, false, false, true, false, false}; // Title, Author, Key, Copyright
        c.order = 2;                                                     // by Key
        c.ascending = false;
        jet::Recordset rows =
            open->openRecordset(ListExport::query("Select * from Chorus", c), {}, jet::Database::Snapshot);
        const QByteArray rtf = ListExport::document(rows, c);

        // The control words of the format: Arial as font 0, 6 points, the
        // stops, the underlined heading, tabs and paragraph ends.
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("{\\f0\\fnil Arial;}"));
        QVERIFY(rtf.contains("\\tx3000\\tx5400\\tx5880\\tx11880"));
        QVERIFY(rtf.contains("\\fs12\\ul Title\\tab Author\\tab Key\\tab Copyright\\tab \\par"));
        // By key, descending: Eb before D. An empty value keeps its tab;
        // escapes in code page 1252.
        QVERIFY(rtf.contains("\\ulnone Abide\\tab \\tab Eb\\tab Caf\\'e9 \\\\ Co\\tab \\par"));
        QVERIFY(rtf.contains(" Zion\\tab Watts\\tab D\\tab Public \\{domain\\}\\tab \\par"));
        QVERIFY(rtf.indexOf("Abide") < rtf.indexOf("Zion"));
        // Read back, the document holds the heading and the two lines.
        QTextDocument doc;
        QVERIFY(Rtf::read(rtf, doc));
        QCOMPARE(doc.toPlainText().split('\n').mid(0, 3),
                 (QStringList{"Title\tAuthor\tKey\tCopyright\t", "Abide\t\tEb\tCaf\u00e9 \\ Co\t",
                              "Zion\tWatts\tD\tPublic {domain}\t"}));
        jet::Workspace::defaultWorkspace().close();
    }

    void fileChoiceComesAgainUntilRtf()
    {
        fixtures::TempSettings settings;
        QTemporaryDir dir;
        QStringList folders;
        QStringList answers{dir.filePath("list"), dir.filePath("list.txt"), dir.filePath("List.RTF")};
        RtfListFile::chooseName = [&](const QString &folder) {
            folders << folder;
            QString a = answers.takeFirst();
            return QFileInfo(a).suffix().isEmpty() ? a + ".txt" : a;
        };
        MsgBoxRecorder rec;
        QCOMPARE(RtfListFile::chooseFile(nullptr), dir.filePath("List.RTF"));
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders.at(1), dir.path()); // the folder of the last choice
        QCOMPARE(SettingsStore::readText("Path", "List Path", QString()), dir.path());
        QVERIFY(rec.boxes.isEmpty());

        // An existing file: No keeps it and gives no name.
        QFile f(dir.filePath("old.rtf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        answers = {dir.filePath("old.rtf"), dir.filePath("old.rtf")};
        rec.queueAnswer(MsgResult::No);
        QCOMPARE(RtfListFile::chooseFile(nullptr), QString());
        QCOMPARE(rec.boxes.last().text, QStringLiteral("This file already exists, do you want to OVERWRITE it?"));
        QCOMPARE(rec.boxes.last().defaultButton, 2);
        rec.queueAnswer(MsgResult::Yes);
        QCOMPARE(RtfListFile::chooseFile(nullptr), dir.filePath("old.rtf"));
        // Cancel gives no name.
        RtfListFile::chooseName = [](const QString &) { return QString(); };
        QCOMPARE(RtfListFile::chooseFile(nullptr), QString());
        RtfListFile::chooseName = nullptr;
    }
};

QTEST_MAIN(TstListExport)
#include "tst_listexport.moc"
