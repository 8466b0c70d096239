// An entry's look on the main window: colours and size for the whole list
// with apply to all, a refused write rolled back, the size box's limits,
// a font this system lacks, and the preview's picture and tip.
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "pictures/picturepath.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "projection/projectionpicture.h"
#include "settings/displaysettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TstEntryLook : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fx;

    void openFixture(const QStringList &extraSql = {})
    {
        QVERIFY(fx->ready());
        const QString db = fx->dbPath();
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(fx->folder.filePath(QStringLiteral("Pictures/Favourites/blue.jpg"))));
        const QList<QVariantMap> rows{
            {{"Title", "Alpha"}, {"Font", "Arial"}, {"FontSize", 40}, {"ForeColor", 0}, {"BackColor", 16777215}},
            {{"Title", "Bravo"}, {"Font", "No Such Face At All"}, {"FontSize", 30}, {"ForeColor", 0},
             {"BackColor", 16777215}},
            {{"Title", "Charlie"}, {"Font", "Arial"}, {"FontSize", 40}, {"ForeColor", 0}, {"BackColor", 16777215},
             {"picturefile", "Favourites\\blue.jpg"}},
        };
        for (QVariantMap row : rows) {
            row.insert(QStringLiteral("TitleX"), row.value(QStringLiteral("Title")));
            row.insert(QStringLiteral("Author"), QString());
            row.insert(QStringLiteral("Verse1"), QStringLiteral("Text"));
            row.insert(QStringLiteral("BibleRef"), 0);
            QVERIFY(fixtures::insertRow(db, QStringLiteral("Chorus"), row) > 0);
        }
        for (const QString &sql : extraSql)
            QVERIFY2(fixtures::exec(db, sql), qPrintable(sql));
        QVERIFY(fx->bringUp());
        fx->m->SSTab1->setCurrentIndex(0);
        fx->m->entryListPanel()->cmdShowAll_Click();
    }

    static QStringList column(const QString &name)
    {
        return listprobe::stored(QStringLiteral("Select [%1] from Chorus order by Title").arg(name));
    }

