// A letter typed in the list moves it to the first title so begun, and
// the window reaches the screen in one paint: the list at its new row, the
// entry's boxes and the scroll bar a verse box shows or hides once its
// text is laid out are settled before it, so nothing is painted again
// after it.
#include "common/eventcounter.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

const QString kLongVerse =
    QStringLiteral("Line one\nLine two\nLine three\nLine four\nLine five\nLine six\nLine seven");

} // namespace

class TstQuickFindPaint : public QObject
{
    Q_OBJECT

    MainWindowRun m_run;
    FrmChorus *w = nullptr;

private slots:
    void init()
    {
        w = m_run.start();
        QVERIFY(w);
    }

    void cleanup()
    {
        w = nullptr;
        QCOMPARE(m_run.finish(), QStringList());
    }

    void letterPaintsOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<bool>("scrollBar");
        // The found entry's verse is longer than its box: the scroll bar
        // comes with it.
        QTest::newRow("scroll bar comes") << "Quiet Song" << "l" << "Long Verse" << kLongVerse << true;
        // ... and goes with the entry found after it.
        QTest::newRow("scroll bar goes") << "Long Verse" << "q" << "Quiet Song" << "Be still" << false;
    }
    void letterPaintsOnce()
    {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(QString, verse);
        QFETCH(bool, scrollBar);
        QVERIFY(m_run.fx->makeSong(QStringLiteral("Long Verse"), kLongVerse));
        QVERIFY(m_run.fx->makeSong(QStringLiteral("Quiet Song"), QStringLiteral("Be still")));
        m_run.fx->listAll();
        QVERIFY(m_run.fx->moveTo(from));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTableView *list = w->entryListPanel()->grid();
        list->setFocus();
        QTest::qWait(200);

        const EditorControls e = editorControls(w);
        QMap<QObject *, int> paints;
        EventCounter counter(QEvent::Paint, paints);
        qApp->installEventFilter(&counter);
        QTest::keyClicks(list, typed);
        QTRY_VERIFY(paints.value(list->viewport()) > 0);
        QTest::qWait(200);
        qApp->removeEventFilter(&counter);

        QCOMPARE(controls::control<QLineEdit>(w, "txtSearch")->text(), typed);
        QCOMPARE(e.txtTitle->text(), found);
        QCOMPARE(e.txtVerse[1]->toPlainText(), verse);
        QCOMPARE(e.txtVerse[1]->verticalScrollBar()->isVisible(), scrollBar);
        QCOMPARE(paints.value(list->viewport()), 1);
        QCOMPARE(paints.value(e.Picture2_6), 1);
        if (scrollBar)
            QCOMPARE(paints.value(e.txtVerse[1]->verticalScrollBar()), 1);
    }
};

QTEST_MAIN(TstQuickFindPaint)
#include "tst_quickfindpaint.moc"
