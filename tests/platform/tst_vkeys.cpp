// Qt keys to virtual-key codes, and the key-state tracker that key polling
// reads.
#include "platform/keystatetracker.h"
#include "platform/vkeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

class TstVkeys : public QObject
{
    Q_OBJECT
private slots:
    void table_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("vk");
        QTest::newRow("A") << int(Qt::Key_A) << false << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << false << 90;
        QTest::newRow("0") << int(Qt::Key_0) << false << 48;
        QTest::newRow("9") << int(Qt::Key_9) << false << 57;
        QTest::newRow("shifted 2 (UK)") << int(Qt::Key_QuoteDbl) << false << 50;
        QTest::newRow("shifted 8") << int(Qt::Key_Asterisk) << false << 56;
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
        QTest::newRow("F2") << int(Qt::Key_F2) << false << 113;
        QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 38;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 40;
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 13;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << 27;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << 32;
        QTest::newRow("PgUp") << int(Qt::Key_PageUp) << false << 33;
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << false << 34;
        QTest::newRow("End") << int(Qt::Key_End) << false << 35;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 36;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << false << 19;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << false << 17;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << false << 18;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 105;
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << 106;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << 107;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << 109;
        QTest::newRow("keypad .") << int(Qt::Key_Period) << true << 110;
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << 111;
        QTest::newRow("keypad Home (NumLock off)") << int(Qt::Key_Home) << true << 36;
        QTest::newRow("keypad Delete (NumLock off)") << int(Qt::Key_Delete) << true << 46;
        QTest::newRow(";") << int(Qt::Key_Semicolon) << false << 186;
        QTest::newRow("=") << int(Qt::Key_Equal) << false << 187;
        QTest::newRow("+ main keyboard") << int(Qt::Key_Plus) << false << 187;
        QTest::newRow(",") << int(Qt::Key_Comma) << false << 188;
        QTest::newRow("- main keyboard") << int(Qt::Key_Minus) << false << 189;
        QTest::newRow(". main keyboard") << int(Qt::Key_Period) << false << 190;
        QTest::newRow("/ main keyboard") << int(Qt::Key_Slash) << false << 191;
        QTest::newRow("' (UK)") << int(Qt::Key_Apostrophe) << false << 192;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << false << 219;
        QTest::newRow("\\") << int(Qt::Key_Backslash) << false << 220;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << false << 221;
        QTest::newRow("# (UK)") << int(Qt::Key_NumberSign) << false << 222;
        QTest::newRow("` (UK)") << int(Qt::Key_QuoteLeft) << false << 223;
        QTest::newRow("Ctrl+Break") << int(Qt::Key_Cancel) << false << 3;
        QTest::newRow("Sleep") << int(Qt::Key_Sleep) << false << 95;
        QTest::newRow("keypad 5 (NumLock off)") << int(Qt::Key_Clear) << true << 12;
        QTest::newRow("keypad Insert (NumLock off)") << int(Qt::Key_Insert) << true << 45;
        QTest::newRow("F5") << int(Qt::Key_F5) << false << 116;
        QTest::newRow("F11") << int(Qt::Key_F11) << false << 122;
        QTest::newRow("shifted ] (UK)") << int(Qt::Key_BraceRight) << false << 221;
        QTest::newRow("shifted # (UK)") << int(Qt::Key_AsciiTilde) << false << 222;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 8;
        QTest::newRow("no code") << int(Qt::Key_Eacute) << false << 0;
    }
    void table()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, vk);
        QCOMPARE(VirtualKeyFromQt(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier), vk);
    }

    // A key of the digit row is its digit on every layout, shifted or not,
    // told by its X key code; a key event without one keeps the table.
    void digitRowByPlace_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<int>("vk");
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("US Shift+3 (#)") << int(Qt::Key_NumberSign) << shift << 12 << int('3');
        QTest::newRow("US Shift+2 (@)") << int(Qt::Key_At) << shift << 11 << int('2');
        QTest::newRow("UK Shift+3 (pound)") << int(Qt::Key_sterling) << shift << 12 << int('3');
        QTest::newRow("German Shift+3 (section)") << int(Qt::Key_section) << shift << 12 << int('3');
        QTest::newRow("French 1 (&)") << int(Qt::Key_Ampersand) << 0 << 10 << int('1');
        QTest::newRow("US Shift+0") << int(Qt::Key_ParenRight) << shift << 19 << int('0');
        QTest::newRow("plain 9") << int(Qt::Key_9) << 0 << 18 << int('9');
        QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << 89 << int(Vk::Numpad0 + 3);
        QTest::newRow("# key of the UK layout") << int(Qt::Key_NumberSign) << 0 << 51 << int(Vk::Oem7);
        QTest::newRow("no key code") << int(Qt::Key_NumberSign) << shift << 0 << int(Vk::Oem7);
    }
    void digitRowByPlace()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, scanCode);
        QFETCH(int, vk);
        const QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), quint32(scanCode), 0, 0);
        QCOMPARE(VirtualKeyFromEvent(&e), vk);
    }

    void shiftState()
    {
        QCOMPARE(ShiftStateFromQt(Qt::NoModifier), 0);
        QCOMPARE(ShiftStateFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
        QCOMPARE(ShiftStateFromQt(Qt::ControlModifier | Qt::KeypadModifier), 2);
    }

    void init() { KeyStateTracker::instance().reset(); }

    void trackerNothingPressed()
    {
        auto &t = KeyStateTracker::instance();
        for (int vk = 1; vk < 256; ++vk)
            QCOMPARE(t.asyncKeyState(vk), 0);
    }

    void trackerHeldKeyStaysDown()
    {
        QLineEdit edit;
        auto &t = KeyStateTracker::instance();
        QTest::keyPress(&edit, Qt::Key_A);
        QVERIFY(t.asyncKeyState('A') & KeyStateTracker::DownBit);
        // Still held: every query sees it, not just the first.
        QVERIFY(t.asyncKeyState('A') != 0);
        QVERIFY(t.asyncKeyState('A') != 0);
        QTest::keyRelease(&edit, Qt::Key_A);
        QCOMPARE(t.asyncKeyState('A'), 0);
    }

    void trackerPressedAndReleasedReadOnce()
    {
        QLineEdit edit;
        auto &t = KeyStateTracker::instance();
        QTest::keyClick(&edit, Qt::Key_F2);
        QCOMPARE(t.asyncKeyState(Vk::F2), int(KeyStateTracker::PressedBit));
        QCOMPARE(t.asyncKeyState(Vk::F2), 0);
        // Another key's query does not clear this one.
        QTest::keyClick(&edit, Qt::Key_F3);
        QCOMPARE(t.asyncKeyState(Vk::F2), 0);
        QVERIFY(t.asyncKeyState(Vk::F3) != 0);
    }

    void trackerKeypadAndModifiers()
    {
        QLineEdit edit;
        auto &t = KeyStateTracker::instance();
        QTest::keyPress(&edit, Qt::Key_5, Qt::KeypadModifier);
        QVERIFY(t.isDown(Vk::Numpad0 + 5));
        QVERIFY(!t.isDown('5'));
        QTest::keyRelease(&edit, Qt::Key_5, Qt::KeypadModifier);
        QVERIFY(!t.isDown(Vk::Numpad0 + 5));

        QTest::keyPress(&edit, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(t.isDown(Vk::Menu));
        QTest::keyRelease(&edit, Qt::Key_Alt);
        QVERIFY(!t.isDown(Vk::Menu));
    }

    void trackerAutoRepeatKeepsKeyDown()
    {
        QLineEdit edit;
        auto &t = KeyStateTracker::instance();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&edit, &press);
        QCoreApplication::sendEvent(&edit, &repeatRelease);
        QVERIFY(t.isDown(Vk::Down));
    }

    void trackerReleaseMatchesThePhysicalKey()
    {
        // Shift+' on a US keyboard gives '"' (code 50 here); Shift comes up
        // before the key, whose release then reads as "'" (192).
        QLineEdit edit;
        auto &t = KeyStateTracker::instance();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, 48, 0, 0, QStringLiteral("\""));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Apostrophe, Qt::NoModifier, 48, 0, 0, QStringLiteral("'"));
        QCoreApplication::sendEvent(&edit, &press);
        QVERIFY(t.isDown('2'));
        QCoreApplication::sendEvent(&edit, &release);
        QVERIFY(!t.isDown('2'));
        QVERIFY(!t.isDown(Vk::Oem3));
    }
};

QTEST_MAIN(TstVkeys)
#include "tst_vkeys.moc"
