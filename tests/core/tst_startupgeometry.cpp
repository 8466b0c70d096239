// The screen side of the start-up: resolution check, projection geometry,
// the projector's screen and the main window's place.
#include "common/fixtures.h"
#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "core/startupgeometry.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "settings/projectionsize.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace StartupGeometry;
using Request = DesktopHelper::Request;

class TstStartupGeometry : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<fixtures::TempSettings> m_settings;

private slots:
    void init()
    {
        m_settings.reset(new fixtures::TempSettings);
        QVERIFY(m_settings->isValid());
        // The operator's screen of the test platform: 1024 x 768 at 96 dpi.
        screenGeometry().primaryWidth = 15360;
        screenGeometry().primaryHeight = 11520;
    }

    void resolutionCheck_data()
    {
        QTest::addColumn<int>("heightPixels");
        QTest::addColumn<bool>("ends");
        QTest::newRow("599 ends") << 599 << true;
        QTest::newRow("600 passes") << 600 << false;
        QTest::newRow("768 passes") << 768 << false;
    }
    void resolutionCheck()
    {
        QFETCH(int, heightPixels);
        QFETCH(bool, ends);
        MsgBoxRecorder recorder;
        QCOMPARE(CheckScreenResolution(heightPixels), ends);
        // The same through the primary screen's height in twips (15 per pixel).
        screenGeometry().primaryHeight = heightPixels * 15;
        QCOMPARE(CheckScreenResolution(), ends);
        if (ends) {
            QCOMPARE(recorder.boxes.size(), 2);
            QCOMPARE(recorder.boxes[0].text, QStringLiteral(
                "This program requires a minimum screen resolution of 800 x 600"));
            QCOMPARE(recorder.boxes[0].icon, MsgIcon::Information);
        } else {
            QVERIFY(recorder.boxes.isEmpty());
        }
    }

    void projectionGeometry_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("res800");
        QTest::addColumn<int>("primaryW");
        QTest::addColumn<int>("primaryH");
        QTest::addColumn<double>("tpp");
        QTest::addColumn<QSize>("projector"); // invalid: no projector screen
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("footer");
        QTest::addColumn<float>("scale");
        const QSize none;
        QTest::newRow("dual 800") << false << true << 15360 << 11520 << 15.0 << none << 12000 << 9000 << 10 << 1.0f;
        QTest::newRow("dual 1024") << false << false << 15360 << 11520 << 15.0 << none << 15360 << 11520 << 12 << 0.74f;
        QTest::newRow("single on 1024") << true << true << 15360 << 11520 << 15.0 << none << 15360 << 11520 << 12 << 0.74f;
        QTest::newRow("single on 800") << true << false << 12000 << 9000 << 15.0 << none << 12000 << 9000 << 10 << 1.0f;
        // Other sizes keep the share of the screen text has at 1024 x 768:
        // k = min(w / 1024, h / 768), scale 0.74 / k, footer 12 k.
        QTest::newRow("single on 801") << true << false << 12015 << 9000 << 15.0 << none << 12015 << 9000 << 9
                                       << float(0.74 / 0.78125);
        QTest::newRow("single on 1024 x 600") << true << false << 15360 << 9000 << 15.0 << none << 15360 << 9000 << 9
                                              << float(0.74 / 0.78125);
        // 100 dpi: 14.4 twips per pixel.
        QTest::newRow("dual 800 at 100 dpi") << false << true << 14746 << 11059 << 14.4 << none << 11520 << 8640 << 10 << 1.0f;
        // 97 dpi: 600 x 14.845... = 8907.2 rounds to 8907; the width of
        // 800 pixels is still recognised after rounding.
        QTest::newRow("dual 800 at 97 dpi") << false << true << 15201 << 11401 << 1440.0 / 97 << none << 11876 << 8907 << 10 << 1.0f;
        // The projector's own size, whatever Display Res says.
        QTest::newRow("projector 800, Display Res 1024")
            << false << false << 15360 << 11520 << 15.0 << QSize(800, 600) << 12000 << 9000 << 10 << 1.0f;
        QTest::newRow("projector 1024, Display Res 800")
            << false << true << 15360 << 11520 << 15.0 << QSize(1024, 768) << 15360 << 11520 << 12 << 0.74f;
        QTest::newRow("projector 1280 x 720")
            << false << false << 19200 << 12000 << 15.0 << QSize(1280, 720) << 19200 << 10800 << 11 << float(0.74 / 0.9375);
        QTest::newRow("projector 1920 x 1080")
            << false << false << 19200 << 12000 << 15.0 << QSize(1920, 1080) << 28800 << 16200 << 17 << float(0.74 / 1.40625);
        QTest::newRow("projector 3840 x 2160")
            << false << true << 19200 << 12000 << 15.0 << QSize(3840, 2160) << 57600 << 32400 << 34 << float(0.74 / 2.8125);
        QTest::newRow("projector 1280 x 1024 (width limits)")
            << false << false << 19200 << 12000 << 15.0 << QSize(1280, 1024) << 19200 << 15360 << 15 << float(0.74 / 1.25);
    }
    void projectionGeometry()
    {
        QFETCH(bool, single);
        QFETCH(bool, res800);
        QFETCH(int, primaryW);
        QFETCH(int, primaryH);
        QFETCH(double, tpp);
        QFETCH(QSize, projector);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, footer);
        QFETCH(float, scale);
        const ProjectionGeometry g = ComputeProjectionGeometry(
            {single, res800}, primaryW, primaryH, tpp, tpp,
            projector.isValid() ? std::optional<QSize>(projector) : std::nullopt);
        QCOMPARE(g.dualScreen, !single);
        QCOMPARE(g.displayRes800, !single && res800);
        QCOMPARE(g.displayW, w);
        QCOMPARE(g.displayH, h);
        QCOMPARE(int(g.footerFontSize), footer);
        QCOMPARE(g.fontScale, scale);
        // The same rule from the projection's size in twips.
        if (tpp == 15.0) {
            QCOMPARE(ProjectionSize::forTwips(w, h).fontScale, scale);
            QCOMPARE(int(ProjectionSize::forTwips(w, h).footerFontSize), footer);
        }
    }

    void geometryGlobalsFromTheSettings()
    {
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware"), QStringLiteral("Dual"));
        SetUpProjectionGeometry();
        DecideFontScale();
        QVERIFY(screenGeometry().dualScreen);
        QVERIFY(screenGeometry().displayRes800);
        QCOMPARE(screenGeometry().displayW, 12000);
        QCOMPARE(screenGeometry().displayH, 9000);
        QCOMPARE(screenGeometry().screenW, 12000);
        QCOMPARE(screenGeometry().screenH, 9000);
        QCOMPARE(screenGeometry().footerFontSize, short(10));
        QCOMPARE(screenGeometry().fontScale, 1.0f);

        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware"), QStringLiteral("Single"));
        SetUpProjectionGeometry();
        DecideFontScale();
        QVERIFY(!screenGeometry().dualScreen);
        QVERIFY(!screenGeometry().displayRes800);
        QCOMPARE(screenGeometry().screenW, 15360);
        QCOMPARE(screenGeometry().screenH, 11520);
        QCOMPARE(screenGeometry().footerFontSize, short(12));
        QCOMPARE(screenGeometry().fontScale, 0.74f);
    }

    void projectorIsTheScreenThatIsNotPrimary_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("top"); // -1: none
        const QRect op(0, 0, 1024, 768);
        QTest::newRow("right of the operator") << QList{op, QRect(1024, 40, 800, 600)} << 0 << 40;
        QTest::newRow("left of the operator") << QList{op, QRect(-800, 120, 800, 600)} << 0 << 120;
        QTest::newRow("below the operator, left edge 0") << QList{op, QRect(0, 768, 800, 600)} << 0 << 768;
        QTest::newRow("primary listed second, off 0") << QList{QRect(0, 10, 800, 600), QRect(800, 0, 1024, 768)} << 1 << 10;
        QTest::newRow("last of two projectors") << QList{op, QRect(1024, 5, 800, 600), QRect(1824, 7, 800, 600)} << 0 << 7;
        QTest::newRow("operator only") << QList{op} << 0 << -1;
    }
    void projectorIsTheScreenThatIsNotPrimary()
    {
        QFETCH(QList<QRect>, rects);
        QFETCH(int, primary);
        QFETCH(int, top);
        QList<ScreenInfo> screens;
        for (int i = 0; i < rects.size(); ++i)
            screens.append({rects[i], i == primary});
        const auto found = ProjectorScreenTop(screens);
        QCOMPARE(found.has_value(), top >= 0);
        if (found)
            QCOMPARE(*found, top);
    }

    void secondMonitorOfTheTestPlatform()
    {
        screenGeometry().secondMonitorTop = -5;
        FindSecondMonitor();
        QCOMPARE(screenGeometry().secondMonitorTop, 0);
    }

    void clampToPrimary_data()
    {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QPointF>("result");
        // A window of 9000 x 6000 twips on 15360 x 11520.
        QTest::newRow("inside") << QPointF(100, 200) << QPointF(100, 200);
        QTest::newRow("negative left") << QPointF(-1, 200) << QPointF(0, 200);
        QTest::newRow("negative top") << QPointF(100, -300) << QPointF(100, 0);
        QTest::newRow("past the right edge") << QPointF(6361, 200) << QPointF(0, 200);
        QTest::newRow("touching the right edge") << QPointF(6360, 200) << QPointF(6360, 200);
        QTest::newRow("past the bottom edge") << QPointF(100, 5521) << QPointF(100, 0);
        QTest::newRow("far off both") << QPointF(40000, 40000) << QPointF(0, 0);
    }
    void clampToPrimary()
    {
        QFETCH(QPointF, place);
        QFETCH(QPointF, result);
        QCOMPARE(ClampToPrimary(place.x(), place.y(), 9000, 6000, 15360, 11520), result);
    }

    void largeDesktopPlacesTheWindow()
    {
        DesktopHelper helper;
        MainWindowPlacement p = PlaceMainWindow(9000, 6000, helper);
        QVERIFY(!p.maximise);
        QVERIFY(!p.taskBarMenuEnabled);
        QCOMPARE(p.left, 3180.0); // centred
        QCOMPARE(p.top, 2760.0);
        QVERIFY(helper.requests().isEmpty());

        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"), QStringLiteral("7000"));
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Top"), QStringLiteral("-20"));
        p = PlaceMainWindow(9000, 6000, helper);
        QCOMPARE(p.left, 0.0);
        QCOMPARE(p.top, 0.0);

        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"), QStringLiteral("1500"));
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Top"), QStringLiteral("900"));
        p = PlaceMainWindow(9000, 6000, helper);
        QCOMPARE(p.left, 1500.0);
        QCOMPARE(p.top, 900.0);
    }

    void smallDesktopMaximisesAndSetsTheTaskBar_data()
    {
        QTest::addColumn<QString>("taskBar");
        QTest::addColumn<bool>("shown");
        QTest::newRow("never written") << QString() << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("True") << "True" << true;
    }
    void smallDesktopMaximisesAndSetsTheTaskBar()
    {
        QFETCH(QString, taskBar);
        QFETCH(bool, shown);
        if (!taskBar.isNull())
            SaveSetting(QStringLiteral("Defaults"), QStringLiteral("TaskBar"), taskBar);
        screenGeometry().primaryWidth = 12000;
        screenGeometry().primaryHeight = 9999;
        appState().showTaskBar = !shown;
        DesktopHelper helper;
        const MainWindowPlacement p = PlaceMainWindow(9000, 6000, helper);
        QVERIFY(p.maximise);
        QVERIFY(p.taskBarMenuEnabled);
        QCOMPARE(p.taskBarMenuChecked, shown);
        QCOMPARE(appState().showTaskBar, shown);
        QCOMPARE(helper.requests(), QList{shown ? Request::ShowTaskBar : Request::HideTaskBar});
    }
};

QTEST_MAIN(TstStartupGeometry)
#include "tst_startupgeometry.moc"
