// The options read from the Defaults section when the program starts: their
// defaults on an empty store, and stored values, bounds and malformed text.
#include "common/fixtures.h"
#include "core/module1.h"
#include "core/startupsettings.h"
#include "live/livestate.h"
#include "platform/settingsstore.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"
#include "settings/startupoptions.h"

#include <QTest>

class TstStartupOptions : public QObject
{
    Q_OBJECT
    std::unique_ptr<fixtures::TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<fixtures::TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void emptyStoreGivesTheDefaults()
    {
        ReadOptionsAtStartup();
        QCOMPARE(settingsState().generalFont, QStringLiteral("MS Sans Serif"));
        QVERIFY(!settingsState().outlineOn);
        QCOMPARE(settingsState().outlineColour1, 0xFF0000);
        QCOMPARE(settingsState().outlineColour2, 0xFFFFFF);
        QCOMPARE(settingsState().outlineDepth, short(30));
        QCOMPARE(settingsState().blankingColour, 0xFF0000);
        QVERIFY(settingsState().showMonitor);
        QVERIFY(settingsState().mouseNav);
        QVERIFY(settingsState().loadBible);
        QCOMPARE(settingsState().startBible, QStringLiteral("KJV"));
        QVERIFY(!settingsState().ppMove);
        QCOMPARE(settingsState().previewSlides, short(90));
        QVERIFY(!liveState().projectorControl && !liveState().port2Enabled && !liveState().forceF2);
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("expected");
        QTest::newRow("outline on") << "Outlines" << "True" << "settingsState().outlineOn" << "1";
        QTest::newRow("first-run depth 1 gives 30") << "OutlineDepth" << "1" << "settingsState().outlineDepth" << "30";
        QTest::newRow("depth 80") << "OutlineDepth" << "80" << "settingsState().outlineDepth" << "80";
        QTest::newRow("monitor off") << "Show Monitor" << "False" << "settingsState().showMonitor" << "0";
        QTest::newRow("malformed Boolean reads its default") << "Show Monitor" << "maybe" << "settingsState().showMonitor" << "1";
        QTest::newRow("no Bible at start") << "LoadBible" << "False" << "settingsState().loadBible" << "0";
        QTest::newRow("another Bible") << "Bible" << "WEB" << "settingsState().startBible" << "WEB";
        QTest::newRow("previews below 2") << "Preview Slides" << "0" << "settingsState().previewSlides" << "2";
        QTest::newRow("projector control by number")
            << "Projector Control" << "1" << "liveState().projectorControl" << "1";
        QTest::newRow("projector control True is off")
            << "Projector Control" << "True" << "liveState().projectorControl" << "0";
    }
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, global);
        QFETCH(QString, expected);
        SaveSetting(QStringLiteral("Defaults"), key, stored);
        ReadOptionsAtStartup();
        const QHash<QString, QString> globals = {
            {"settingsState().outlineOn", QString::number(settingsState().outlineOn)},
            {"settingsState().outlineDepth", QString::number(settingsState().outlineDepth)},
            {"settingsState().showMonitor", QString::number(settingsState().showMonitor)},
            {"settingsState().loadBible", QString::number(settingsState().loadBible)},
            {"settingsState().startBible", settingsState().startBible},
            {"settingsState().previewSlides", QString::number(settingsState().previewSlides)},
            {"liveState().projectorControl", QString::number(liveState().projectorControl)},
        };
        QCOMPARE(globals.value(global), expected);
    }

    // Every ranged option, hand-edited past its ends (or to a number no
    // control can hold), reads as the nearer end of what its control
    // allows: the depth, the slide count and the notice interval.
    void rangedOptionsAtTheirExtremes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        const QList<std::tuple<const char *, int, int>> ranges = {
            {"OutlineDepth", 30, 120}, {"Preview Slides", 2, 90}, {"AutoPage", 0, 65}, {"FontSize", 14, 199}};
        for (const auto &[key, lowest, highest] : ranges) {
            const auto row = [&, key = key](const QString &stored, int expected) {
                QTest::addRow("%s %s", key, qPrintable(stored)) << QString::fromLatin1(key) << stored << expected;
            };
            row(QString::number(lowest), lowest);
            row(QString::number(highest), highest);
            row(QString::number(lowest - 1), lowest);
            row(QString::number(highest + 1), highest);
            row("5000", highest);
            row("2147483648", highest);
            row("-2147483649", lowest);
            row("1e300", highest);
            row("-1e300", lowest);
        }
    }
    void rangedOptionsAtTheirExtremes()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        SaveSetting(QStringLiteral("Defaults"), key, stored);
        ReadOptionsAtStartup();
        StartupSettings::readDisplayDefaults();
        const QHash<QString, int> read = {
            {"OutlineDepth", settingsState().outlineDepth}, {"Preview Slides", settingsState().previewSlides}, {"AutoPage", displaySettings().autoPageSecs},
            {"FontSize", displaySettings().defFontSize}};
        QCOMPARE(read.value(key), expected);
    }

    // Every colour setting, hand-edited to a number no colour dialog gives
    // (negative, past 24 bits: the projection would take it for no colour
    // or a system colour), reads as its default, as malformed text does.
    void coloursOutsideTheirRangeReadAsDefault_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        const QList<std::tuple<const char *, const char *, int>> colours = {
            {"Defaults", "BackColour", 0xFFFFFF}, {"Defaults", "ForeColour", 0},
            {"Defaults", "Outline1", 0xFF0000},   {"Defaults", "Outline2", 0xFFFFFF},
            {"Defaults", "Blanking", 0xFF0000},   {"Defaults", "Function Key5", 0x000001},
            {"Defaults", "Function Key11", 0x000007}, {"Message", "Back", 33023},
            {"Message", "Fore", 0xFFFFFF}};
        for (const auto &[section, key, fallback] : colours) {
            const auto row = [&, section = section, key = key](const QString &stored, int expected) {
                QTest::addRow("%s %s", key, qPrintable(stored))
                    << QString::fromLatin1(section) << QString::fromLatin1(key) << stored << expected;
            };
            row("0", 0);
            row("16777215", 0xFFFFFF);
            row("4210752", 0x404040);
            row("16777216", fallback);
            row("-1", fallback);
            row("-2147483643", fallback); // &H80000005, a system colour
            row("2147483647", fallback);
        }
    }
    void coloursOutsideTheirRangeReadAsDefault()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        SaveSetting(section, key, stored);
        ReadOptionsAtStartup();
        StartupSettings::readDisplayDefaults();
        const std::array<int, 7> labels = {1, 2, 3, 4, 5, 6, 7};
        const int optionsRead5 = displaySettings().fKeyColour[0], optionsRead11 = displaySettings().fKeyColour[6];
        StartupSettings::readFunctionKeyColours(labels);
        const QHash<QString, int> read = {
            {"BackColour", displaySettings().defBackColour},
            {"ForeColour", displaySettings().defForeColour},
            {"Outline1", settingsState().outlineColour1},
            {"Outline2", settingsState().outlineColour2},
            {"Blanking", settingsState().blankingColour},
            {"Function Key5", displaySettings().fKeyColour[0]},
            {"Function Key11", displaySettings().fKeyColour[6]},
            {"Back", StartupSettings::readNoticeSettings().backColour},
            {"Fore", StartupSettings::readNoticeSettings().foreColour},
        };
        QCOMPARE(read.value(key), expected);
        // The options' own load reads the function keys the same way, with
        // the squares' colours as defaults.
        if (key == QLatin1String("Function Key5"))
            QCOMPARE(optionsRead5, expected == 1 ? 0x000000 : expected);
        if (key == QLatin1String("Function Key11"))
            QCOMPARE(optionsRead11, expected == 7 ? 0x00FFFF : expected);
    }
};

QTEST_MAIN(TstStartupOptions)
#include "tst_startupoptions.moc"