private slots:
    void init()
    {
        // A settings store, program folder and entry database of the case's own.
        fx = std::make_unique<MainWindowFixture>(MainWindowFixture::Entries::Own);
        EditorPanel::chooseColour = [](int) { return std::optional<int>(255); };
    }
    void cleanup()
    {
        fx->tearDown();
        displaySettings().applyToAll = false;
    }

    // The text colour: the current entry always, the others only on Yes.
    void colourToAll_data()
    {
        QTest::addColumn<bool>("applyToAll");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("off") << false << false << QStringList{"0", "255", "0"};
        QTest::newRow("no") << true << false << QStringList{"0", "255", "0"};
        QTest::newRow("yes") << true << true << QStringList{"255", "255", "255"};
    }
    void colourToAll()
    {
        QFETCH(bool, applyToAll);
        QFETCH(bool, yes);
        QFETCH(QStringList, stored);
        openFixture();
        displaySettings().applyToAll = applyToAll;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Bravo")));
        fx->boxes->queueAnswer(yes ? MsgResult::Yes : MsgResult::No);
        fx->m->editorPanel()->cmdFore_Click();
        QCOMPARE(editorControls(fx->m).lblForeColor->text(), QStringLiteral("255"));
        QCOMPARE(fx->boxes->texts(), applyToAll ? QStringList{"Do you wish to apply this to all (3) items in the list?"}
                                            : QStringList{});
        if (applyToAll)
            QCOMPARE(fx->boxes->boxes.at(0).defaultButton, 2);
        // Still on the entry; its own colour is stored when it is left.
        QCOMPARE(listprobe::currentTitle(fx->m), QStringLiteral("Bravo"));
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        QCOMPARE(column(QStringLiteral("ForeColor")), stored);
    }

    void cancelledColourChangesNothing()
    {
        openFixture();
        displaySettings().applyToAll = true;
        EditorPanel::chooseColour = [](int) { return std::optional<int>(); };
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->m->editorPanel()->cmdBack_Click();
        QVERIFY(fx->boxes->boxes.isEmpty());
        QCOMPARE(editorControls(fx->m).lblBackColor->text(), QStringLiteral("16777215"));
        QVERIFY(!fx->m->datPrimaryRS->dataChanged(editorControls(fx->m).lblBackColor));
    }

    // A size left changed goes to every row; one refused row keeps all.
    void sizeToAll_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }
    void sizeToAll()
    {
        QFETCH(bool, refused);
        openFixture(refused ? QStringList{QStringLiteral(
                                  "Create trigger NoSize before update of FontSize on Chorus when "
                                  "old.Title = 'Charlie' begin select raise(abort, 'refused'); end")}
                            : QStringList{});
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->m->editorPanel()->txtFontSize_GotFocus();
        QCOMPARE(editorControls(fx->m).txtFontSize->text(), QStringLiteral("40"));
        editorControls(fx->m).txtFontSize->setText(QStringLiteral("52"));
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->txtFontSize_LostFocus();
        QCOMPARE(fx->boxes->texts().value(0), QStringLiteral("Do you wish to apply this to all (3) items in the list?"));
        if (refused) {
            QCOMPARE(fx->boxes->boxes.size(), 2);
            QCOMPARE(fx->boxes->boxes.at(1).icon, MsgIcon::Exclamation);
            QCOMPARE(column(QStringLiteral("FontSize")), QStringList({"40", "30", "40"}));
        } else {
            QCOMPARE(fx->boxes->boxes.size(), 1);
            QCOMPARE(column(QStringLiteral("FontSize")), QStringList({"52", "52", "52"}));
            QCOMPARE(editorControls(fx->m).txtFontSize->text(), QStringLiteral("52"));
        }
        // Leaving it again unchanged asks nothing.
        fx->boxes->boxes.clear();
        fx->m->editorPanel()->txtFontSize_GotFocus();
        fx->m->editorPanel()->txtFontSize_LostFocus();
        QVERIFY(fx->boxes->boxes.isEmpty());
    }

    // Typing: above 120 turns into 120; 0 or a word leave the look's size.
    void sizeTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("lookSize");
        QTest::newRow("150") << "150" << "120" << 120;
        QTest::newRow("0") << "0" << "0" << 40;
        QTest::newRow("word") << "abc" << "abc" << 40;
        QTest::newRow("52") << "52" << "52" << 52;
    }
    void sizeTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, lookSize);
        openFixture();
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->m->editorPanel()->txtFontSize_GotFocus();
        editorControls(fx->m).txtFontSize->setText(typed);
        QCOMPARE(editorControls(fx->m).txtFontSize->text(), shown);
        QCOMPARE(qRound(editorControls(fx->m).lblTest->font().pointSizeF()), lookSize);
        // Typing in the box starts an edit.
        QVERIFY(!editorControls(fx->m).cmdEdit->isEnabled());
        fx->m->editorPanel()->cmdCancel_Click();
    }

    // Leaving the box with a size below 6: 40 while editing, else kept.
    void sizeLeft_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("left");
        QTest::newRow("editing") << true << "40";
        QTest::newRow("browsing") << false << "4";
    }
    void sizeLeft()
    {
        QFETCH(bool, editing);
        QFETCH(QString, left);
        openFixture();
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        if (editing)
            fx->m->editorPanel()->cmdEdit_Click();
        // Set as the projection's size steps set it, not typed.
        editorControls(fx->m).txtFontSize->setText(QStringLiteral("4"));
        QCOMPARE(editorControls(fx->m).cmdEdit->isEnabled(), !editing);
        fx->m->editorPanel()->txtFontSize_GotFocus();
        fx->m->editorPanel()->txtFontSize_LostFocus();
        QCOMPARE(editorControls(fx->m).txtFontSize->text(), left);
        fx->m->editorPanel()->cmdCancel_Click();
        if (editing)
            return;
        // The size box is the box last left: Edit goes back to it, its size
        // selected.
        fx->m->editorPanel()->cmdEdit_Click();
        QCOMPARE(editorControls(fx->m).txtFontSize->selectedText(), editorControls(fx->m).txtFontSize->text().left(3));
        QVERIFY(!editorControls(fx->m).txtFontSize->selectedText().isEmpty());
        fx->m->editorPanel()->cmdCancel_Click();
    }

    // A font this system lacks is shown with a stand-in and stays stored.
    void missingFontIsOnlyShown()
    {
        openFixture();
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Bravo")));
        QCOMPARE(editorControls(fx->m).txtFont->text(), QStringLiteral("No Such Face At All"));
        QCOMPARE(editorControls(fx->m).lstFonts->currentText(), QStringLiteral("Arial"));
        QVERIFY(!fx->m->datPrimaryRS->dataChanged(editorControls(fx->m).txtFont));
        QVERIFY(editorControls(fx->m).cmdEdit->isEnabled());
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        // "Arial" shows as stored, whatever face draws it.
        QCOMPARE(editorControls(fx->m).lstFonts->currentText(), QStringLiteral("Arial"));
        QCOMPARE(column(QStringLiteral("Font")), QStringList({"Arial", "No Such Face At All", "Arial"}));
    }

    // A font picked in the list is the entry's; with apply to all, every one's.
    void fontToAll()
    {
        openFixture();
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        const int i = editorControls(fx->m).lstFonts->findText(QStringLiteral("DejaVu Sans"));
        QVERIFY(i >= 0);
        editorControls(fx->m).lstFonts->setCurrentIndex(i);
        fx->boxes->queueAnswer(MsgResult::Yes);
        fx->m->editorPanel()->lstFonts_Click();
        QCOMPARE(editorControls(fx->m).txtFont->text(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(editorControls(fx->m).lblTest2->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(column(QStringLiteral("Font")), QStringList({"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"}));
    }

    // The outline box: nothing while adding; the list's on apply to all.
    void outline()
    {
        openFixture();
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        fx->boxes->queueAnswer(MsgResult::Yes);
        editorControls(fx->m).chkOutline->setChecked(!editorControls(fx->m).chkOutline->isChecked());
        QCOMPARE(fx->boxes->boxes.size(), 1);
        const QString value = editorControls(fx->m).chkOutline->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
        QCOMPARE(column(QStringLiteral("Outline")), QStringList({value, value, value}));
        fx->boxes->boxes.clear();
        fx->m->editorPanel()->cmdAdd_Click();
        editorControls(fx->m).chkOutline->setChecked(!editorControls(fx->m).chkOutline->isChecked());
        QVERIFY(fx->boxes->boxes.isEmpty());
        fx->m->editorPanel()->cmdCancel_Click();
    }

    // Apply to all on a list longer than a 16-bit count: the question
    // names every entry and Yes writes each of them.
    void outlineToAllOfALongList_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("40,000") << 40000;
        QTest::newRow("70,000") << 70000;
    }
    void outlineToAllOfALongList()
    {
        QFETCH(int, entries);
        // Songs "Song 00001" .. beside the fixture's three.
        openFixture({QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                                    "insert into Chorus (Title, TitleX, Author, Verse1, Sequence) "
                                    "select printf('Song %05d', x), printf('Song %05d', x), '', 'words', '1' from c")
                         .arg(entries - 3)});
        QCOMPARE(fx->m->datPrimaryRS->recordset().recordCount(), entries);
        displaySettings().applyToAll = true;
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        const bool ticked = !editorControls(fx->m).chkOutline->isChecked();
        fx->boxes->queueAnswer(MsgResult::Yes);
        editorControls(fx->m).chkOutline->setChecked(ticked);
        QCOMPARE(fx->boxes->texts(),
                 QStringList{QStringLiteral("Do you wish to apply this to all (%1) items in the list?").arg(entries)});
        const QStringList outlines = column(QStringLiteral("Outline"));
        QCOMPARE(outlines.size(), entries);
        QCOMPARE(outlines.count(ticked ? QStringLiteral("-1") : QStringLiteral("0")), entries);
    }

    // The preview: the picture waits for the timer; the tip names it.
    void previewPicture()
    {
        openFixture();
        QCOMPARE(editorControls(fx->m).Timer3->interval(), 300);
        QVERIFY(editorControls(fx->m).Timer3->isSingleShot());
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Charlie")));
        QVERIFY(editorControls(fx->m).Timer3->isActive());
        QVERIFY(fx->m->entryListPanel()->previewPending());
        fx->m->editorPanel()->Timer3_Timer();
        QVERIFY(!fx->m->entryListPanel()->previewPending());
        QVERIFY(!editorControls(fx->m).Image1->pixmap().isNull());
        // Read at the box's size and kept: the row shown again reads
        // nothing; the pixels are the picture's own at that size.
        const QString picture = PicturePath::resolve(ProgramFolder(), QStringLiteral("Favourites\\blue.jpg"));
        QVERIFY(ProjectionPicture::kept(picture, editorControls(fx->m).Picture1->size()));
        QCOMPARE(editorControls(fx->m).Image1->pixmap().size(), editorControls(fx->m).Picture1->size());
        const QImage shown = editorControls(fx->m).Image1->pixmap().toImage();
        ProjectionPicture::clearCache();
        QCOMPARE(shown, ProjectionPicture::load(picture, editorControls(fx->m).Picture1->size()).toImage());
        QVERIFY(!editorControls(fx->m).Image1->isHidden() && !editorControls(fx->m).lblTest2->isHidden());
        QCOMPARE(editorControls(fx->m).lblTest2->text(), QStringLiteral("Charlie"));
        QEvent tip(QEvent::ToolTip);
        QCoreApplication::sendEvent(editorControls(fx->m).Image1, &tip);
        QCOMPARE(editorControls(fx->m).Image1->toolTip(), QStringLiteral("Background picture is Favourites\\blue.jpg"));
        QVERIFY(listprobe::gridTo(fx->m, QStringLiteral("Alpha")));
        QVERIFY(editorControls(fx->m).lblTest2->isHidden());
        fx->m->editorPanel()->Timer3_Timer();
        QVERIFY(editorControls(fx->m).Image1->pixmap().isNull());
        QCoreApplication::sendEvent(editorControls(fx->m).lblTest2, &tip);
        QCOMPARE(editorControls(fx->m).lblTest2->toolTip(), QString());
    }

    // The verse panel rests on its stops, one row apart.
    void versePanel()
    {
        openFixture();
        editorControls(fx->m).VScroll1->setValue(25);
        QCOMPARE(editorControls(fx->m).VScroll1->value(), 19);
        const int top19 = editorControls(fx->m).txtVerse[1]->y();
        editorControls(fx->m).VScroll1->setValue(0);
        const int top0 = editorControls(fx->m).txtVerse[1]->y();
        QVERIFY(top0 > top19);
        // The chorus heads the panel, the bridge and ending follow it.
        QVERIFY(editorControls(fx->m).txtVerse[0]->y() < editorControls(fx->m).txtVerse[9]->y());
        QVERIFY(editorControls(fx->m).txtVerse[9]->y() < editorControls(fx->m).txtVerse[8]->y());
        QVERIFY(editorControls(fx->m).txtVerse[8]->y() < editorControls(fx->m).txtVerse[1]->y());
    }
};

QTEST_MAIN(TstEntryLook)
#include "tst_entrylook.moc"
