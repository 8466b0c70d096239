// An event hook hands its function the events of the types it was given,
// of each object it watches, and the function's answer decides whether
// the object still gets the event.
#include "platform/eventhook.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TstEventHook : public QObject
{
    Q_OBJECT
private slots:
    void typedKey_data()
    {
        QTest::addColumn<bool>("keysAsked");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("text");
        QTest::newRow("key press let through") << true << false << 1 << "a";
        QTest::newRow("key press stopped") << true << true << 1 << "";
        QTest::newRow("key press not asked for") << false << true << 0 << "a";
    }
    void typedKey()
    {
        QFETCH(bool, keysAsked);
        QFETCH(bool, stop);
        QFETCH(int, calls);
        QFETCH(QString, text);
        QWidget owner;
        auto *box = new QLineEdit(&owner);
        auto *other = new QLineEdit(&owner);
        QLineEdit *missing = nullptr;
        int called = 0;
        QObject *seen = nullptr;
        EventHook *hook = EventHook::install(&owner, {missing, box},
                                             {keysAsked ? QEvent::KeyPress : QEvent::FocusIn},
                                             [&](QObject *watched, QEvent *e) {
                                                 ++called;
                                                 seen = watched;
                                                 return stop && e->type() == QEvent::KeyPress;
                                             });
        QCOMPARE(hook->parent(), &owner);
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(called, calls);
        QCOMPARE(box->text(), text);
        if (calls > 0)
            QCOMPARE(seen, box);
        // A box it does not watch is left alone.
        QTest::keyClick(other, Qt::Key_A);
        QCOMPARE(called, calls);
        QCOMPARE(other->text(), QStringLiteral("a"));
        // Watched later, it is handed over too.
        hook->watch({other});
        QTest::keyClick(other, Qt::Key_B);
        QCOMPARE(called, 2 * calls);
        QCOMPARE(other->text(), stop && keysAsked ? QStringLiteral("a") : QStringLiteral("ab"));
    }
};

QTEST_MAIN(TstEventHook)
#include "tst_eventhook.moc"
