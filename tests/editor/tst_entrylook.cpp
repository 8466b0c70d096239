// An entry's look on the main window: colours and size for the whole list
// with apply to all, a refused write rolled back, the size box's limits,
// a font this system lacks, and the preview's picture and tip.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindowtest.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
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

class TstEntryLook : public QObject, protected MainWindowTest
{
    Q_OBJECT

    void openFixture(const QStringList &extraSql = {})
    {
        QVERIFY(renewFixture());
        const QString db = m_db.path();
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_folder.filePath(QStringLiteral("Pictures/Favourites/blue.jpg"))));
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
        QVERIFY(openWindow());
        w->SSTab1->setCurrentIndex(0);
        w->cmdShowAll_Click();
    }

    static QStringList column(const QString &name)
    {
        return listprobe::stored(QStringLiteral("Select [%1] from Chorus order by Title").arg(name));
    }

private slots:
    void init()
    {
        m_rec = new MsgBoxRecorder;
        FrmChorus::chooseColour = [](int) { return std::optional<int>(255); };
    }
    void cleanup()
    {
        closeWindow();
        gApplyToAll = false;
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
        gApplyToAll = applyToAll;
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Bravo")));
        m_rec->queueAnswer(yes ? MsgResult::Yes : MsgResult::No);
        w->cmdFore_Click();
        QCOMPARE(w->lblForeColor->text(), QStringLiteral("255"));
        QCOMPARE(m_rec->texts(), applyToAll ? QStringList{"Do you wish to apply this to all (3) items in the list?"}
                                            : QStringList{});
        if (applyToAll)
            QCOMPARE(m_rec->boxes.at(0).defaultButton, 2);
        // Still on the entry; its own colour is stored when it is left.
        QCOMPARE(listprobe::currentTitle(w), QStringLiteral("Bravo"));
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        QCOMPARE(column(QStringLiteral("ForeColor")), stored);
    }

    void cancelledColourChangesNothing()
    {
        openFixture();
        gApplyToAll = true;
        FrmChorus::chooseColour = [](int) { return std::optional<int>(); };
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        w->cmdBack_Click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(w->lblBackColor->text(), QStringLiteral("16777215"));
        QVERIFY(!w->datPrimaryRS->dataChanged(w->lblBackColor));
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
        gApplyToAll = true;
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        w->txtFontSize_GotFocus();
        QCOMPARE(w->look.iSizeOnFocus, short(40));
        w->txtFontSize->setText(QStringLiteral("52"));
        m_rec->queueAnswer(MsgResult::Yes);
        w->txtFontSize_LostFocus();
        QCOMPARE(m_rec->texts().value(0), QStringLiteral("Do you wish to apply this to all (3) items in the list?"));
        if (refused) {
            QCOMPARE(m_rec->boxes.size(), 2);
            QCOMPARE(m_rec->boxes.at(1).icon, MsgIcon::Exclamation);
            QCOMPARE(column(QStringLiteral("FontSize")), QStringList({"40", "30", "40"}));
        } else {
            QCOMPARE(m_rec->boxes.size(), 1);
            QCOMPARE(column(QStringLiteral("FontSize")), QStringList({"52", "52", "52"}));
            QCOMPARE(w->txtFontSize->text(), QStringLiteral("52"));
        }
        // Leaving it again unchanged asks nothing.
        m_rec->boxes.clear();
        w->txtFontSize_GotFocus();
        w->txtFontSize_LostFocus();
        QVERIFY(m_rec->boxes.isEmpty());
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
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        w->txtFontSize_GotFocus();
        w->txtFontSize->setText(typed);
        QCOMPARE(w->txtFontSize->text(), shown);
        QCOMPARE(qRound(w->lblTest->font().pointSizeF()), lookSize);
        // Typing in the box starts an edit.
        QVERIFY(!w->cmdEdit->isEnabled());
        w->cmdCancel_Click();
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
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        if (editing)
            w->cmdEdit_Click();
        // Set as the projection's size steps set it, not typed.
        w->txtFontSize->setText(QStringLiteral("4"));
        QCOMPARE(w->cmdEdit->isEnabled(), !editing);
        w->txtFontSize_GotFocus();
        w->txtFontSize_LostFocus();
        QCOMPARE(w->txtFontSize->text(), left);
        QCOMPARE(w->editor.iLastBox, 13);
        w->cmdCancel_Click();
    }

    // A font this system lacks is shown with a stand-in and stays stored.
    void missingFontIsOnlyShown()
    {
        openFixture();
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Bravo")));
        QCOMPARE(w->txtFont->text(), QStringLiteral("No Such Face At All"));
        QCOMPARE(w->lstFonts->currentText(), QStringLiteral("Arial"));
        QVERIFY(!w->datPrimaryRS->dataChanged(w->txtFont));
        QVERIFY(w->cmdEdit->isEnabled());
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        // "Arial" shows as stored, whatever face draws it.
        QCOMPARE(w->lstFonts->currentText(), QStringLiteral("Arial"));
        QCOMPARE(column(QStringLiteral("Font")), QStringList({"Arial", "No Such Face At All", "Arial"}));
    }

    // A font picked in the list is the entry's; with apply to all, every one's.
    void fontToAll()
    {
        openFixture();
        gApplyToAll = true;
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        const int i = w->lstFonts->findText(QStringLiteral("DejaVu Sans"));
        QVERIFY(i >= 0);
        w->lstFonts->setCurrentIndex(i);
        m_rec->queueAnswer(MsgResult::Yes);
        w->lstFonts_Click();
        QCOMPARE(w->txtFont->text(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(w->lblTest2->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(column(QStringLiteral("Font")), QStringList({"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"}));
    }

    // The outline box: nothing while adding; the list's on apply to all.
    void outline()
    {
        openFixture();
        gApplyToAll = true;
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        m_rec->queueAnswer(MsgResult::Yes);
        w->chkOutline->setChecked(!w->chkOutline->isChecked());
        QCOMPARE(m_rec->boxes.size(), 1);
        const QString value = w->chkOutline->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
        QCOMPARE(column(QStringLiteral("Outline")), QStringList({value, value, value}));
        m_rec->boxes.clear();
        w->cmdAdd_Click();
        w->chkOutline->setChecked(!w->chkOutline->isChecked());
        QVERIFY(m_rec->boxes.isEmpty());
        w->cmdCancel_Click();
    }

    // The preview: the picture waits for the timer; the tip names it.
    void previewPicture()
    {
        openFixture();
        QCOMPARE(w->Timer3->interval(), 300);
        QVERIFY(w->Timer3->isSingleShot());
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Charlie")));
        QVERIFY(w->Timer3->isActive());
        QVERIFY(w->entryList.bPreviewPending);
        w->Timer3_Timer();
        QVERIFY(!w->entryList.bPreviewPending);
        QVERIFY(!w->Image1->pixmap().isNull());
        QVERIFY(!w->Image1->isHidden() && !w->lblTest2->isHidden());
        QCOMPARE(w->lblTest2->text(), QStringLiteral("Charlie"));
        QEvent tip(QEvent::ToolTip);
        QCoreApplication::sendEvent(w->Image1, &tip);
        QCOMPARE(w->Image1->toolTip(), QStringLiteral("Background picture is Favourites\\blue.jpg"));
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Alpha")));
        QVERIFY(w->lblTest2->isHidden());
        w->Timer3_Timer();
        QVERIFY(w->Image1->pixmap().isNull());
        QCoreApplication::sendEvent(w->lblTest2, &tip);
        QCOMPARE(w->lblTest2->toolTip(), QString());
    }

    // The verse panel rests on its stops, one row apart.
    void versePanel()
    {
        openFixture();
        w->VScroll1->setValue(25);
        QCOMPARE(w->VScroll1->value(), 19);
        const int top19 = w->txtVerse[1]->y();
        w->VScroll1->setValue(0);
        const int top0 = w->txtVerse[1]->y();
        QVERIFY(top0 > top19);
        // The chorus heads the panel, the bridge and ending follow it.
        QVERIFY(w->txtVerse[0]->y() < w->txtVerse[9]->y());
        QVERIFY(w->txtVerse[9]->y() < w->txtVerse[8]->y());
        QVERIFY(w->txtVerse[8]->y() < w->txtVerse[1]->y());
    }
};

QTEST_MAIN(TstEntryLook)
#include "tst_entrylook.moc"
