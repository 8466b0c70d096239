// The data control: record source, refresh, bound controls, validation and
// saving on leaving a row, the list model.
#include "common/fixtures.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"

#include <QCheckBox>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "platform/dbtransaction.h"

#include <optional>

using namespace jet;

static const char *kAll =
    "Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref order by C.TitleX";

class TstDataControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDatabase> fx;
    std::shared_ptr<Database> db;
    std::unique_ptr<DataControl> dc;
    std::unique_ptr<QWidget> form;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtFontSize = nullptr;
    QTextEdit *txtVerse1 = nullptr;
    QLabel *lblPictureFile = nullptr;
    QLabel *lblTimings = nullptr;
    QCheckBox *chkOutline = nullptr;
    QList<QString> presented;

    QString stored(const char *column, int ref)
    {
        return db->scalar(QStringLiteral("Select \"%1\" from Chorus where Ref=?").arg(column), {ref}).toString();
    }

private slots:
    void init()
    {
        fx = std::make_unique<fixtures::TempDatabase>();
        QVERIFY(fx->isValid());
        fx->addEntry("Amazing Grace", "John Newton",
                     {{"Verse1", "Amazing grace! How sweet the sound\r\nThat saved a wretch like me!"},
                      {"picturefile", "Favourites\\sky.jpg"}, {"Outline", -1}, {"TimedSlides", -1}});
        fx->addEntry("Holy, Holy, Holy", "Reginald Heber", {{"FontSize", 36}});
        fx->addEntry("Rock of Ages", "Augustus Toplady");
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);

        form = std::make_unique<QWidget>();
        txtTitle = new QLineEdit(form.get());
        txtFontSize = new QLineEdit(form.get());
        txtVerse1 = new QTextEdit(form.get());
        lblPictureFile = new QLabel(form.get());
        lblTimings = new QLabel(form.get());
        chkOutline = new QCheckBox(form.get());

        dc = std::make_unique<DataControl>();
        dc->setDatabaseName(fx->path());
        dc->setRecordSource(kAll);
        dc->bind(txtTitle, "Title");
        dc->bind(txtFontSize, "fontsize");
        dc->bind(txtVerse1, "Verse1");
        dc->bind(lblPictureFile, "picturefile");
        dc->bind(lblTimings, "TimedSlides");
        dc->bind(chkOutline, "Outline");
        presented.clear();
        DataControl::setErrorPresenter([this](int, const QString &d) { presented << d; });
        dc->refresh();
    }
    void cleanup()
    {
        dc.reset();
        form.reset();
        db.reset();
        Workspace::defaultWorkspace().close();
        fx.reset();
    }

    void refreshFindsTheOpenDatabaseAndFillsTheControls()
    {
        QVERIFY(dc->database() == db);     // the exclusive file is shared, not opened twice
        Recordset &rs = dc->recordset();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(txtTitle->text(), QStringLiteral("Amazing Grace"));
        QCOMPARE(txtFontSize->text(), QStringLiteral("40"));
        QCOMPARE(txtVerse1->toPlainText(), QStringLiteral("Amazing grace! How sweet the sound\nThat saved a wretch like me!"));
        QCOMPARE(lblPictureFile->text(), QStringLiteral("Favourites\\sky.jpg"));
        QCOMPARE(lblTimings->text(), QStringLiteral("True"));
        QVERIFY(chkOutline->isChecked());
        for (QWidget *w : {static_cast<QWidget *>(txtTitle), static_cast<QWidget *>(txtVerse1),
                           static_cast<QWidget *>(lblPictureFile), static_cast<QWidget *>(chkOutline)})
            QVERIFY(!dc->dataChanged(w));
    }

    void controlsRefillOnEveryMove()
    {
        QSignalSpy changes(dc.get(), &DataControl::recordChange);
        Recordset &rs = dc->recordset();
        rs.moveNext();
        QCOMPARE(txtTitle->text(), QStringLiteral("Holy, Holy, Holy"));
        QCOMPARE(txtFontSize->text(), QStringLiteral("36"));
        QCOMPARE(txtVerse1->toPlainText(), QString());
        QCOMPARE(lblTimings->text(), QStringLiteral("False"));
        QVERIFY(!chkOutline->isChecked());
        rs.findFirst("C.Ref=?", {3});
        QCOMPARE(txtTitle->text(), QStringLiteral("Rock of Ages"));
        rs.moveNext();   // past the end: the boxes are emptied
        QVERIFY(rs.eof());
        QCOMPARE(txtTitle->text(), QString());
        QCOMPARE(changes.count(), 3);
        QVERIFY(!dc->anyDataChanged());
    }

    void changedFlags()
    {
        QVERIFY(!dc->dataChanged(txtTitle));
        txtTitle->setText("Amazing Grace!");      // by code counts too
        QVERIFY(dc->dataChanged(txtTitle));
        QVERIFY(!dc->dataChanged(txtFontSize));
        lblPictureFile->setText("");               // a label has no signal; its text tells
        QVERIFY(dc->dataChanged(lblPictureFile));
        dc->updateControls();                      // reload: flags clear, stored values back
        QVERIFY(!dc->anyDataChanged());
        QCOMPARE(txtTitle->text(), QStringLiteral("Amazing Grace"));
        dc->setDataChanged(txtTitle, true);
        QVERIFY(dc->dataChanged(txtTitle));
    }

    // Leaving a row whose boxes were changed stores them first.
    void saveOnLeave()
    {
        QList<bool> saveFlags;
        connect(dc.get(), &DataControl::validate, this, [&](int &, bool &save) { saveFlags << save; });
        txtFontSize->setText("44");
        txtVerse1->setPlainText("Line one\nLine two");
        lblPictureFile->setText("");
        chkOutline->setChecked(false);
        dc->recordset().moveNext();
        QCOMPARE(saveFlags, QList<bool>{true});
        QCOMPARE(stored("FontSize", 1), QStringLiteral("44"));
        QCOMPARE(stored("Verse1", 1), QStringLiteral("Line one\r\nLine two"));
        QVERIFY(db->scalar("Select picturefile from Chorus where Ref=1").toString().isEmpty());
        QCOMPARE(stored("Outline", 1), QStringLiteral("0"));
        QCOMPARE(stored("Title", 1), QStringLiteral("Amazing Grace"));   // unchanged boxes are not written

        // A move without changes validates with the save flag clear.
        dc->recordset().moveNext();
        QCOMPARE(saveFlags, (QList<bool>{true, false}));
        // Coming back shows what was stored.
        dc->recordset().moveFirst();
        QCOMPARE(txtFontSize->text(), QStringLiteral("44"));
        QCOMPARE(dc->recordset().value("FontSize").toInt(), 44);
    }

    // A field of megabytes is shown cut (a multi-line box lays out only the
    // start of it until it is used). An unchanged cut box is never written;
    // a changed one-line box is stored as it holds it, as any value longer
    // than its box is, and an operator's edit is never dropped.
    void valuesOfMegabytesAreShownCut()
    {
        const QString verse = QString("x\r\n").repeated(2 * 1024 * 1024);
        // A database made elsewhere knows nothing of our length checks.
        db->execute("PRAGMA ignore_check_constraints=1");
        db->execute("Update Chorus set Verse1=?, Title=? where Ref=2", {verse, QString(10 * 1024 * 1024, 'T')});
        db->execute("PRAGMA ignore_check_constraints=0");
        dc->refresh();
        dc->recordset().findFirst("C.Ref=?", {2});
        QCOMPARE(BoxText::text(txtVerse1), verse.left(DataControl::kShownTextMax).replace("\r\n", "\n"));
        QVERIFY(txtVerse1->toPlainText().size() < 5000);
        QCOMPARE(txtTitle->text().size(), DataControl::kShownTextMax);
        QVERIFY(dc->isCut(txtVerse1));
        QVERIFY(dc->isCut(txtTitle));
        QVERIFY(!dc->isCut(txtFontSize));
        txtTitle->setText("Typed");
        txtFontSize->setText("30");
        dc->recordset().findFirst("C.Ref=?", {3});
        QCOMPARE(db->scalar("Select Verse1 from Chorus where Ref=2").toString(), verse);
        QCOMPARE(stored("Title", 2), QStringLiteral("Typed"));
        QCOMPARE(stored("FontSize", 2), QStringLiteral("30"));
        dc->recordset().findFirst("C.Ref=?", {2});
        QVERIFY(!dc->isCut(txtTitle));
        QCOMPARE(txtTitle->text(), QStringLiteral("Typed"));
        // A short value again is whole and written as before.
        dc->recordset().findFirst("C.Ref=?", {1});
        QVERIFY(!dc->isCut(txtVerse1));
        QVERIFY(!dc->isCut(txtTitle));
        QVERIFY(BoxText::isWhole(txtVerse1));
    }

    // A changed multi-line box showing the start of a field of megabytes
    // stores the edited start followed by the stored rest: typed before
    // the box laid out all it shows, and again after a save that did not
    // fill the boxes anew, at the end of all it shows.
    void editOfACutTextKeepsTheRest_data()
    {
        QTest::addColumn<QString>("verse");
        QTest::addColumn<bool>("plainBox");
        QTest::newRow("line breaks, rich text box") << QString("x\r\n").repeated(1024 * 1024) << false;
        QTest::newRow("one line, plain text box") << QString(3 * 1024 * 1024, 'v') << true;
        // The cut falls between CR and LF: the box shows neither.
        QTest::newRow("CR LF at the cut")
            << QString(DataControl::kShownTextMax - 1, 'a') + "\r\n" + QString(100000, 'b') << true;
    }

    void editOfACutTextKeepsTheRest()
    {
        QFETCH(QString, verse);
        QFETCH(bool, plainBox);
        QWidget *box = txtVerse1;
        if (plainBox) {
            dc->unbind(txtVerse1);
            box = new QPlainTextEdit(form.get());
            dc->bind(box, "Verse1");
        }
        db->execute("Update Chorus set Verse1=? where Ref=2", {verse});
        dc->refresh();
        dc->recordset().findFirst("C.Ref=?", {2});
        QVERIFY(dc->isCut(box));
        QVERIFY(!BoxText::isWhole(box));
        const QString shown = BoxText::text(box);
        QVERIFY(verse.startsWith(QString(shown).replace("\n", "\r\n")));
        QVERIFY(!shown.endsWith('\r'));

        QTest::keyClicks(box, "Start ");
        QVERIFY(dc->dataChanged(box));
        dc->updateRecord();
        QString expected = "Start " + verse;
        QCOMPARE(db->scalar("Select Verse1 from Chorus where Ref=2").toString(), expected);

        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QVERIFY(BoxText::isWhole(box));
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, " end");
        dc->updateRecord();
        expected.insert(QString("Start " + shown).replace("\n", "\r\n").size(), " end");
        QCOMPARE(db->scalar("Select Verse1 from Chorus where Ref=2").toString(), expected);
        QVERIFY(presented.isEmpty());
    }

    void validateCanDiscardOrStay()
    {
        bool discard = true;
        bool stay = false;
        connect(dc.get(), &DataControl::validate, this, [&](int &action, bool &save) {
            if (stay)
                action = DataControl::ActionCancel;
            if (discard)
                save = false;
        });
        txtTitle->setText("Discarded");
        dc->recordset().moveNext();
        QCOMPARE(stored("Title", 1), QStringLiteral("Amazing Grace"));
        QCOMPARE(txtTitle->text(), QStringLiteral("Holy, Holy, Holy"));

        stay = true;
        txtTitle->setText("Kept in the box");
        dc->recordset().moveNext();
        QCOMPARE(dc->recordset().absolutePosition(), 1);
        QCOMPARE(txtTitle->text(), QStringLiteral("Kept in the box"));
        QVERIFY(dc->dataChanged(txtTitle));
    }

    // Changes to a row that has left its table cannot be stored anywhere:
    // the operator is told, and the move goes on rather than holding the
    // list on a row that no longer exists.
    void changesOfARowGoneFromItsTable()
    {
        QList<int> errors;
        connect(dc.get(), &DataControl::error, this, [&](int number, int &) { errors << number; });
        QCOMPARE(db->execute("Delete from Chorus where Ref=?", {1}), 1);
        txtTitle->setText("Amazing Grace!");
        dc->recordset().moveNext();
        QCOMPARE(errors, QList<int>{ErrorNumber::RecordDeleted});
        QCOMPARE(presented.size(), 1);
        QCOMPARE(dc->recordset().absolutePosition(), 1);
        QCOMPARE(txtTitle->text(), QStringLiteral("Holy, Holy, Holy"));
        QVERIFY(!dc->anyDataChanged());
        QCOMPARE(dc->recordset().editMode(), Recordset::EditNone);
        QCOMPARE(db->scalar("Select count(*) from Chorus where Title=?", {QStringLiteral("Amazing Grace!")}).toInt(), 0);
    }

    // A save that the database refuses reports the error and keeps the row.
    void failedSaveOnLeaveStays()
    {
        QList<int> errors;
        connect(dc.get(), &DataControl::error, this, [&](int number, int &) { errors << number; });
        QLineEdit txtAuthor(form.get());
        dc->bind(&txtAuthor, "Author");
        dc->recordset().moveNext();
        txtTitle->setText("Amazing Grace");
        txtAuthor.setText("john newton");
        dc->recordset().moveNext();
        QCOMPARE(errors, QList<int>{ErrorNumber::DuplicateKey});
        QCOMPARE(presented.size(), 1);
        QCOMPARE(dc->recordset().absolutePosition(), 1);
        QCOMPARE(txtTitle->text(), QStringLiteral("Amazing Grace"));

        // A handler that answers Continue gets no message.
        connect(dc.get(), &DataControl::error, this, [&](int, int &response) { response = DataControl::ErrorContinue; });
        dc->recordset().moveNext();
        QCOMPARE(presented.size(), 1);
    }

    // The editor's save: AddNew, fill the boxes, updateRecord, then go to
    // the stored row by its last-modified bookmark.
    void addNewAndUpdateRecord()
    {
        QSignalSpy changes(dc.get(), &DataControl::recordChange);
        Recordset &rs = dc->recordset();
        rs.addNew();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(txtFontSize->text(), QStringLiteral("40"));   // defaults of the new row
        QCOMPARE(txtTitle->text(), QString());
        txtTitle->setText("Amazing Grace");
        txtVerse1->setPlainText("Rock of Ages, cleft for me");
        // Same title, author still empty: allowed (Title+Author is the key).
        dc->updateRecord();
        QCOMPARE(rs.recordCount(), 4);
        QVERIFY(!dc->anyDataChanged());
        rs.setBookmark(rs.lastModified());
        QCOMPARE(txtTitle->text(), QStringLiteral("Amazing Grace"));
        const int ref = rs.value("Ref").toInt();
        QCOMPARE(stored("Verse1", ref), QStringLiteral("Rock of Ages, cleft for me"));

        // A duplicate Title+Author from the boxes is reported as 524 and the
        // new row stays pending with its changed flags.
        rs.addNew();
        txtTitle->setText("Rock of Ages");
        rs.setValue("Author", "Augustus Toplady");
        QCOMPARE(attempt([&] { dc->updateRecord(); }), int(ErrorNumber::DataControlDuplicate));
        QCOMPARE(rs.editMode(), Recordset::EditAdd);
        QVERIFY(dc->dataChanged(txtTitle));
        txtTitle->setText("Rock of Ages(Dup)");
        dc->updateRecord();
        QCOMPARE(rs.recordCount(), 5);
    }

    void editCancelUpdateLeavesTheRow()
    {
        Recordset &rs = dc->recordset();
        txtTitle->setText("Not kept");
        rs.edit();
        rs.setValue("FontSize", 99);
        dc->updateControls();
        rs.cancelUpdate();
        rs.edit();
        rs.update();
        QCOMPARE(stored("Title", 1), QStringLiteral("Amazing Grace"));
        QCOMPARE(stored("FontSize", 1), QStringLiteral("40"));
        QCOMPARE(txtTitle->text(), QStringLiteral("Amazing Grace"));
        QVERIFY(!dc->anyDataChanged());
    }

    // Heading sorts replace the order clause alone; a failing query keeps
    // the rows and the record source.
    void recordSourceAndRefresh()
    {
        dc->setRecordSource("Select C.*,C.Ref as Ref, P.Plannumber from Chorus C left join Plan P on P.Ref=C.Ref "
                            "where C.Title like ? order by C.TitleX",
                            {"*o*"});
        dc->refresh();
        QCOMPARE(dc->recordset().recordCount(), 2);
        QCOMPARE(dc->recordSourceCondition(), QStringLiteral("C.Title like ?"));
        dc->setOrder("Order by Title Desc");
        dc->refresh();
        QCOMPARE(txtTitle->text(), QStringLiteral("Rock of Ages"));
        QCOMPARE(dc->recordset().recordCount(), 2);   // the bound value stayed

        dc->setRecordSource("Select * from NoSuchTable");
        QCOMPARE(attempt([&] { dc->refresh(); }), int(ErrorNumber::TableNotFound));
        QCOMPARE(dc->recordset().recordCount(), 2);
        QCOMPARE(dc->recordSource(), QStringLiteral("Select * from NoSuchTable"));

        // An empty result still runs the record change, at the end.
        QSignalSpy changes(dc.get(), &DataControl::recordChange);
        dc->setRecordSource("Select * from Chorus where Ref=?", {0});
        dc->refresh();
        QCOMPARE(changes.count(), 1);
        QVERIFY(dc->recordset().eof());
        QCOMPARE(txtTitle->text(), QString());
    }

    // A list asked for again after another one (a tab and back) shows the
    // rows as they are stored now, whatever was written in between.
    void aListAskedForAgain_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("titles");
        const QStringList stored = {"Amazing Grace", "Holy, Holy, Holy", "Rock of Ages"};
        QTest::newRow("nothing written") << "" << stored;
        QTest::newRow("a title changed") << "edit" << QStringList{"Amazing Grace", "Holy, Holy, Holy", "Rock of Ages!"};
        QTest::newRow("an entry added") << "add" << QStringList{"Amazing Grace", "Holy, Holy, Holy", "Just as I Am", "Rock of Ages"};
        // Rows read while a transaction held an added entry are not kept
        // for after it was taken back.
        QTest::newRow("an entry added and taken back") << "add, rolled back" << stored;
    }

    void aListAskedForAgain()
    {
        QFETCH(QString, between);
        QFETCH(QStringList, titles);
        const char *rock = "Select C.*,C.Ref as Ref from Chorus C where C.Title like ? order by C.TitleX";
        auto showList = [&](const char *source, const SqlParams &params = {}) {
            dc->setRecordSource(source, params);
            dc->refresh();
        };
        std::optional<Transaction> transaction;
        if (between == "add, rolled back") {
            transaction.emplace(*db);
            dc->recordset().addNew();
            txtTitle->setText("Just as I Am");
            dc->updateRecord();
            showList(kAll);
        }
        showList(rock, {"Rock*"});
        QCOMPARE(txtTitle->text(), QStringLiteral("Rock of Ages"));
        if (between == "edit") {
            txtTitle->setText("Rock of Ages!");
            dc->updateRecord();
        } else if (between == "add") {
            dc->recordset().addNew();
            txtTitle->setText("Just as I Am");
            dc->recordset().setValue("TitleX", "Just as I Am");
            dc->updateRecord();
        } else if (transaction) {
            transaction->rollback();
        }
        showList(kAll);

        Recordset &rs = dc->recordset();
        QCOMPARE(rs.recordCount(), titles.size());
        QStringList listed;
        for (int row = 0; row < rs.recordCount(); ++row)
            listed << rs.valueAt(row, rs.fieldIndex("Title")).toString();
        QCOMPARE(listed, titles);
        // And once more, after a while on the other list.
        showList(rock, {"Rock*"});
        showList(kAll);
        QCOMPARE(dc->recordset().recordCount(), titles.size());
    }

    void modelFollowsTheRows()
    {
        RecordsetModel model(dc.get());
        model.setColumns({"Title", "Songbook", "PlanNumber"}, {"Title: ( 3 )", "SB"});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Title: ( 3 )"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("PlanNumber"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Holy, Holy, Holy"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("False"));
        QCOMPARE(model.data(model.index(1, 1), Qt::UserRole).toInt(), 0);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        dc->recordset().moveNext();
        txtTitle->setText("Holy, Holy, Holy!");
        dc->updateRecord();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Holy, Holy, Holy!"));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        dc->setRecordSource("Select * from Chorus where Ref=?", {3});
        dc->refresh();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Rock of Ages"));
        QVERIFY(!model.data(model.index(0, 2)).isValid());   // not in this query
    }

    // Closing the workspace closes the control's database too; naming the
    // file again and refreshing reconnects.
    void reconnectAfterTheWorkspaceClosed()
    {
        txtFontSize->setText("50");     // cannot be saved any more: dropped quietly
        Workspace::defaultWorkspace().close();
        QVERIFY(!dc->database()->isOpen());
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);
        dc->setDatabaseName(fx->path());
        dc->refresh();
        QVERIFY(dc->database() == db);
        QCOMPARE(dc->recordset().recordCount(), 3);
        QCOMPARE(txtFontSize->text(), QStringLiteral("40"));
        QVERIFY(presented.isEmpty());
    }
};

QTEST_MAIN(TstDataControl)
#include "tst_datacontrol.moc"
