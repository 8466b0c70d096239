// Module1's shared helpers: line breaking at commas, the key flush, window
// centring and the main window's small operations.
#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/keystatetracker.h"
#include "platform/vkeys.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// A text of `length` letters (no blanks or commas) with ", " at each
// 1-based position of `commaBlank` and a bare "," at each of `bareComma`.
QString makeText(int length, const QList<int> &commaBlank, const QList<int> &bareComma = {})
{
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(QLatin1Char('a' + i % 26));
    for (int p : commaBlank) {
        s[p - 1] = QLatin1Char(',');
        s[p] = QLatin1Char(' ');
    }
    for (int p : bareComma)
        s[p - 1] = QLatin1Char(',');
    return s;
}

// Characters `from` to `to` (1-based, inclusive).
QString part(const QString &s, int from, int to)
{
    return s.mid(from - 1, to - from + 1);
}

} // namespace

class TstModule1 : public QObject
{
    Q_OBJECT
private slots:
    void init() { KeyStateTracker::instance().reset(); }

    void wrapAtCommas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines"); // empty: the text comes back unchanged

        QTest::newRow("exactly 90") << makeText(90, {40}) << QStringList();
        {
            QString t = makeText(150, {60, 120});
            t.replace(10, 2, QStringLiteral("\r\n"));
            QTest::newRow("holds CR LF") << t << QStringList();
        }
        QTest::newRow("commas without blank") << makeText(140, {}, {20, 50, 90, 130}) << QStringList();
        {
            const QString t = makeText(95, {40});
            QTest::newRow("95 with ', ' at 40") << t << QStringList{part(t, 1, 40), part(t, 42, 95)};
        }
        {
            const QString t = makeText(150, {120});
            QTest::newRow("150, only ', ' at 120") << t << QStringList{part(t, 1, 120), part(t, 122, 150)};
        }
        {
            const QString t = makeText(230, {60, 130, 200});
            QTest::newRow("230 with ', ' at 60/130/200")
                << t << QStringList{part(t, 1, 60), part(t, 62, 130), part(t, 132, 200), part(t, 202, 230)};
        }
        {
            // The earlier break falls on the comma of a number: nothing of
            // the number is lost.
            QString t = makeText(150, {140});
            t.replace(77, 6, QStringLiteral("10,000")); // comma at position 80
            QTest::newRow("10,000 kept")
                << t << QStringList{part(t, 1, 80), part(t, 81, 140), part(t, 142, 150)};
        }
        {
            // The loop may break at a comma near the start.
            const QString t = makeText(200, {8, 150});
            QTest::newRow("early comma")
                << t << QStringList{part(t, 1, 8), part(t, 10, 150), part(t, 152, 200)};
        }
        QTest::newRow("last ', ' beyond 32767") << makeText(40000, {100, 35000}) << QStringList();
    }
    void wrapAtCommas()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const QString original = text;
        const QString result = WrapAtCommas(text);
        QCOMPARE(result, text); // the caller's text changes too
        if (lines.isEmpty())
            QCOMPARE(result, original);
        else
            QCOMPARE(result.split(QStringLiteral("\r\n")), lines);
    }

    void flushKeyStates()
    {
        QLineEdit edit;
        QCOMPARE(FlushKeyStates(), QString());

        // A key held is seen by every flush.
        QTest::keyPress(&edit, Qt::Key_A);
        QCOMPARE(FlushKeyStates(), QStringLiteral("A"));
        QCOMPARE(FlushKeyStates(), QStringLiteral("A"));
        QTest::keyRelease(&edit, Qt::Key_A);

        // A key pressed and released before the first flush is gone by the second.
        QTest::keyClick(&edit, Qt::Key_B);
        QCOMPARE(FlushKeyStates(), QStringLiteral("B"));
        QCOMPARE(FlushKeyStates(), QString());

        // The highest code found wins; keys outside 13..88 do not count.
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_X);
        QTest::keyClick(&edit, Qt::Key_Z);
        QCOMPARE(FlushKeyStates(), QStringLiteral("X"));
        // The flush cleared the presses it read, and only those.
        auto &t = KeyStateTracker::instance();
        QCOMPARE(t.asyncKeyState(Vk::Return), 0);
        QVERIFY(t.asyncKeyState(Vk::KeyZ) != 0);
    }

    void centreForm()
    {
        screenGeometry().primaryWidth = 1024 * 15;
        screenGeometry().primaryHeight = 768 * 15;
        QWidget small;
        small.resize(200, 100);
        CentreForm(&small);
        QCOMPARE(small.pos(), QPoint(412, 334));

        QWidget large;
        large.resize(2000, 1000);
        CentreForm(&large);
        QCOMPARE(large.pos(), QPoint(-488, -116));

        CentreForm(nullptr);
    }

    void winIdTakesOnlyTheProgramsWindow()
    {
        appState().mainHwnd = 0;
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        MainWindowOps::WinID();
        QCOMPARE(appState().mainHwnd, WId(0));

        QWidget main;
        main.setWindowTitle(QStringLiteral("Cantiva  [LIVE]"));
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QCOMPARE(GetWindowTitle(main.windowHandle()->winId()), QStringLiteral("Cantiva  [LIVE]"));
        MainWindowOps::WinID();
        QCOMPARE(appState().mainHwnd, main.windowHandle()->winId());
        QCOMPARE(GetWindowTitle(0), QString());
    }

    void waitPause_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("pause");
        QTest::newRow("rounds down") << 100.2 << 2.8;
        QTest::newRow("half to even, down") << 100.5 << 2.5;
        QTest::newRow("half to even, up") << 101.5 << 3.5;
        QTest::newRow("rounds up") << 36000.7 << 3.3;
        QTest::newRow("just before midnight") << 86399.7 << 3.3;
    }
    void waitPause()
    {
        QFETCH(double, start);
        QFETCH(double, pause);
        QCOMPARE(MainWindowOps::WaitPauseSeconds(start), pause);
    }
};

QTEST_MAIN(TstModule1)
#include "tst_module1.moc"
