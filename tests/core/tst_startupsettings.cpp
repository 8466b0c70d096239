// The settings the main window's load reads: defaults of an empty store,
// exact comparisons, numbers and malformed texts.
#include "common/fixtures.h"
#include "core/appstate.h"
#include "core/module1.h"
#include "core/startupgeometry.h"
#include "core/startupsettings.h"
#include "library/librarystate.h"
#include "live/livestate.h"
#include "platform/desktophelper.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "settings/displaysettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace StartupSettings;

namespace {

const std::array<int, 7> kLabelColours{11, 12, 13, 14, 15, 16, 17};

void put(const char *section, const char *key, const QString &value)
{
    SaveSetting(QLatin1String(section), QLatin1String(key), value);
}

} // namespace

class TstStartupSettings : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<fixtures::TempSettings> m_settings;

private slots:
    void init()
    {
        m_settings.reset(new fixtures::TempSettings);
        QVERIFY(m_settings->isValid());
    }

    void emptyStoreGivesTheDefaults()
    {
        // Globals start away from their defaults so each reader must set them.
        liveState().projectorControl = true;
        liveState().portWasOpen = false;
        liveState().forceF2 = true;
        displaySettings().fKeyColour.fill(-1);
        displaySettings().backupDrive = QStringLiteral("x");
        displaySettings().homePagePicture = QStringLiteral("x");
        displaySettings().keyNext = displaySettings().keyPrev = 0;
        displaySettings().defBackColour = displaySettings().defForeColour = -1;
        displaySettings().defFont.clear();
        displaySettings().defFontSize = displaySettings().autoPageSecs = -1;
        displaySettings().applyToAll = true;
        libraryState().filterNeedsUpdate = false;
        displaySettings().copyrightVisible = displaySettings().sequenceVisible = displaySettings().musicVisible = false;
        appState().hideDesktopIcons = true;

        const ScreenMode mode = readScreenMode();
        QVERIFY(mode.singleScreen);

        const ProjectorSettings p = readProjectorSettings();
        QVERIFY(!p.projectorControl);
        QVERIFY(!liveState().projectorControl);
        QVERIFY(!liveState().portWasOpen);
        QVERIFY(liveState().forceF2); // not read with projector control off

        QVERIFY(!readSongbookSearch());

        readFunctionKeyColours(kLabelColours);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(displaySettings().fKeyColour[i], kLabelColours[i]);
        QCOMPARE(displaySettings().fKeyColour[7], -1);

        readBackupAndHomePage();
        QCOMPARE(displaySettings().backupDrive, QStringLiteral("A:"));
        QCOMPARE(displaySettings().homePagePicture, QString());

        readNavigationKeys();
        QCOMPARE(displaySettings().keyNext, short(Vk::Down));
        QCOMPARE(displaySettings().keyPrev, short(Vk::Up));

        readDisplayDefaults();
        QCOMPARE(displaySettings().defBackColour, 16777215);
        QCOMPARE(displaySettings().defForeColour, 0);
        QCOMPARE(displaySettings().defFont, QStringLiteral("Arial"));
        QCOMPARE(displaySettings().defFontSize, 40);
        QCOMPARE(displaySettings().autoPageSecs, 5);

        readApplyToAll();
        QVERIFY(!displaySettings().applyToAll);

        readFilterUpdate();
        QVERIFY(libraryState().filterNeedsUpdate);

        readFooterVisibility();
        QVERIFY(displaySettings().copyrightVisible);
        QVERIFY(displaySettings().sequenceVisible);
        QVERIFY(displaySettings().musicVisible);

        const NoticeSettings n = readNoticeSettings();
        QCOMPARE(n.text, QStringLiteral("Will owner of illegally parked car Z123 ABC - collect it "
                                        "from the police compound."));
        QCOMPARE(n.backColour, 33023);
        QCOMPARE(n.foreColour, 16777215);
        QCOMPARE(n.font, QStringLiteral("Arial"));
        QCOMPARE(n.fontSizeText, QStringLiteral("30"));
        QCOMPARE(n.delayText, QStringLiteral("10"));
        QVERIFY(n.positionBottom);

        DesktopHelper helper;
        QVERIFY(!StartupGeometry::ApplyDesktopIcons(helper));
        QVERIFY(!appState().hideDesktopIcons);
        QCOMPARE(helper.requests(), QList{DesktopHelper::Request::ShowDesktopIcons});

        QVERIFY(!readTaskBar());
        QCOMPARE(readPrepScreenLeft(123.5), 123.5);
        QCOMPARE(readPrepScreenTop(-7), -7.0);
        QVERIFY(!readAutoCheck());

        // Reading writes nothing.
        QVERIFY(SettingsStore::sections().isEmpty());
    }

    void screenModeComparesExactly_data()
    {
        QTest::addColumn<QString>("hardware");
        QTest::addColumn<QString>("displayRes");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("res800");
        QTest::newRow("Single") << "Single" << "1024" << true << false;
        QTest::newRow("single is dual") << "single" << QString() << false << true;
        QTest::newRow("dual default 800") << "Dual" << QString() << false << true;
        QTest::newRow("dual 1024") << "Dual" << "1024" << false << false;
        QTest::newRow("dual 800.0 is not 800") << "Dual" << "800.0" << false << false;
        QTest::newRow("blank is dual") << "" << "800" << false << true;
    }
    void screenModeComparesExactly()
    {
        QFETCH(QString, hardware);
        QFETCH(QString, displayRes);
        QFETCH(bool, single);
        QFETCH(bool, res800);
        put("Defaults", "Hardware", hardware);
        if (!displayRes.isNull())
            put("Defaults", "Display Res", displayRes);
        const ScreenMode mode = readScreenMode();
        QCOMPARE(mode.singleScreen, single);
        QCOMPARE(mode.res800, res800);
    }

    void projectorControlCountsOnlyTheNumberOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1.0") << "1.0" << true;
        QTest::newRow("1 and text") << "1 port" << true;
        QTest::newRow("True is 0") << "True" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("2") << "2" << false;
    }
    void projectorControlCountsOnlyTheNumberOne()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        put("Defaults", "Projector Control", stored);
        put("Defaults", "Port2 Enabled", QStringLiteral("1"));
        put("Defaults", "Force F2", QStringLiteral("True"));
        put("Defaults", "F3 Action", QStringLiteral("Freeze"));
        liveState().projectorControl = !on;
        liveState().portWasOpen = false;
        liveState().forceF2 = true;
        const ProjectorSettings p = readProjectorSettings();
        QCOMPARE(p.projectorControl, on);
        QCOMPARE(liveState().projectorControl, on);
        QCOMPARE(liveState().portWasOpen, on);
        QCOMPARE(p.port2Enabled, on);
        QVERIFY(!p.forceF2); // "True" read as a number is 0
        QCOMPARE(liveState().forceF2, !on);
        QCOMPARE(p.f2Action, QString());
        QCOMPARE(p.f3Action, on ? QStringLiteral("Freeze") : QString());
    }

    void exactLiteralsAndBooleans()
    {
        put("Defaults", "ApplyToAll", QStringLiteral("no"));
        readApplyToAll();
        QVERIFY(displaySettings().applyToAll);
        put("Defaults", "ApplyToAll", QStringLiteral("No"));
        readApplyToAll();
        QVERIFY(!displaySettings().applyToAll);

        put("Defaults", "Keys", QStringLiteral("downup"));
        readNavigationKeys();
        QCOMPARE(displaySettings().keyNext, short(Vk::Right));
        QCOMPARE(displaySettings().keyPrev, short(Vk::Left));

        // Filter\Update other than "Yes" leaves the flag alone.
        put("Filter", "Update", QStringLiteral("yes"));
        libraryState().filterNeedsUpdate = false;
        readFilterUpdate();
        QVERIFY(!libraryState().filterNeedsUpdate);
        libraryState().filterNeedsUpdate = true;
        put("Filter", "Update", QStringLiteral("No"));
        readFilterUpdate();
        QVERIFY(libraryState().filterNeedsUpdate);

        put("Songbook", "Search", QStringLiteral("True"));
        QVERIFY(readSongbookSearch());
        put("Reminder", "Auto", QStringLiteral("-1"));
        QVERIFY(readAutoCheck());
        put("Defaults", "TaskBar", QStringLiteral("true"));
        QVERIFY(readTaskBar());
        put("Message", "Position", QStringLiteral("False"));
        QVERIFY(!readNoticeSettings().positionBottom);
    }

    void numbersAreRoundedHalfToEven_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("40.5") << "40.5" << 40;
        QTest::newRow("41.5") << "41.5" << 42;
        QTest::newRow("no leading number") << "big" << 0;
        QTest::newRow("90") << "90" << 90;
        QTest::newRow("leading number") << "36pt" << 36;
        QTest::newRow("too large reads as the highest") << "1e20" << -1;
    }
    void numbersAreRoundedHalfToEven()
    {
        QFETCH(QString, stored);
        QFETCH(int, value);
        put("Defaults", "FontSize", stored);
        put("Defaults", "AutoPage", stored);
        readDisplayDefaults();
        // Each is held to what its box allows: the size 14 to 199, the
        // notice interval 0 to 65.
        QCOMPARE(displaySettings().defFontSize, value < 0 ? 199 : std::clamp(value, 14, 199));
        QCOMPARE(displaySettings().autoPageSecs, value < 0 ? 65 : std::clamp(value, 0, 65));
    }

    void noticeNumbersShowTheirDecimalText()
    {
        put("Message", "FontSize", QStringLiteral("12abc"));
        put("Message", "Delay", QStringLiteral("7.5"));
        put("Message", "Text", QStringLiteral("Tea after the service"));
        put("Message", "Back", QStringLiteral("255"));
        const NoticeSettings n = readNoticeSettings();
        QCOMPARE(n.fontSizeText, QStringLiteral("12"));
        QCOMPARE(n.delayText, QStringLiteral("7.5"));
        QCOMPARE(n.text, QStringLiteral("Tea after the service"));
        QCOMPARE(n.backColour, 255);
    }

    void malformedTextsReadAsTheirDefaults()
    {
        put("Defaults", "BackColour", QStringLiteral("white"));
        put("Defaults", "ForeColour", QStringLiteral("12x"));
        put("Defaults", "Function Key7", QStringLiteral("red"));
        put("Defaults", "Function Key11", QStringLiteral("255"));
        put("Defaults", "CopyrightVisible", QStringLiteral("Yes"));
        put("Defaults", "SequenceVisible", QStringLiteral("False"));
        put("Defaults", "Hide Desktop Icons", QStringLiteral("maybe"));
        put("Message", "Fore", QStringLiteral(""));

        readDisplayDefaults();
        QCOMPARE(displaySettings().defBackColour, 16777215);
        QCOMPARE(displaySettings().defForeColour, 0);

        readFunctionKeyColours(kLabelColours);
        QCOMPARE(displaySettings().fKeyColour[2], 13);  // F7 malformed: the label's colour
        QCOMPARE(displaySettings().fKeyColour[6], 255); // F11 as stored

        readFooterVisibility();
        QVERIFY(displaySettings().copyrightVisible);
        QVERIFY(!displaySettings().sequenceVisible);
        QVERIFY(displaySettings().musicVisible);

        QVERIFY(!readHideDesktopIcons());
        QCOMPARE(readNoticeSettings().foreColour, 16777215);
    }

    void hiddenDesktopIconsAreHidden()
    {
        put("Defaults", "Hide Desktop Icons", QStringLiteral("True"));
        DesktopHelper helper;
        QVERIFY(StartupGeometry::ApplyDesktopIcons(helper));
        QVERIFY(appState().hideDesktopIcons);
        QCOMPARE(helper.requests(), QList{DesktopHelper::Request::HideDesktopIcons});
    }
};

QTEST_MAIN(TstStartupSettings)
#include "tst_startupsettings.moc"
