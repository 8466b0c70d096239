// The service plan on the main window: Add to Plan, the plan-number cell,
// Remove from Plan, Show Plan, Clear Plan, and saving and loading plan
// files, on a fixture database with songs, a passage, a presentation and a
// default plan item.
#include "bible/biblestate.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/listprobe.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

class TstPlanWindow : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QString m_lastSaveChoice;
    QString m_saveTo;
    QString m_loadFrom;
    int m_dialogs = 0;

    QString file(const QString &name) const { return fx.folder.filePath(name); }
    QStringList titles() const { return listprobe::titles(fx.m); }
    // The plan's titles in plan order, from the table.
    QStringList plan() const
    {
        jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select C.Title, P.PlanNumber from Plan P left join Chorus C on C.Ref=P.Ref "
                           "order by P.PlanNumber, P.PlanID"),
            {}, jet::Database::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('=') + rs.value(1).toString();
        return out;
    }
    void setPlan(const QStringList &titles, const QString &name = QStringLiteral("Test"))
    {
        gDb->execute(QStringLiteral("Delete from Plan"));
        for (int i = 0; i < titles.size(); ++i)
            gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber, PlanName) "
                                        "Select Ref, ?, ? from Chorus where Title=?"),
                         {i + 1, name, titles.at(i)});
    }
    QString entries() const
    {
        jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select Ref, Title, Sequence, Font, FontSize, picturefile, ForeColor, BibleRef, "
                           "BibleEndRef, PowerPointFile, View from Chorus order by Ref"),
            {}, jet::Database::Snapshot);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << jet::displayText(rs.value(i));
            rows << f.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static bool writeAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    int refOf(const QString &title) const
    {
        return gDb->scalar(QStringLiteral("Select Ref from Chorus where Title=?"), {title}).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        QImage pic(8, 8, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(file(QStringLiteral("Pictures/Favourites/Cross.jpg"))));
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Amazing Grace"), QString(),
                              {{"Verse1", "Amazing grace"}, {"Sequence", "1C2C"}, {"Font", "Arial"},
                               {"FontSize", 40}, {"ForeColor", 255}, {"picturefile", "Favourites\\Cross.jpg"}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("How Great"), QString(),
                              {{"Verse1", "O Lord"}, {"Chorus", "Then sings"}, {"Sequence", "1C"}, {"Font", "Arial"},
                               {"FontSize", 36}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("John 3 verse 16 - 18"), QString(),
                              {{"BibleRef", 1203}, {"BibleEndRef", 1205}, {"Sequence", "1"}, {"Font", "Times"},
                               {"FontSize", 30}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Easter Talk"), QString(),
                              {{"PowerPointFile", "Easter,Talk.ppt"}, {"Font", "Arial"}, {"FontSize", 40}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("#Welcome"), QString(), {{"Verse1", "Welcome"}, {"Sequence", "1"}}) > 0);
        QVERIFY(fixtures::exec(fx.dbPath(), QStringLiteral("Insert into Views (View, Picture, Height, Width, Top, "
                                                           "\"Left\", Justify, Font) Values (1, '', 80, 80, 10, 10, "
                                                           "1, 0)")));
        QVERIFY(fixtures::exec(fx.dbPath(), QStringLiteral("Insert into Views (View, Picture, Height, Width, Top, "
                                                           "\"Left\", Justify, Font) Values (3, "
                                                           "'Favourites\\Cross.jpg', 50, 50, 10, 10, 1, 0)")));

        QVERIFY(fx.bringUp());
        PlanPanel::choosePlanFileToSave = [this](const QString &, const QString &preset) {
            ++m_dialogs;
            m_lastSaveChoice = preset;
            return m_saveTo;
        };
        PlanPanel::choosePlanFileToLoad = [this](const QString &) {
            ++m_dialogs;
            return m_loadFrom;
        };
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        m_dialogs = 0;
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Include in Service Plan0"), QStringLiteral("False"));
        settingsState().defaultPlanRefs = {0};
        gDb->execute(QStringLiteral("Delete from Plan"));
        fx.m->planPanel()->setPlanLabel(QStringLiteral(" "));
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void showPlanEmpty()
    {
        fx.m->planPanel()->cmdPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"No Planned Service!\r\n\r\nTo add to Plan:\r\n"
                                             "Right Click on an item then select \"Add to Plan.\""});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral(" "));
        QVERIFY(!planState().planMode);
        QVERIFY(fx.m->entryListPanel()->listCaption().endsWith(QStringLiteral(" - All -")));
    }

    void showPlanListsEachRow()
    {
        setPlan({"How Great", "Amazing Grace", "How Great"});
        fx.m->findChild<QAction *>(QStringLiteral("mnuViewSongPlan"))->trigger();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QVERIFY(planState().planMode && planState().planListed);
        QCOMPARE(titles(), (QStringList{"How Great", "Amazing Grace", "How Great"}));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 3 ) - Service Plan -"));
    }

    // Add to Plan on an empty plan puts the ticked default item first; the
    // plan-number cell moves an item; Remove from Plan takes one out.
    void addMoveRemove()
    {
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Include in Service Plan0"), QStringLiteral("True"));
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Amazing Grace")));
        fx.m->planPanel()->popAddToPlan_Click();
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nNot named"));
        QCOMPARE(plan(), (QStringList{"#Welcome=1", "Amazing Grace=2"}));
        QVERIFY(planState().planMode);
        QCOMPARE(titles(), (QStringList{"#Welcome", "Amazing Grace"}));

        // Added again while the plan is listed: a second row at the end.
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Amazing Grace")));
        fx.m->planPanel()->popAddToPlan_Click();
        QCOMPARE(plan(), (QStringList{"#Welcome=1", "Amazing Grace=2", "Amazing Grace=3"}));
        QCOMPARE(titles(), (QStringList{"#Welcome", "Amazing Grace", "Amazing Grace"}));

        // The operator types 1 into the last row's plan-number cell.
        const QModelIndex cell = fx.m->entryListPanel()->model()->index(2, EntryList::ColOrder);
        fx.m->entryListPanel()->grid()->setCurrentIndex(cell);
        fx.m->entryListPanel()->grid()->edit(cell);
        auto *editor = fx.m->entryListPanel()->grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("3"));
        QTest::keyClicks(editor, QStringLiteral("1x"));
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text once the key has been handled.
        QCoreApplication::processEvents();
        QVERIFY(planpanel::timer2(fx.m)->isActive());
        QCOMPARE(planpanel::timer2(fx.m)->interval(), 200);
        QVERIFY(planpanel::timer2(fx.m)->isSingleShot());
        fx.m->planPanel()->Timer2_Timer();
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "#Welcome=2", "Amazing Grace=3"}));
        QCOMPARE(fx.m->datPrimaryRS->recordset().value(QStringLiteral("PlanNumber")).toInt(), 1);
        // The number cell is closed to edits again.
        int refused = 0;
        fx.m->entryListPanel()->TDBGrid1_OnEditRequest(EntryList::ColOrder, QVariant(), refused);
        QCOMPARE(refused, 1);

        // Remove from Plan on the middle row.
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("#Welcome")));
        fx.m->planPanel()->popRemoveFromPlan_Click();
        QCOMPARE(plan().size(), 3); // written by the renumbering only
        fx.m->planPanel()->Timer2_Timer();
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "Amazing Grace=2"}));

        // Removing every item leaves the default item.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(fx.m->datPrimaryRS->recordset().hasCurrent());
            fx.m->planPanel()->popRemoveFromPlan_Click();
            fx.m->planPanel()->Timer2_Timer();
        }
        QCOMPARE(plan(), QStringList{"#Welcome=1"});

        // Remove from Plan on an entry that is not planned does nothing.
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("How Great")));
        fx.m->planPanel()->popRemoveFromPlan_Click();
        QVERIFY(!planpanel::timer2(fx.m)->isActive());
    }

    void clearPlan()
    {
        fx.m->planPanel()->cmdClearPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"No Plan to clear!"});

        setPlan({"How Great"});
        fx.m->planPanel()->cmdPlan_Click();
        fx.boxes->boxes.clear();
        fx.boxes->queueAnswer(MsgResult::No);
        fx.m->planPanel()->cmdClearPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"Are you sure you want to CLEAR ALL the planned items?"});
        QCOMPARE(fx.boxes->boxes.first().defaultButton, 2);
        QCOMPARE(plan(), QStringList{"How Great=1"});

        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.m->planPanel()->cmdClearPlan_Click();
        QCOMPARE(plan(), QStringList());
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral(" "));
        QVERIFY(!planState().planMode && !planState().planListed);
        QCOMPARE(titles().size(), 5);
    }

    // Saved, changed, loaded back: the plan and the entries' looks return,
    // and saving again gives the same bytes.
    void saveLoadRoundTrip()
    {
        gDb->execute(QStringLiteral("Update Chorus set picturefile=? where Title='Amazing Grace'"),
                     {QStringLiteral("Favourites\\Cross.jpg")});
        setPlan({"Amazing Grace", "John 3 verse 16 - 18", "Easter Talk", "How Great", "Amazing Grace"}, "Not named");
        fx.m->planPanel()->setPlanLabel(QStringLiteral("Service Plan:\r\nNot named"));
        const QString before = entries();
        m_saveTo = file(QStringLiteral("Morning"));
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(m_lastSaveChoice, QString()); // "Not named" presets no name
        const QByteArray saved = readAll(file(QStringLiteral("Morning.pln")));
        const int amazing = refOf(QStringLiteral("Amazing Grace"));
        const QByteArray first = QByteArray::number(amazing) + ",1C2C,Arial,40,Favourites\\Cross.jpg,255,0,0,\r\n";
        QVERIFY2(saved.startsWith(first), saved.constData());
        QVERIFY(saved.contains(",Easter,Talk.ppt\r\n"));
        QVERIFY(saved.contains(",1203,1205,\r\n"));
        QCOMPARE(saved.count("\r\n"), 5);
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nMorning"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Plan where PlanName='Morning'")).toInt(), 5);
        QCOMPARE(QDir::fromNativeSeparators(GetSetting(QStringLiteral("Path"), QStringLiteral("Song Plan"))),
                 fx.folder.path());

        // The looks change and the plan goes.
        gDb->execute(QStringLiteral("Update Chorus set Font='Courier', FontSize=20, Sequence='1', ForeColor=9, "
                                    "picturefile='', View=1"));
        gDb->execute(QStringLiteral("Delete from Plan"));
        fx.m->planPanel()->setPlanLabel(QStringLiteral(" "));

        m_loadFrom = file(QStringLiteral("Morning.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        // Sequences differ from the stored ones, but without a missing entry
        // nothing is said.
        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "John 3 verse 16 - 18=2", "Easter Talk=3", "How Great=4",
                                      "Amazing Grace=5"}));
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nMorning"));
        QVERIFY(planState().planMode);
        QCOMPARE(titles().size(), 5);
        // Every planned entry looks as it did; the picture gives its view.
        const QString after = entries();
        QVERIFY(after.contains(QStringLiteral("|Amazing Grace|1C2C|Arial|40|Favourites\\Cross.jpg|255|0|0||3")));
        // #Welcome is not in the plan and keeps the changed look.
        QVERIFY(after.contains(QStringLiteral("|#Welcome|1|Courier|20||9|0|0||1")));
        Q_UNUSED(before);

        m_saveTo = file(QStringLiteral("Again.pln"));
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        QCOMPARE(m_lastSaveChoice, QDir::cleanPath(fx.folder.filePath(QStringLiteral("Morning.pln"))));
        QCOMPARE(readAll(file(QStringLiteral("Again.pln"))), saved);
    }

    // Answering No to the overwrite question leaves the file and the name.
    void overwriteNo()
    {
        setPlan({"How Great"}, "Old");
        fx.m->planPanel()->setPlanLabel(QStringLiteral("Service Plan:\r\nOld"));
        QVERIFY(writeAll(file(QStringLiteral("Kept.pln")), "old contents\r\n"));
        m_saveTo = file(QStringLiteral("Kept.pln"));
        fx.boxes->queueAnswer(MsgResult::No);
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"This Service Plan exists, - Do you want to OVERWRITE it?"});
        QCOMPARE(readAll(file(QStringLiteral("Kept.pln"))), QByteArray("old contents\r\n"));
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nOld"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select PlanName from Plan")).toString(), QStringLiteral("Old"));
    }

    // A file that cannot be written keeps the old one and the plan's name.
    void saveWriteFailure()
    {
        setPlan({"How Great"}, "Old");
        fx.m->planPanel()->setPlanLabel(QStringLiteral("Service Plan:\r\nOld"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Locked.pln"));
        QVERIFY(writeAll(path, "old contents\r\n"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes into read-only folders: a file-size limit
        // makes the write fail for everyone.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tiny = old;
        tiny.rlim_cur = 4;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
        m_saveTo = path;
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(fx.boxes->texts().size() == 2, qPrintable(fx.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(fx.boxes->texts().at(1).startsWith(QStringLiteral("The service plan could not be saved:")));
        QCOMPARE(readAll(path), QByteArray("old contents\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Locked.pln"});
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nOld"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select PlanName from Plan")).toString(), QStringLiteral("Old"));
    }

    // A comma in a font name would shift the fields: refused before asking
    // for a file.
    void saveRefusesComma()
    {
        gDb->execute(QStringLiteral("Update Chorus set Font='Arial, Bold' where Title='How Great'"));
        setPlan({"Amazing Grace", "How Great"});
        m_saveTo = file(QStringLiteral("Comma.pln"));
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        gDb->execute(QStringLiteral("Update Chorus set Font='Arial' where Title='How Great'"));
        QCOMPARE(fx.boxes->texts(), QStringList{"The service plan cannot be saved: item 2 (How Great) - its font name "
                                             "holds a comma."});
        QCOMPARE(m_dialogs, 0);
        QVERIFY(!QFile::exists(file(QStringLiteral("Comma.pln"))));
    }

    void saveEmptyPlan()
    {
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{"No Planned service!"});
        QCOMPARE(m_dialogs, 0);
    }

    void loadRefusesFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::newRow("capital extension") << "X.PLN" << QByteArray("1,1,Arial,40,,0,0,0,\r\n")
                                           << "Invalid Service Plan file";
        QTest::newRow("missing file") << "Gone.pln" << QByteArray() << "This Service Plan file doesn't exist";
        QTest::newRow("a line without a comma")
            << "Odd.pln" << QByteArray("1,1,Arial,40,,0,0,0,\r\nnot a plan\r\n")
            << "This is not a compatible service plan\r\n\r\nLine 2";
    }

    // A refused file changes nothing: the old plan and its name stay.
    void loadRefusesFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        setPlan({"How Great"}, "Old");
        fx.m->planPanel()->setPlanLabel(QStringLiteral("Service Plan:\r\nOld"));
        if (!contents.isEmpty())
            QVERIFY(writeAll(file(name), contents));
        const QString before = entries();
        m_loadFrom = file(name);
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{message});
        QCOMPARE(plan(), QStringList{"How Great=1"});
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nOld"));
        QCOMPARE(entries(), before);
    }

    // Apostrophes, a crafted SQL field, a line with too few commas, sizes of
    // 0 and 121, a picture key leaving the folder, a key onto an entry of
    // another kind: what is valid loads, the rest is left out and reported,
    // nothing else changes.
    void hostileFile()
    {
        setPlan({"How Great"}, "Old");
        const int amazing = refOf(QStringLiteral("Amazing Grace"));
        const int how = refOf(QStringLiteral("How Great"));
        const int john = refOf(QStringLiteral("John 3 verse 16 - 18"));
        const int talk = refOf(QStringLiteral("Easter Talk"));
        const int welcome = refOf(QStringLiteral("#Welcome"));
        const QByteArray n = QByteArray::number(amazing);
        QByteArray data;
        data += n + ",1C,O'Brien Sans,121,,255,0,0,\r\n";                              // 1 loads, size 50
        data += "999,1,Arial,40,,0,0,0,x' or Ref>0 or 'a'='b\r\n";                    // 2 presentation missing
        data += QByteArray::number(how) + ",1,Arial,40\r\n";                           // 3 too few commas
        data += QByteArray::number(how) + ",1,Arial,0,,0,0,0,\r\n";                    // 4 size 0
        data += QByteArray::number(welcome) + ",1,Arial,40,..\\Secret.jpg,0,0,0,\r\n"; // 5 picture key
        data += QByteArray::number(talk) + ",1,Arial,40,,0,0,0,\r\n";                  // 6 key onto a presentation
        data += QByteArray::number(john) + ",1,Arial,40,,0,0,0,\r\n";                  // 7 key onto a passage
        data += QByteArray::number(how) + "; Delete from Chorus,1,Arial,40,,0,0,0,\r\n"; // 8 key not a number
        data += QByteArray::number(talk) + ",1,Arial,28,,0,0,0,Easter,Talk.ppt\r\n";   // 9 loads
        data += QByteArray::number(how) + QByteArray(",1,Ari\0al,40,,0,0,0,\r\n", 22);  // 10 NUL in the font
        data += "\r\n";                                                               // a blank last line
        QVERIFY(writeAll(file(QStringLiteral("St Mary's.pln")), data));
        const QString before = entries();
        m_loadFrom = file(QStringLiteral("St Mary's.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();

        QCOMPARE(fx.boxes->texts(), (QStringList{"PowerPoint file needs to be added locally!",
                                              "Cannot locate song(s)/liturgy referenced in the service plan.\r\n"
                                              "Suggest you synchronize databases by using\r\n"
                                              "'Backup Database' and 'Update Database' facilities!",
                                              "Because of this action some 'sequences' may need correction in the "
                                              "loaded plan.",
                                              "These lines of the service plan file were not loaded:\r\n"
                                              "Line 3: too few fields\r\n"
                                              "Line 4: the font size is out of range\r\n"
                                              "Line 5: the picture name is not valid\r\n"
                                              "Line 8: the entry key is not a whole number\r\n"
                                              "Line 10: a name holds a control character"}));
        // Loaded with their line numbers; the renumbering then closes the gaps.
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "Easter Talk=9"}));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Plan where PlanName=?"), {"St Mary's"}).toInt(), 2);
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nSt Mary's"));
        QVERIFY(planpanel::timer2(fx.m)->isActive());
        fx.m->planPanel()->Timer2_Timer();
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "Easter Talk=2"}));

        // Only the two loaded entries changed.
        QStringList b = before.split(QLatin1Char('\n'));
        QStringList a = entries().split(QLatin1Char('\n'));
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            const int ref = a.at(i).section(QLatin1Char('|'), 0, 0).toInt();
            if (ref == amazing)
                QCOMPARE(a.at(i), QStringLiteral("%1|Amazing Grace|1C|O'Brien Sans|50||255|0|0||1").arg(amazing));
            else if (ref == talk)
                QCOMPARE(a.at(i), QStringLiteral("%1|Easter Talk|1|Arial|28||0|0|0|Easter,Talk.ppt|1").arg(talk));
            else
                QCOMPARE(a.at(i), b.at(i));
        }
    }

    // A plan written by another editor: blank lines at the end, LF or
    // doubled CR endings; it loads whole, without a word.
    void loadsWhateverTheLineEndings_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("blank last line") << QByteArray("\r\n") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("blank lines with blanks") << QByteArray("\r\n") << QByteArray(" \r\n\r\n\t\r\n") << QByteArray();
        QTest::newRow("LF") << QByteArray("\n") << QByteArray("\n") << QByteArray();
        QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QByteArray() << QByteArray();
        QTest::newRow("no last ending") << QByteArray("\r\n") << QByteArray("<cut>") << QByteArray();
        // Saved as UTF-8 by an editor: its byte-order mark comes first.
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\r\n") << QByteArray() << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("byte-order mark, LF") << QByteArray("\n") << QByteArray("\n") << QByteArray("\xEF\xBB\xBF");
    }
    void loadsWhateverTheLineEndings()
    {
        QFETCH(QByteArray, ending);
        QFETCH(QByteArray, tail);
        QFETCH(QByteArray, head);
        setPlan({"How Great"}, "Old");
        QByteArray data = head + QByteArray::number(refOf(QStringLiteral("Amazing Grace"))) + ",1,Arial,40,,0,0,0," + ending
                        + QByteArray::number(refOf(QStringLiteral("How Great"))) + ",1,Arial,40,,0,0,0," + ending;
        if (tail == "<cut>")
            data.chop(ending.size());
        else
            data += tail;
        QVERIFY(writeAll(file(QStringLiteral("Endings.pln")), data));
        planpanel::timer2(fx.m)->stop();
        m_loadFrom = file(QStringLiteral("Endings.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(plan(), (QStringList{"Amazing Grace=1", "How Great=2"}));
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nEndings"));
        QVERIFY(!planpanel::timer2(fx.m)->isActive());
    }

    // A line of a song that names a verse range stores none.
    void songLineStoresNoVerseRange()
    {
        const int how = refOf(QStringLiteral("How Great"));
        QVERIFY(writeAll(file(QStringLiteral("Range.pln")), QByteArray::number(how) + ",1C,Arial,40,,0,0,0,\r\n"));
        gDb->execute(QStringLiteral("Update Chorus set BibleRef=0, BibleEndRef=0 where Ref=?"), {how});
        m_loadFrom = file(QStringLiteral("Range.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(plan(), QStringList{"How Great=1"});
        QCOMPARE(gDb->scalar(QStringLiteral("Select BibleRef from Chorus where Ref=?"), {how}).toInt(), 0);
    }

    void emptyFileGivesEmptyPlan()
    {
        setPlan({"How Great"}, "Old");
        QVERIFY(writeAll(file(QStringLiteral("Empty.pln")), QByteArray()));
        m_loadFrom = file(QStringLiteral("Empty.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(plan(), QStringList());
        QVERIFY(planState().planMode);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 0 ) - Service Plan -"));
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nEmpty"));
    }

    // A passage the database lacks without a Bible loaded is reported and
    // left out.
    void passageWithoutBible()
    {
        QVERIFY(!bibleState().loaded);
        QVERIFY(writeAll(file(QStringLiteral("Psalm.pln")), "500,1,Arial,40,,0,77,79,\r\n"));
        m_loadFrom = file(QStringLiteral("Psalm.pln"));
        fx.m->planPanel()->mnuLoadSongPlan_Click();
        // Nothing loaded: the closing Show Plan finds the plan empty.
        QCOMPARE(fx.boxes->texts(), (QStringList{"Bible not loaded!", "No Planned Service!\r\n\r\nTo add to Plan:\r\n"
                                                                 "Right Click on an item then select \"Add to Plan.\""}));
        QCOMPARE(plan(), QStringList());
        QVERIFY(!planState().planMode);
    }
};

QTEST_MAIN(TstPlanWindow)
#include "tst_planwindow.moc"
