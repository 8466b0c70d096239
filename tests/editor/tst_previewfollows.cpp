// The preview on the main window (title, colours, text region) shows the
// current entry after every kind of move: the grid by mouse and key, a
// search, Show All and Favourites, a tab, Cancel after Add, the plan steps from
// the projection (N, P, Esc); and the text region after a picture's Set
// and Clear lies in the preview box.
#include "projection/projectionfixture.h"

#include "common/listprobe.h"
#include "editor/previewgeometry.h"
#include "platform/vkeys.h"
#include "pictures/pictureassign.h"

#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

class TstPreviewFollows : public QObject
{
    Q_OBJECT
    ProjectionFixture f;

    QString currentTitle() const { return listprobe::currentTitle(f.m); }

    // The preview as the 300 ms timer leaves it.
    void settle()
    {
        if (f.m->Timer3->isActive())
            f.m->Timer3_Timer();
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](ProjectionFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("Fav song"), {{"Sequence", "1"}, {"Verse1", "Fav"}, {"Songbook", -1}});
            fx.addEntry(db, QStringLiteral("Psalm liturgy"), {{"Liturgy", -1}, {"Verse1", "Praise"},
                                                              {"BackColor", 0x336699}});
        };
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.beginTest();
        gDb->execute(QStringLiteral("Delete from Plan"));
        f.m->SSTab1->setCurrentIndex(0);
        f.m->cmdShowAll_Click();
    }

    void cleanup()
    {
        gDb->execute(QStringLiteral("Delete from Plan"));
        gPlanMode = gPlanListed = false;
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
    }

    void cleanupTestCase() { f.tearDown(); }

    void followsEveryMove_data()
    {
        QTest::addColumn<QString>("move");
        for (const char *m : {"click", "key", "search", "Show All", "Favourites", "tab", "Cancel",
                              "N", "P", "Esc in the plan"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void followsEveryMove()
    {
        QFETCH(QString, move);
        FrmChorus *m = f.m;
        const bool plan = move == QLatin1String("N") || move == QLatin1String("P") || move.startsWith(QLatin1String("Esc"));
        if (plan) {
            f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Psalm liturgy")});
            QVERIFY(listprobe::gridTo(m, move == QLatin1String("P") ? QStringLiteral("Psalm liturgy")
                                                                     : QStringLiteral("Hymn")));
            m->cmdDisplay_Click();
            QVERIFY(screen2Loaded() && screen2()->isVisible());
        } else if (move == QLatin1String("Show All")) {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
            listprobe::showList(m, QStringLiteral("Favourites"));
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Fav song")));
        } else {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
            if (move == QLatin1String("Cancel"))
                m->cmdAdd_Click();
        }
        settle();
        const QString before = m->lblTest2->text();

        if (move == QLatin1String("click")) {
            QVERIFY(listprobe::gridTo(m, QStringLiteral("Other")));
        } else if (move == QLatin1String("key")) {
            m->TDBGrid1->setFocus();
            QTest::keyClick(m->TDBGrid1, Qt::Key_Down);
        } else if (move == QLatin1String("search")) {
            m->txtSearch->setFocus();
            m->txtSearch->setText(QStringLiteral("Oth"));
            m->Timer1_Timer();
        } else if (move == QLatin1String("Show All")) {
            listprobe::showList(m, QStringLiteral("All"));
        } else if (move == QLatin1String("Favourites")) {
            listprobe::showList(m, QStringLiteral("Favourites"));
        } else if (move == QLatin1String("tab")) {
            listprobe::showList(m, QStringLiteral("3"));
        } else if (move == QLatin1String("Cancel")) {
            m->cmdCancel_Click();
        } else if (move == QLatin1String("N")) {
            f.key('N');
        } else if (move == QLatin1String("P")) {
            f.key('P');
        } else {
            f.key(Vk::Escape);
        }

        jet::Recordset &rs = m->datPrimaryRS->recordset();
        QVERIFY(rs.hasCurrent());
        const QString title = rs.value(QStringLiteral("Title")).toString();
        QVERIFY2(title != before, qPrintable(QStringLiteral("the move stayed on ") + title));
        QCOMPARE(m->txtTitle->text(), title);
        QVERIFY(m->Timer3->isActive());
        settle();
        QCOMPARE(m->lblTest2->text(), title);
        QVERIFY(m->lblTest2->isVisible());
        const int back = rs.value(QStringLiteral("BackColor")).toInt();
        QCOMPARE(m->lblTest2->palette().color(QPalette::Window),
                 QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    }

    // Set and Clear in the pictures dialog place the title on the view's
    // region inside the preview box, as a move in the list does.
    void pictureRegionInTheBox()
    {
        FrmChorus *m = f.m;
        gViewLeft = {0, 600, 1200};
        gViewTop = {0, 450, 900};
        gViewWidth = {0, 10800, 6000};
        gViewHeight = {0, 7470, 4500};
        gViewJustify = {0, 2, 6};
        gViewFontColour = {0, 0xFFFFFF, 0xFFFFFF};
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Other")));
        QVERIFY(listprobe::gridTo(m, QStringLiteral("Hymn")));
        settle();
        const QRect one = m->lblTest2->geometry();
        QVERIFY(m->Picture1->contentsRect().contains(one));
        m->SetEdit_Add();
        PictureAssign::setEntryView(m, 2, false);
        QCOMPARE(m->txtView->text(), QStringLiteral("2"));
        const QRect two = m->lblTest2->geometry();
        m->ViewPos();
        QCOMPARE(two, m->lblTest2->geometry());
        QVERIFY(m->Picture1->contentsRect().contains(two));
        QVERIFY(two != one);
        PictureAssign::placePreviewRegion(m, 1);
        QCOMPARE(m->lblTest2->geometry(), one);
        m->cmdCancel_Click();
    }
};

QTEST_MAIN(TstPreviewFollows)
#include "tst_previewfollows.moc"
