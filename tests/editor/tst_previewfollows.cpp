// The preview on the main window (title, colours, text region) shows the
// current entry after every kind of move: the grid by mouse and key, a
// search, a quick find, Show All, Favourites and Filtered, a tab, Cancel
// after Add, the plan steps from the projection (N, P, Esc), a delete and
// a removal in the listed plan; it shows the entry once the list rests
// after a Display and Esc pressed before its tick; and the text region
// after a picture's Set and Clear lies in the preview box. Once a
// projection that moved along the plan ends, the box shows the picture of
// the entry the list rests on, on one monitor and on two.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/mainwindowfixture.h"
#include "common/plancontrols.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "pictures/viewregions.h"
#include "library/entrylistpanel.h"
#include "plan/planstate.h"

#include "common/listprobe.h"
#include "editor/previewgeometry.h"
#include "library/entrylistmodel.h"
#include "library/frmeditcat.h"
#include "library/frmfilter.h"
#include "platform/vkeys.h"
#include "pictures/picturespanel.h"
#include "settings/optionsvalues.h"
#include "settings/projectionsize.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

class TstPreviewFollows : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    QString currentTitle() const { return listprobe::currentTitle(f.m); }

    // The preview as the 300 ms timer leaves it.
    void settle()
    {
        if (editorControls(f.m).Timer3->isActive())
            f.m->editorPanel()->Timer3_Timer();
    }

    // The list left alone until the preview's pending tick has run.
    bool rest()
    {
        return QTest::qWaitFor([this] { return !editorControls(f.m).Timer3->isActive(); }, 5000);
    }

    // A new category chosen for the current entry in the category editor.
    void giveCategory(const QString &category)
    {
        bool ran = false;
        FrmEditCat::showModal = [&](FrmEditCat &d) {
            d.txtAdd->setText(category);
            d.cmdAdd_Click();
            const auto found = d.DBList1->findItems(category, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            d.DBList1->setCurrentItem(found.first());
            d.DoCopy();
            d.Command1_Click();
            ran = true;
        };
        controls::click(f.m, "cmdViewCats");
        FrmEditCat::showModal = nullptr;
        QVERIFY(ran);
    }

    // A filter of that one category, no entries without a category, set
    // in the filter dialog as the operator sets it.
    void defineFilter(const QString &category)
    {
        bool ran = false;
        FrmFilter::showModal = [&](FrmFilter &d) {
            QTableView *cats = d.TDBGrid1;
            int row = -1;
            for (int r = 0; r < cats->model()->rowCount(); ++r)
                if (cats->model()->index(r, 0).data().toString() == category)
                    row = r;
            QVERIFY(row >= 0);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            cats->scrollTo(cats->model()->index(row, 1));
            QTest::mouseClick(cats->viewport(), Qt::LeftButton, {},
                              cats->visualRect(cats->model()->index(row, 1)).center());
            d.chkCat->setChecked(false);
            d.Command1_Click();
            ran = true;
        };
        controls::click(f.m, "cmdViewFilter");
        FrmFilter::showModal = nullptr;
        QVERIFY(ran);
    }

    // The colours of the pictures the plan's entries have, by title.
    static QList<std::pair<QString, QColor>> pictured()
    {
        return {{QStringLiteral("Red song"), Qt::red},
                {QStringLiteral("Blue song"), Qt::blue},
                {QStringLiteral("Green song"), Qt::green}};
    }

    // The colour in the middle of the preview box's picture (black when
    // it has none).
    QColor previewPicture() const
    {
        const QPixmap p = editorControls(f.m).Image1->pixmap();
        return p.isNull() ? QColor(Qt::black) : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
    }

    // Whether two colours are the same but for the JPEG's losses.
    static bool near(const QColor &a, const QColor &b)
    {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
               && std::abs(a.blue() - b.blue()) < 24;
    }

private slots:
    void initTestCase()
    {
        // The pictures of the plan's entries, found by the start-up.
        QVERIFY(QDir(f.folder.path()).mkpath(QStringLiteral("Pictures/Favourites")));
        for (const auto &[title, colour] : pictured()) {
            QImage image(320, 240, QImage::Format_RGB32);
            image.fill(colour);
            const QString file = f.folder.path() + QStringLiteral("/Pictures/Favourites/") + title.section(' ', 0, 0)
                                 + QStringLiteral(".jpg");
            QVERIFY(image.save(file, "JPG"));
        }
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("Fav song"), {{"Sequence", "1"}, {"Verse1", "Fav"}, {"Songbook", -1}});
            fx.addEntry(db, QStringLiteral("Psalm liturgy"), {{"Liturgy", -1}, {"Verse1", "Praise"},
                                                              {"BackColor", 0x336699}});
        };
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.m->SSTab1->setCurrentIndex(0);
        f.beginTest();
    }

    void cleanup()
    {
        if (auto *cat = controls::control<QCheckBox>(f.m, "chkCat"); cat->isChecked())
            QTest::mouseClick(cat, Qt::LeftButton);
        controls::control<QLineEdit>(f.m, "txtSearch")->clear();
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(f.clearPlan());
        // After a test that chose one monitor in the options, two again.
        if (!screenGeometry().dualScreen) {
            ApplyProjectionGeometry(false, true, true);
            ProjectionSize::RescaleViews();
        }
    }

    void cleanupTestCase() { f.tearDown(); }

    void followsEveryMove_data()
    {
        QTest::addColumn<QString>("move");
        for (const char *m : {"click", "key", "search", "quick find", "Show All", "Favourites", "Filtered", "tab",
                              "Cancel", "N", "P", "Esc in the plan", "Delete in the plan", "Remove from Plan"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void followsEveryMove()
    {
        QFETCH(QString, move);
        FrmChorus *m = f.m;
        const bool steps = move == QLatin1String("N") || move == QLatin1String("P") || move.startsWith(QLatin1String("Esc"));
        const bool planned = move == QLatin1String("Delete in the plan") || move == QLatin1String("Remove from Plan");
        if (steps) {
            QVERIFY(f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Psalm liturgy")}));
            QVERIFY(listprobe::gridTo(m, move == QLatin1String("P") ? QStringLiteral("Psalm liturgy")
                                                                     : QStringLiteral("Hymn")));
            m->displayPanel()->cmdDisplay_Click();
            QVERIFY(screen2Loaded() && screen2()->isVisible());
        } else if (planned) {
            // The entry the operator deletes, made for it; the plan made
            // with Add to Plan.
            QVERIFY(f.makeSong(QStringLiteral("Doomed"), QStringLiteral("Going")));
            QVERIFY(f.planByAdding({QStringLiteral("Hymn"), QStringLiteral("Doomed"), QStringLiteral("Psalm liturgy")}));
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Doomed")));
        } else if (move == QLatin1String("Filtered")) {
            QVERIFY(f.makeSong(QStringLiteral("Filtered song"), QStringLiteral("Chosen words")));
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Filtered song")));
            giveCategory(QStringLiteral("Chosen"));
            defineFilter(QStringLiteral("Chosen"));
            m->entryListPanel()->cmdShowAll_Click();
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
            QTest::mouseClick(controls::control<QCheckBox>(m, "chkCat"), Qt::LeftButton);
            QVERIFY(controls::control<QPushButton>(m, "cmdFiltered")->isEnabled());
        } else if (move == QLatin1String("Show All")) {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
            listprobe::showList(m, QStringLiteral("Favourites"));
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Fav song")));
        } else {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
            if (move == QLatin1String("Cancel"))
                m->editorPanel()->cmdAdd_Click();
        }
        settle();
        const QString before = editorControls(m).lblTest2->text();

        if (move == QLatin1String("click")) {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Other")));
        } else if (move == QLatin1String("key")) {
            m->entryListPanel()->grid()->setFocus();
            QTest::keyClick(m->entryListPanel()->grid(), Qt::Key_Down);
        } else if (move == QLatin1String("search")) {
            controls::control<QLineEdit>(m, "txtSearch")->setFocus();
            controls::control<QLineEdit>(m, "txtSearch")->setText(QStringLiteral("Other verse"));
            controls::tick(m, "Timer1");
        } else if (move == QLatin1String("quick find")) {
            // Three characters typed into the active window: the list's rows
            // stay, the first title that begins with them becomes current.
            const QStringList rows = listprobe::titles(m);
            QVERIFY(mainwindow::activate(m));
            controls::control<QLineEdit>(m, "txtSearch")->setFocus();
            controls::control<QLineEdit>(m, "txtSearch")->setText(QStringLiteral("Oth"));
            QVERIFY(!controls::control<QTimer>(m, "Timer1")->isActive());
            QCOMPARE(listprobe::titles(m), rows);
        } else if (move == QLatin1String("Filtered")) {
            QTest::mouseClick(controls::control<QPushButton>(m, "cmdFiltered"), Qt::LeftButton);
            QCOMPARE(listprobe::titles(m), QStringList{QStringLiteral("Filtered song")});
        } else if (move == QLatin1String("Show All")) {
            listprobe::showList(m, QStringLiteral("All"));
        } else if (move == QLatin1String("Favourites")) {
            listprobe::showList(m, QStringLiteral("Favourites"));
        } else if (move == QLatin1String("tab")) {
            listprobe::showList(m, QStringLiteral("3"));
        } else if (move == QLatin1String("Cancel")) {
            m->editorPanel()->cmdCancel_Click();
        } else if (move == QLatin1String("N")) {
            f.key(Vk::KeyN);
        } else if (move == QLatin1String("P")) {
            f.key(Vk::KeyP);
        } else if (move == QLatin1String("Delete in the plan")) {
            f.boxes->queueAnswer(MsgResult::Yes);
            m->editorPanel()->mnuDeleteSong_Click();
            QCOMPARE(f.boxes->boxes.size(), 1);
            f.boxes->boxes.clear();
        } else if (move == QLatin1String("Remove from Plan")) {
            m->planPanel()->popRemoveFromPlan_Click();
        } else {
            f.key(Vk::Escape);
        }
        // The plan is renumbered and listed again after a delete or a removal.
        if (planned) {
            QVERIFY(planpanel::timer2(m)->isActive());
            m->planPanel()->Timer2_Timer();
            QVERIFY(planState().planListed);
            QCOMPARE(listprobe::titles(m).size(), 2);
        }

        jet::Recordset &rs = m->datPrimaryRS->recordset();
        QVERIFY(rs.hasCurrent());
        const QString title = rs.value(QStringLiteral("Title")).toString();
        QVERIFY2(title != before, qPrintable(QStringLiteral("the move stayed on ") + title));
        QCOMPARE(editorControls(m).txtTitle->text(), title);
        QVERIFY(editorControls(m).Timer3->isActive());
        settle();
        QCOMPARE(editorControls(m).lblTest2->text(), title);
        QVERIFY(editorControls(m).lblTest2->isVisible());
        const int back = rs.value(QStringLiteral("BackColor")).toInt();
        QCOMPARE(editorControls(m).lblTest2->palette().color(QPalette::Window),
                 QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    }

    // A projection that moves along the plan (N, P) and ends with Esc
    // (which puts the list on the next entry of the plan): once the list
    // rests, the preview box shows the picture and title of the entry the
    // list rests on. On one monitor the box is under the projection:
    // nothing is read for it until Esc. On two it shows throughout, and
    // follows each move. Presses: D Display, N and P on the projection, R
    // the list left to rest, E Esc.
    void pictureAfterPlanSteps_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("after");
        const QString red = QStringLiteral("Red song"), blue = QStringLiteral("Blue song"),
                      green = QStringLiteral("Green song");
        for (const bool dual : {false, true}) {
            const char *screens = dual ? "two monitors: " : "one monitor: ";
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(screens + QString::fromLatin1(name)));
            };
            row("Display, Esc") << dual << red << "DE" << blue;
            row("Display, N, Esc") << dual << red << "DNE" << green;
            row("Display, N, rest, Esc") << dual << red << "DNRE" << green;
            row("Display, N, N, rest, Esc") << dual << red << "DNNRE" << green;
            row("Display, P, rest, Esc") << dual << blue << "DPRE" << blue;
            row("Display, P, P, rest, Esc") << dual << green << "DPPRE" << blue;
            row("Display, N, rest, Esc, Display, P, rest, Esc") << dual << red << "DNRERDPRE" << green;
        }
    }
    void pictureAfterPlanSteps()
    {
        QFETCH(bool, dual);
        QFETCH(QString, from);
        QFETCH(QString, presses);
        QFETCH(QString, after);
        FrmChorus *m = f.m;
        if (!listprobe::titles(m).contains(from)) {
            for (const auto &[title, colour] : pictured())
                QVERIFY(f.makePictured(title, title.section(' ', 0, 0) + QStringLiteral(".jpg")));
            f.listAll();
        }
        QStringList plan;
        for (const auto &entry : pictured())
            plan << entry.first;
        QVERIFY(f.planByAdding(plan));
        if (!dual)
            ApplyProjectionGeometry(true, false, false);
        QCOMPARE(screenGeometry().dualScreen, dual);
        QVERIFY(listprobe::gridTo(m, from));
        QVERIFY(rest());
        const auto colourOf = [](const QString &title) {
            for (const auto &[t, colour] : pictured())
                if (t == title)
                    return colour;
            return QColor();
        };
        QVERIFY(near(previewPicture(), colourOf(from)));

        for (const QChar p : presses) {
            const bool shown = screen2Loaded() && screen2()->isVisible();
            if (p == QLatin1Char('D')) {
                m->displayPanel()->cmdDisplay_Click();
                QVERIFY(screen2Loaded() && screen2()->isVisible());
            } else if (p == QLatin1Char('E')) {
                f.key(Vk::Escape);
                QVERIFY(!screen2Loaded() || !screen2()->isVisible());
            } else if (p == QLatin1Char('R')) {
                const qint64 picture = editorControls(m).Image1->pixmap().cacheKey();
                QVERIFY(rest());
                if (shown && dual)
                    QVERIFY(near(previewPicture(), colourOf(currentTitle())));
                else if (shown)
                    QCOMPARE(editorControls(m).Image1->pixmap().cacheKey(), picture);
            } else {
                QVERIFY(shown);
                f.key(p == QLatin1Char('N') ? Vk::KeyN : Vk::KeyP);
            }
        }

        QVERIFY(rest());
        QCOMPARE(currentTitle(), after);
        QVERIFY(editorControls(m).Image1->isVisible());
        QVERIFY2(near(previewPicture(), colourOf(after)), qPrintable(previewPicture().name()));
        QCOMPARE(editorControls(m).lblTest2->text(), after);
        QVERIFY(editorControls(m).lblTest2->isVisible());
    }

    // Display, and Esc on the projection, pressed before the preview's
    // tick that follows a click in the list: once the list rests the
    // preview box shows the entry clicked, its title in its colours over
    // the picture box. Presses: D the Display button, E Esc on the
    // projection, R the list left to rest until that tick has run.
    void showsAfterQuickDisplay_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::newRow("Display") << "D";
        QTest::newRow("Display, Esc") << "DE";
        QTest::newRow("Display, Esc, Display") << "DED";
        QTest::newRow("Display, Esc, Display, Esc") << "DEDE";
        QTest::newRow("Display twice") << "DD";
        QTest::newRow("Display, rest, Esc") << "DRE";
        QTest::newRow("Display, rest, Esc, Display") << "DRED";
        QTest::newRow("rest, Display, Esc, Display") << "RDED";
    }
    void showsAfterQuickDisplay()
    {
        QFETCH(QString, presses);
        FrmChorus *m = f.m;
        const QString title = QStringLiteral("Quick look");
        if (!listprobe::titles(m).contains(title)) {
            QVERIFY(f.makeSong(title, QStringLiteral("Quick words")));
            f.listAll();
        }
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
        QVERIFY(rest());
        QVERIFY(editorControls(m).lblTest2->isVisible());

        QVERIFY(mainwindow::activate(m));
        QVERIFY(listprobe::clickRow(m, title));
        QCOMPARE(currentTitle(), title);
        // The click hid the preview until its tick.
        QVERIFY(editorControls(m).Timer3->isActive());
        QVERIFY(editorControls(m).lblTest2->isHidden());
        for (const QChar p : presses) {
            if (p == QLatin1Char('D')) {
                QTest::mouseClick(controls::control<QPushButton>(m, "cmdDisplay"), Qt::LeftButton);
                QVERIFY(screen2Loaded() && screen2()->isVisible());
                QCOMPARE(MainWindowFixture::page(), QStringLiteral("Quick words"));
            } else if (p == QLatin1Char('E')) {
                f.key(Vk::Escape);
                QVERIFY(!screen2Loaded() || !screen2()->isVisible());
            } else {
                QVERIFY(rest());
            }
        }

        QVERIFY(rest());
        QCOMPARE(currentTitle(), title);
        QVERIFY(editorControls(m).lblTest2->isVisible());
        QVERIFY(editorControls(m).Image1->isVisible());
        QCOMPARE(editorControls(m).lblTest2->text(), title);
        const jet::Recordset &rs = m->datPrimaryRS->recordset();
        const int back = rs.value(QStringLiteral("BackColor")).toInt();
        const int fore = rs.value(QStringLiteral("ForeColor")).toInt();
        QCOMPARE(editorControls(m).lblTest2->palette().color(QPalette::Window),
                 QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
        QCOMPARE(editorControls(m).lblTest2->palette().color(QPalette::WindowText),
                 QColor(fore & 0xFF, (fore >> 8) & 0xFF, (fore >> 16) & 0xFF));
    }

    // Set and Clear in the pictures dialog place the title on the view's
    // region inside the preview box, as a move in the list does.
    void pictureRegionInTheBox()
    {
        FrmChorus *m = f.m;
        viewRegions().left = {0, 600, 1200};
        viewRegions().top = {0, 450, 900};
        viewRegions().width = {0, 10800, 6000};
        viewRegions().height = {0, 7470, 4500};
        viewRegions().justify = {0, 2, 6};
        viewRegions().fontColour = {0, 0xFFFFFF, 0xFFFFFF};
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Other")));
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
        settle();
        const QRect one = editorControls(m).lblTest2->geometry();
        QVERIFY(editorControls(m).Picture1->contentsRect().contains(one));
        m->editorPanel()->SetEdit_Add();
        m->picturesPanel()->setEntryView(2, false);
        QCOMPARE(editorControls(m).txtView->text(), QStringLiteral("2"));
        const QRect two = editorControls(m).lblTest2->geometry();
        m->editorPanel()->ViewPos();
        QCOMPARE(two, editorControls(m).lblTest2->geometry());
        QVERIFY(editorControls(m).Picture1->contentsRect().contains(two));
        QVERIFY(two != one);
        m->picturesPanel()->placePreviewRegion(1);
        QCOMPARE(editorControls(m).lblTest2->geometry(), one);
        m->editorPanel()->cmdCancel_Click();
    }

    // A title made by Add, Update that wraps onto several lines in the
    // preview shows whole: every line within the title's box.
    void longTitleShowsWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("one line") << "Short";
        QTest::newRow("three lines") << "When peace like a river attendeth my way";
        QTest::newRow("one long word") << "Hallelujahhallelujahhallelujah";
    }
    void longTitleShowsWhole()
    {
        QFETCH(QString, title);
        FrmChorus *m = f.m;
        QVERIFY(f.makeSong(title, QStringLiteral("Words")));
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Other")));
        QVERIFY(listprobe::gridTo(m, title));
        settle();
        QLabel *box = editorControls(m).lblTest2;
        QCOMPARE(box->text(), title);
        box->grab(); // painted as on the screen
        const QRect room = box->contentsRect();
        const QRect needed = QFontMetrics(box->font()).boundingRect(room, Qt::TextWordWrap | int(box->alignment()), title);
        QVERIFY2(needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 pixels of text in a box %2 high at %3 pt")
                                .arg(needed.height())
                                .arg(room.height())
                                .arg(box->font().pointSizeF())));
        if (title == QLatin1String("Short"))
            QCOMPARE(box->font().pointSizeF(), 12.0);
    }
};

QTEST_MAIN(TstPreviewFollows)
#include "tst_previewfollows.moc"
