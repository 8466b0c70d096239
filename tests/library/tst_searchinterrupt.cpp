// A search gives way to the window while it runs: a keystroke into the
// search box's window drops it, other input waits for it, and every held
// event is delivered afterwards.
#include "common/fixtures.h"
#include "common/servedevents.h"
#include "library/searchinterrupt.h"
#include "platform/dbworkspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace jet;

namespace {

// A statement that runs for a good while: counting to n.
QString counting(int n)
{
    return QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                          "select count(*) from c")
        .arg(n);
}

void typeInto(QWidget *w, Qt::Key key, const QString &text)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// A widget whose painting reads the database, as the entry list's grid
// reads the values of the rows it shows.
class DatabasePainter : public QWidget
{
public:
    DatabasePainter(std::shared_ptr<Database> db, QWidget *parent) : QWidget(parent), m_db(std::move(db)) {}
    int paints = 0;
    QVariant read;
    bool failed = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        try {
            read = m_db->scalar(counting(300000));
        } catch (const Error &) {
            failed = true;
        }
    }

private:
    std::shared_ptr<Database> m_db;
};

} // namespace

class TstSearchInterrupt : public QObject
{
    Q_OBJECT

    fixtures::TempDatabase m_fx;
    std::shared_ptr<Database> m_db;
    QWidget m_main, m_other;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_otherBox = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.isValid());
        m_db = Workspace::defaultWorkspace().openDatabase(m_fx.path(), true, false);
        m_box = new QLineEdit(&m_main);
        m_otherBox = new QLineEdit(&m_other);
        m_main.show();
        m_other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_main));
        QVERIFY(QTest::qWaitForWindowExposed(&m_other));
    }
    void cleanupTestCase()
    {
        m_db.reset();
        Workspace::defaultWorkspace().close();
    }
    void init()
    {
        m_box->clear();
        m_otherBox->clear();
    }

    void keystrokeDropsTheSearch()
    {
        typeInto(m_box, Qt::Key_A, QStringLiteral("a"));
        int number = 0;
        {
            SearchInterrupt guard(m_db->handle(), m_box);
            number = attempt([&] { m_db->scalar(counting(200000000)); });
            QVERIFY(guard.dropped());
            // Held back while the statement ran.
            QCOMPARE(m_box->text(), QString());
        }
        QVERIFY(number != 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_box->text(), QStringLiteral("a"));
        // The connection is free for the next search.
        QCOMPARE(m_db->scalar(counting(10)).toInt(), 10);
    }

    // The window painted in the same pause that took the keystroke: its
    // own reading of the database runs to its end (an error thrown out of
    // a paint would leave the widget never painted again), and the widget
    // is painted again afterwards.
    void paintAfterTheKeystrokeReadsWhole()
    {
        auto *painter = new DatabasePainter(m_db, nullptr);
        painter->resize(50, 20);
        painter->show();
        QVERIFY(QTest::qWaitForWindowExposed(painter));
        QTRY_VERIFY(painter->paints > 0);
        painter->paints = 0;
        typeInto(m_box, Qt::Key_C, QStringLiteral("c"));
        painter->update();
        {
            SearchInterrupt guard(m_db->handle(), m_box);
            attempt([&] { m_db->scalar(counting(200000000)); });
            QVERIFY(guard.dropped());
        }
        QVERIFY(painter->paints > 0);
        QVERIFY(!painter->failed);
        QCOMPARE(painter->read.toInt(), 300000);
        const int paints = painter->paints;
        painter->update();
        QTRY_VERIFY(painter->paints > paints);
        QCOMPARE(m_box->text(), QStringLiteral("c"));
        delete painter;
    }

    // Input for another window waits for the statement and does not drop
    // it; meanwhile the window is served.
    void otherInputWaits()
    {
        ServedEvents served;
        typeInto(m_otherBox, Qt::Key_B, QStringLiteral("b"));
        QCoreApplication::postEvent(&served, new QEvent(QEvent::User));
        QVariant count;
        {
            SearchInterrupt guard(m_db->handle(), m_box);
            count = m_db->scalar(counting(10000000));
            QVERIFY(!guard.dropped());
            QCOMPARE(m_otherBox->text(), QString());
        }
        QCOMPARE(count.toInt(), 10000000);
        QCOMPARE(served.count, 1);
        QCoreApplication::processEvents();
        QCOMPARE(m_otherBox->text(), QStringLiteral("b"));
    }

    // Once the search's rows are read (finish()), statements run whole:
    // nothing is served and a keystroke drops nothing; the input held back
    // before still goes on when the guard ends.
    void finishedStatementsRunWhole()
    {
        ServedEvents served;
        typeInto(m_otherBox, Qt::Key_E, QStringLiteral("e"));
        {
            SearchInterrupt guard(m_db->handle(), m_box);
            QCOMPARE(m_db->scalar(counting(10000000)).toInt(), 10000000);
            QCOMPARE(m_otherBox->text(), QString());
            guard.finish();
            typeInto(m_box, Qt::Key_F, QStringLiteral("f"));
            QCoreApplication::postEvent(&served, new QEvent(QEvent::User));
            QCOMPARE(m_db->scalar(counting(10000000)).toInt(), 10000000);
            QVERIFY(!guard.dropped());
            QCOMPARE(served.count, 0);
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_otherBox->text(), QStringLiteral("e"));
        QCOMPARE(m_box->text(), QStringLiteral("f"));
        QCOMPARE(served.count, 1);
    }

    // A read ahead gives way to whatever the operator does next: a key or
    // a click in any window ends it (a modifier alone does not), and the
    // input goes on to its window afterwards.
    void anyInputEndsAReadAhead_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ends");
        QTest::newRow("key in the search box's window") << "key here" << true;
        QTest::newRow("key in another window") << "key" << true;
        QTest::newRow("click in another window") << "click" << true;
        QTest::newRow("modifier alone") << "shift" << false;
    }
    void anyInputEndsAReadAhead()
    {
        QFETCH(QString, input);
        QFETCH(bool, ends);
        QPushButton button(&m_other);
        button.show();
        QSignalSpy clicked(&button, &QPushButton::clicked);
        const QPoint centre = button.rect().center();
        if (input == QLatin1String("key here")) {
            typeInto(m_box, Qt::Key_H, QStringLiteral("h"));
        } else if (input == QLatin1String("key")) {
            typeInto(m_otherBox, Qt::Key_K, QStringLiteral("k"));
        } else if (input == QLatin1String("click")) {
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre),
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                                                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        } else {
            QCoreApplication::postEvent(m_otherBox, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
        }
        int number = 0;
        {
            SearchInterrupt guard(m_db->handle(), m_box, SearchInterrupt::Kind::ReadAhead);
            number = attempt([&] { m_db->scalar(counting(ends ? 200000000 : 3000000)); });
            QCOMPARE(guard.dropped(), ends);
            QCOMPARE(m_otherBox->text(), QString());
            QCOMPARE(clicked.count(), 0);
        }
        QCOMPARE(number != 0, ends);
        QCoreApplication::processEvents();
        if (input == QLatin1String("key here"))
            QCOMPARE(m_box->text(), QStringLiteral("h"));
        if (input == QLatin1String("key"))
            QCOMPARE(m_otherBox->text(), QStringLiteral("k"));
        QCOMPARE(clicked.count(), input == QLatin1String("click") ? 1 : 0);
    }

    // A modifier alone is no keystroke that drops the search.
    void modifierAloneKeepsTheSearch()
    {
        QCoreApplication::postEvent(m_box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
        SearchInterrupt guard(m_db->handle(), m_box);
        QCOMPARE(m_db->scalar(counting(3000000)).toInt(), 3000000);
        QVERIFY(!guard.dropped());
    }
};

QTEST_MAIN(TstSearchInterrupt)
#include "tst_searchinterrupt.moc"
