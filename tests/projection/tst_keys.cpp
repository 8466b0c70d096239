// The projection's key table and its commands: the screen states, the
// colour and outline keys, bigger and smaller text, the plan keys and the
// Ctrl and Alt plan shortcuts, the mouse, and the guards that keep the
// commands on the entry shown.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"

#include "core/startupsettings.h"
#include "platform/keystatetracker.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "projection/projectioncolour.h"
#include "projection/projectionkeys.h"
#include "platform/twipslabel.h"
#include "projection/projectionstate.h"
#include "reports/reportsstate.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

using ProjectionKeys::Command;
Q_DECLARE_METATYPE(Command)

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;

} // namespace

class TstKeys : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // The plan of entries "Plan 1" .. "Plan n", made and listed as the
    // operator makes it.
    bool listPlan(int n)
    {
        QStringList titles;
        for (int i = 1; i <= n; ++i)
            titles << QStringLiteral("Plan %1").arg(i);
        return f.listPlan(titles);
    }

    int currentRef() { return f.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt(); }

    static void key(int vk, int shift)
    {
        int k = vk;
        int s = shift;
        screen2()->Form_KeyDown(k, s);
    }

    static int pixel(int x, int y)
    {
        return ProjectionColour::fromQColor(screen2()->grab().toImage().pixelColor(x, y));
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            for (int i = 1; i <= 12; ++i)
                fx.addEntry(db, QStringLiteral("Plan %1").arg(i),
                            {{"Sequence", "1"}, {"Verse1", QStringLiteral("Entry %1").arg(i)}});
            fx.addEntry(db, QStringLiteral("Pictured"),
                        {{"Sequence", "1"}, {"Verse1", "On a picture"}, {"picturefile", "Favourites\\Red.png"}});
        };
        QVERIFY(f.bringUp());
        QVERIFY(QDir(f.folder.path()).mkpath(QStringLiteral("Pictures/Favourites")));
        for (const auto &[name, colour] : {std::pair{"Red.png", QColor(255, 0, 0)}, {"Home.png", QColor(0, 0, 255)}}) {
            QImage img(80, 60, QImage::Format_RGB32);
            img.fill(colour);
            QVERIFY(img.save(f.folder.filePath(QStringLiteral("Pictures/Favourites/") + QLatin1String(name)), "PNG"));
        }
    }

    void init()
    {
        f.beginTest();
        displaySettings().homePagePicture.clear();
        settingsState().blankingColour = 0x00FF00;
        settingsState().outlineColour1 = kBlue;
        settingsState().outlineColour2 = kWhite;
        settingsState().mouseNav = true;
        displaySettings().fKeyColour = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0040C0, 0x8080FF, 0x00FFFF, 0};
        f.m->SSTab1->setCurrentIndex(0);
        f.m->displayPanel()->statusPanel(2)->setText(QStringLiteral("Display: normal"));
    }

    void cleanup()
    {
        QVERIFY2(f.endTest(), "no message box is shown");
        QVERIFY(f.clearPlan());
    }

    void cleanupTestCase() { f.tearDown(); }

    // ---- The key table ---------------------------------------------------

    void keyTable_data()
    {
        QTest::addColumn<QString>("keys");   // Defaults\Keys
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("state");  // black, home, picture, incomplete, outofseq, bible, aftershow
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("refused");
        const QString du = QStringLiteral("DownUp"), rl = QStringLiteral("RightLeft");
        QTest::newRow("Down next (DownUp)") << du << int(Vk::Down) << "" << Command::Next << false;
        QTest::newRow("Up previous (DownUp)") << du << int(Vk::Up) << "" << Command::Previous << false;
        QTest::newRow("Right nothing (DownUp)") << du << int(Vk::Right) << "" << Command::None << false;
        QTest::newRow("Right next (RightLeft)") << rl << int(Vk::Right) << "" << Command::Next << false;
        QTest::newRow("Left previous (RightLeft)") << rl << int(Vk::Left) << "" << Command::Previous << false;
        QTest::newRow("Down nothing (RightLeft)") << rl << int(Vk::Down) << "" << Command::None << false;
        QTest::newRow("Enter next on black") << rl << int(Vk::Return) << "black" << Command::Next << true;
        QTest::newRow("Enter on the black a show left") << rl << int(Vk::Return) << "black aftershow" << Command::Next << false;
        QTest::newRow("Up on the black a show left") << du << int(Vk::Up) << "black aftershow" << Command::Previous << true;
        QTest::newRow("M notice") << du << int(Vk::KeyM) << "home black" << Command::Notice << false;
        QTest::newRow("Pause") << du << int(Vk::Pause) << "" << Command::Pause << false;
        QTest::newRow("V") << du << int(Vk::KeyV) << "" << Command::VideoBlanking << false;
        QTest::newRow("V on home page") << du << int(Vk::KeyV) << "home picture" << Command::VideoBlanking << true;
        QTest::newRow("V reference incomplete") << du << int(Vk::KeyV) << "incomplete" << Command::VideoBlanking << true;
        QTest::newRow("H without picture") << du << int(Vk::KeyH) << "" << Command::HomePage << true;
        QTest::newRow("H with picture") << du << int(Vk::KeyH) << "picture" << Command::HomePage << false;
        QTest::newRow("Home key") << du << int(Vk::Home) << "picture black" << Command::HomePage << false;
        QTest::newRow("keypad . is home, not verse") << du << int(Vk::Decimal) << "picture" << Command::HomePage << false;
        QTest::newRow("X") << du << int(Vk::KeyX) << "" << Command::TextOff << false;
        QTest::newRow("X on black") << du << int(Vk::KeyX) << "black" << Command::TextOff << true;
        QTest::newRow("X on home page") << du << int(Vk::KeyX) << "home" << Command::TextOff << true;
        QTest::newRow("Z on home page and black") << du << int(Vk::KeyZ) << "home black" << Command::Black << false;
        QTest::newRow("F5") << du << int(Vk::F5) << "" << Command::TextColour << false;
        QTest::newRow("F8 colour") << du << int(Vk::F8) << "black" << Command::TextColour << false;
        QTest::newRow("F11 on home page") << du << int(Vk::F11) << "home" << Command::TextColour << true;
        QTest::newRow("F12 on home page") << du << int(Vk::F12) << "home" << Command::Outline << false;
        QTest::newRow("O") << du << int(Vk::KeyO) << "" << Command::OwnColour << false;
        QTest::newRow("O incomplete") << du << int(Vk::KeyO) << "incomplete" << Command::OwnColour << true;
        QTest::newRow("keypad +") << du << int(Vk::Add) << "" << Command::Bigger << false;
        QTest::newRow("] on home page") << du << int(Vk::Oem6) << "home" << Command::Bigger << true;
        QTest::newRow("keypad -") << du << int(Vk::Subtract) << "black" << Command::Smaller << false;
        QTest::newRow("[") << du << int(Vk::Oem4) << "" << Command::Smaller << false;
        QTest::newRow("R on black") << du << int(Vk::KeyR) << "black" << Command::Restart << true;
        QTest::newRow("keypad *") << du << int(Vk::Multiply) << "" << Command::Restart << false;
        QTest::newRow("N on home page") << du << int(Vk::KeyN) << "home black" << Command::PlanStep << false;
        QTest::newRow("P") << du << int(Vk::KeyP) << "" << Command::PlanStep << false;
        QTest::newRow("keypad /") << du << int(Vk::Divide) << "" << Command::PlanStep << false;
        QTest::newRow("Esc") << du << int(Vk::Escape) << "home black" << Command::Escape << false;
        QTest::newRow("Space chorus") << du << int(Vk::Space) << "" << Command::Part << false;
        QTest::newRow("keypad 0 chorus") << du << int(Vk::Numpad0) << "black" << Command::Part << true;
        QTest::newRow("1 on a passage, black") << du << int(Vk::Key1) << "bible black" << Command::BibleVerseOne << false;
        QTest::newRow("keypad 7") << du << int(Vk::Numpad0 + 7) << "" << Command::Part << false;
        QTest::newRow("8 nothing") << du << int(Vk::Key8) << "" << Command::None << false;
        QTest::newRow("A on home page") << du << int(Vk::KeyA) << "home" << Command::Attention << true;
        QTest::newRow("A on black") << du << int(Vk::KeyA) << "black" << Command::Attention << false;
        QTest::newRow("S in sequence") << du << int(Vk::KeyS) << "" << Command::Resume << true;
        QTest::newRow("S out of sequence") << du << int(Vk::KeyS) << "outofseq" << Command::Resume << false;
        QTest::newRow("#") << du << int(Vk::Oem7) << "" << Command::ForceNextVerse << false;
        QTest::newRow("L incomplete") << du << int(Vk::KeyL) << "incomplete" << Command::PassageBack << true;
    }
    void keyTable()
    {
        QFETCH(QString, keys);
        QFETCH(int, key);
        QFETCH(QString, state);
        QFETCH(Command, command);
        QFETCH(bool, refused);
        SettingsStore::saveSetting(QStringLiteral("Defaults"), QStringLiteral("Keys"), keys);
        StartupSettings::readNavigationKeys();
        ProjectionKeys::Context c;
        c.keyNext = displaySettings().keyNext;
        c.keyPrev = displaySettings().keyPrev;
        c.blackScreen = state.contains(QLatin1String("black"));
        c.homePageOn = state.contains(QLatin1String("home"));
        c.homePagePictureSet = state.contains(QLatin1String("picture"));
        c.referenceIncomplete = state.contains(QLatin1String("incomplete"));
        c.outOfSequence = state.contains(QLatin1String("outofseq"));
        c.bibleOnScreen = state.contains(QLatin1String("bible"));
        c.walkFinishedByShow = state.contains(QLatin1String("aftershow"));
        const ProjectionKeys::Decision d = ProjectionKeys::decide(key, c);
        QCOMPARE(d.command, command);
        QCOMPARE(d.refused, refused);
    }

    void planShortcutPositions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("position");
        QTest::newRow("Ctrl+3") << int(Vk::Key3) << false << 3;
        QTest::newRow("Ctrl+0") << int(Vk::Key0) << false << 10;
        QTest::newRow("Ctrl+keypad 9") << int(Vk::Numpad9) << false << 9;
        QTest::newRow("Ctrl+keypad 0") << int(Vk::Numpad0) << false << 0;
        QTest::newRow("Alt+2") << int(Vk::Key2) << true << 12;
        QTest::newRow("Alt+0") << int(Vk::Key0) << true << 20;
        QTest::newRow("Alt+keypad 1") << int(Vk::Numpad0 + 1) << true << 11;
        QTest::newRow("Ctrl+A") << int(Vk::KeyA) << false << 0;
    }
    void planShortcutPositions()
    {
        QFETCH(int, key);
        QFETCH(bool, alt);
        QFETCH(int, position);
        QCOMPARE(ProjectionKeys::planShortcutPosition(key, alt), position);
    }

    // ---- Screen states ---------------------------------------------------

    // Z, X, H and V on an entry with a background picture, with and
    // without a home page picture: the flags, what the window shows, and
    // the status bar's display panel.
    void screenStates_data()
    {
        QTest::addColumn<bool>("homePage");
        QTest::newRow("no home page") << false;
        QTest::newRow("home page") << true;
    }
    void screenStates()
    {
        QFETCH(bool, homePage);
        displaySettings().homePagePicture = homePage ? QStringLiteral("Favourites\\Home.png") : QString();
        QVERIFY(f.display(QStringLiteral("Pictured")));
        Screen2 *w = screen2();
        QCOMPARE(pixel(5, 5), 0x0000FF); // red picture

        // Black and back.
        f.key(Vk::KeyZ);
        QVERIFY(projectionState().blackScreen);
        QVERIFY(!w->lblScreen[0]->isVisible());
        QCOMPARE(pixel(5, 5), 0);
        f.key(Vk::KeyX); // refused on black
        QVERIFY(!projectionState().textCleared);
        f.key(Vk::Down); // refused on black
        QCOMPARE(f.page(), QStringLiteral("On a picture"));
        f.key(Vk::KeyZ);
        QVERIFY(!projectionState().blackScreen);
        QVERIFY(w->lblScreen[0]->isVisible());
        QCOMPARE(pixel(5, 5), 0x0000FF);

        // Text off and on; the picture stays.
        f.key(Vk::KeyX);
        QVERIFY(projectionState().textCleared);
        QVERIFY(!w->lblScreen[0]->isVisible());
        QCOMPARE(pixel(5, 5), 0x0000FF);
        f.key(Vk::KeyX);
        QVERIFY(!projectionState().textCleared);
        QVERIFY(w->lblScreen[0]->isVisible());

        // Video blanking: the picture goes for the blanking colour.
        f.key(Vk::KeyV);
        QVERIFY(projectionState().videoBackground);
        QCOMPARE(f.m->displayPanel()->statusPanel(2)->text(), QStringLiteral("Display: video background enabled"));
        QCOMPARE(pixel(5, 5), 0x00FF00);
        f.key(Vk::KeyV);
        QVERIFY(!projectionState().videoBackground);
        QCOMPARE(f.m->displayPanel()->statusPanel(2)->text(), QStringLiteral("Display: normal"));
        QCOMPARE(pixel(5, 5), 0x0000FF);

        // The home page, only with a picture chosen.
        f.key(Vk::KeyH);
        QCOMPARE(projectionState().homePageOn, homePage);
        if (!homePage) {
            QVERIFY(w->lblScreen[0]->isVisible());
            QVERIFY(!projectionState().screenDriven);
            return;
        }
        QCOMPARE(pixel(5, 5), 0xFF0000); // blue home page
        QVERIFY(!w->lblScreen[0]->isVisible());
        QVERIFY(controls::control<QLabel>(f.m, "lblHome")->isVisible());
        f.key(Vk::KeyX); // refused on the home page
        QVERIFY(!projectionState().textCleared);
        f.key(Vk::KeyV); // refused on the home page
        QVERIFY(!projectionState().videoBackground);
        // Z on the home page blacks it; Z again brings the home page back.
        f.key(Vk::KeyZ);
        QVERIFY(projectionState().blackScreen && projectionState().homePageOn);
        QCOMPARE(pixel(5, 5), 0);
        f.key(Vk::KeyZ);
        QVERIFY(!projectionState().blackScreen && projectionState().homePageOn);
        QCOMPARE(pixel(5, 5), 0xFF0000);
        QVERIFY(!w->lblScreen[0]->isVisible());
        // Home again: the entry comes back.
        f.key(Vk::Home);
        QVERIFY(!projectionState().homePageOn);
        QCOMPARE(pixel(5, 5), 0x0000FF);
        QVERIFY(w->lblScreen[0]->isVisible());
        QVERIFY(!controls::control<QLabel>(f.m, "lblHome")->isVisible());
        QVERIFY(!projectionState().screenDriven);
    }

    // Black off on an entry without a picture brings back its own
    // background colour, or the blanking colour under video blanking.
    void blackOffWithoutPicture_data()
    {
        QTest::addColumn<bool>("video");
        QTest::newRow("normal") << false;
        QTest::newRow("video blanking") << true;
    }
    void blackOffWithoutPicture()
    {
        QFETCH(bool, video);
        QVERIFY(f.display(QStringLiteral("Other")));
        if (video)
            f.key(Vk::KeyV);
        QCOMPARE(projectionState().videoBackground, video);
        f.key(Vk::KeyZ);
        QCOMPARE(pixel(5, 5), 0);
        f.key(Vk::KeyZ);
        QCOMPARE(pixel(5, 5), video ? 0x00FF00 : 0);
        QCOMPARE(screen2()->backColor(), video ? 0x00FF00 : screen2State().lOriginalBackColour);
        if (video)
            f.key(Vk::KeyV);
        QVERIFY(!projectionState().videoBackground);
    }

    // Moving on while the home page is shown leaves it and shows the new
    // entry, not the old one's picture.
    void nextEntryLeavesTheHomePage()
    {
        displaySettings().homePagePicture = QStringLiteral("Favourites\\Home.png");
        QVERIFY(listPlan(3));
        QVERIFY(f.display(QStringLiteral("Plan 1")));
        f.key(Vk::KeyH);
        QVERIFY(projectionState().homePageOn);
        f.key(Vk::KeyN);
        QVERIFY(!projectionState().homePageOn);
        QCOMPARE(f.page(), QStringLiteral("Entry 2"));
        QVERIFY(screen2()->lblScreen[0]->isVisible());
        QVERIFY(screen2()->Image1->pixmap().isNull());
    }

    // ---- Colours and outline -----------------------------------------------

    // The colour rule at the ends of its ranges.
    void outlineColourBoundaries_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("outline");
        QTest::newRow("black") << 0 << kWhite;
        QTest::newRow("16600") << 16600 << kWhite;
        QTest::newRow("16601") << 16601 << kBlue;
        QTest::newRow("3999999") << 3999999 << kBlue;
        QTest::newRow("4000000") << 4000000 << kWhite;
        QTest::newRow("4999999") << 4999999 << kWhite;
        QTest::newRow("5000000") << 5000000 << kBlue;
        QTest::newRow("8200000") << 8200000 << kWhite;
        QTest::newRow("8410001") << 8410001 << kBlue;
        QTest::newRow("12000000") << 12000000 << kWhite;
        QTest::newRow("16720000") << 16720000 << kWhite;
        QTest::newRow("white") << kWhite << kBlue;
    }
    void outlineColourBoundaries()
    {
        QFETCH(int, text);
        QFETCH(int, outline);
        settingsState().outlineDepth = 50;
        QVERIFY(f.display(QStringLiteral("Other")));
        Screen2 *w = screen2();
        w->lblScreen[0]->setForeColor(outline::OleColor(text));
        w->GetBackColour();
        QCOMPARE(int(w->lblScreen[0]->backColor()), outline);
        QCOMPARE(int(w->lblScreen[0]->offset().asInt16()), 50);
        QCOMPARE(int(w->olBibleVerse->offset().asInt16()), 30);
    }

    // F5 to F11 colour the text and the footers; the entry's labels on the
    // main window follow; O brings back the entry's own colour.
    void colourKeys()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        const int own = int(w->lblScreen[0]->foreColor());
        f.key(Vk::F6);
        QCOMPARE(int(w->lblScreen[0]->foreColor()), 0xFF0000);
        QCOMPARE(int(w->lblScreen[0]->backColor()), kWhite); // 0xFF0000 lies in the last range
        QCOMPARE(editorControls(f.m).lblForeColor->text(), QString::number(0xFF0000));
        QCOMPARE(ProjectionColour::foreColour(w->lblCopyright), 0xFF0000);
        QCOMPARE(w->lblSeq[1]->foreColour(), 0xFF0000);
        f.key(Vk::F11);
        QCOMPARE(int(w->lblScreen[0]->foreColor()), 0x00FFFF);
        f.key(Vk::KeyO);
        QCOMPARE(int(w->lblScreen[0]->foreColor()), own);
        QCOMPARE(editorControls(f.m).lblForeColor->text(), QString::number(own));
        QVERIFY(!projectionState().screenDriven);
    }

    // F12, F5 and O change the main window's outline box and colour labels
    // only while the list is on the entry shown: with the list moved to
    // another entry that entry keeps its own.
    void colourAndOutlineKeysKeepToTheEntryShown_data()
    {
        QTest::addColumn<bool>("listMoved");
        QTest::newRow("list on the entry shown") << false;
        QTest::newRow("list moved on") << true;
    }
    void colourAndOutlineKeysKeepToTheEntryShown()
    {
        QFETCH(bool, listMoved);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        if (listMoved)
            QVERIFY(f.moveTo(QStringLiteral("Other")));
        const bool outlineBefore = editorControls(f.m).chkOutline->isChecked();
        const QString colourBefore = editorControls(f.m).lblForeColor->text();
        f.key(Vk::F12);
        QCOMPARE(editorControls(f.m).chkOutline->isChecked(), listMoved ? outlineBefore : !outlineBefore);
        QCOMPARE(screen2()->lblScreen[0]->outLineShown(), settingsState().outlineOn);
        f.key(Vk::F5);
        QCOMPARE(editorControls(f.m).lblForeColor->text(), listMoved ? colourBefore : QStringLiteral("0"));
        f.key(Vk::F7);
        f.key(Vk::KeyO);
        QCOMPARE(editorControls(f.m).lblForeColor->text(), listMoved ? colourBefore : QString::number(0x00FFFF));
        f.m->datPrimaryRS->updateControls();
    }

    // ---- Text size ---------------------------------------------------------

    void biggerAndSmaller_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("size");
        QTest::newRow("bigger") << "Arial" << 40 << int(Vk::Add) << 41;
        QTest::newRow("smaller") << "Arial" << 40 << int(Vk::Oem4) << 39;
        QTest::newRow("smaller at the floor") << "Arial" << 8 << int(Vk::Subtract) << 8;
        QTest::newRow("smaller below 3 does nothing") << "Arial" << 2 << int(Vk::Subtract) << 2;
        QTest::newRow("Arial bigger to 44") << "Arial" << 43 << int(Vk::Oem6) << 44;
        QTest::newRow("Arial Black over 44") << "Arial Black" << 43 << int(Vk::Add) << 45;
        QTest::newRow("Arial Black under 44") << "Arial Black" << 45 << int(Vk::Subtract) << 43;
        QTest::newRow("Arial Black over 56") << "Arial Black" << 55 << int(Vk::Add) << 57;
        QTest::newRow("Arial Black under 56") << "Arial Black" << 57 << int(Vk::Subtract) << 55;
    }
    void biggerAndSmaller()
    {
        QFETCH(QString, font);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, size);
        QVERIFY(f.display(QStringLiteral("Other")));
        Screen2 *w = screen2();
        w->lblScreen[0]->font()->setName(font);
        projectionState().screenFontSize = short(start);
        f.key(key);
        QCOMPARE(int(projectionState().screenFontSize), size);
        QCOMPARE(editorControls(f.m).txtFontSize->text(), QString::number(size));
        QVERIFY(w->lblScreen[0]->isVisible());
        QVERIFY(!projectionState().screenDriven);
        f.m->datPrimaryRS->updateControls();
    }

    // Bigger until the first line no longer fits: page fitting brings the
    // size back down, and the page stays as it was.
    void biggerAtTheCeiling()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        for (int i = 0; i < 200; ++i)
            f.key(Vk::Add);
        const short ceiling = projectionState().screenFontSize;
        QVERIFY(ceiling > 40 && ceiling < 240);
        f.key(Vk::Add);
        QCOMPARE(projectionState().screenFontSize, ceiling);
        QVERIFY(f.page().startsWith(QStringLiteral("Line 1")));
        f.m->datPrimaryRS->updateControls();
    }

    // A size changed on the screen is stored in the entry left, by Esc and
    // by moving on, and only there.
    void changedSizeIsStored()
    {
        QVERIFY(listPlan(2));
        QVERIFY(f.display(QStringLiteral("Plan 1")));
        f.key(Vk::Add);
        f.key(Vk::KeyN);
        QCOMPARE(f.storedSize(QStringLiteral("Plan 1")), 41);
        QCOMPARE(f.storedSize(QStringLiteral("Plan 2")), 40);
        gDb->execute(QStringLiteral("Update Chorus set FontSize=40 where Title='Plan 1'"));
    }

    // ---- Restart, attention -------------------------------------------------

    void restartGoesBackToTheFirstStep()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::Down);
        f.key(Vk::Down);
        f.key(Vk::Key3);
        QVERIFY(screen2State().bOutOfSeq);
        f.key(Vk::KeyR);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        QCOMPARE(projectionState().seqPos, short(1));
        QCOMPARE(projectionState().resumePos, short(0));
        QVERIFY(!screen2State().bOutOfSeq);
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
    }

    void attentionMarksTheListsEntry()
    {
        gDb->execute(QStringLiteral("Update Chorus set Mod=0"));
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        f.key(Vk::KeyA);
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Title from Chorus where Mod=-1"));
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(QStringLiteral("Title")).toString(), QStringLiteral("Other"));
        rs.moveNext();
        QVERIFY(rs.eof());
        gDb->execute(QStringLiteral("Update Chorus set Mod=0"));
    }

    // A mark the database refuses (a full disk, a read-only file) is told.
    void refusedAttentionIsTold()
    {
        gDb->execute(QStringLiteral("Update Chorus set Mod=0"));
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.boxes->boxes.clear();
        gDb->execute(QStringLiteral("PRAGMA query_only=1"));
        f.key(Vk::KeyA);
        gDb->execute(QStringLiteral("PRAGMA query_only=0"));
        QCOMPARE(f.boxes->texts(), QStringList{QStringLiteral("Cannot update. Database or object is read-only.")});
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Mod=-1")).toInt(), 0);
        f.boxes->boxes.clear();
    }

    // ---- Plan keys and shortcuts ---------------------------------------------

    // N and P stop at the plan's ends and show that entry again.
    void planKeysAtTheEnds()
    {
        QVERIFY(listPlan(3));
        QVERIFY(f.display(QStringLiteral("Plan 2")));
        f.key(Vk::KeyN);
        QCOMPARE(f.page(), QStringLiteral("Entry 3"));
        f.key(Vk::Down);
        f.key(Vk::KeyN);
        QCOMPARE(f.page(), QStringLiteral("Entry 3"));
        QCOMPARE(projectionState().seqPos, short(1));
        f.key(Vk::KeyP);
        f.key(Vk::KeyP);
        QCOMPARE(f.page(), QStringLiteral("Entry 1"));
        f.key(Vk::KeyP);
        QCOMPARE(f.page(), QStringLiteral("Entry 1"));
        QCOMPARE(projectionState().shownRef, f.refs["Plan 1"]);
        f.key(Vk::Divide);
        QCOMPARE(f.page(), QStringLiteral("Entry 2"));
        QVERIFY(!projectionState().screenDriven);
    }

    // Ctrl and Alt with a digit choose plan numbers; a number the plan does
    // not have shows the entry on the screen again.
    void planShortcuts_data()
    {
        QTest::addColumn<int>("planSize");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5: Ctrl+3") << 5 << int(Vk::Key3) << 2 << "Entry 3";
        QTest::newRow("5: Ctrl+keypad 5") << 5 << int(Vk::Numpad0 + 5) << 2 << "Entry 5";
        QTest::newRow("5: Ctrl+9 stays") << 5 << int(Vk::Key9) << 2 << "Entry 2";
        QTest::newRow("5: Ctrl+0 stays") << 5 << int(Vk::Key0) << 2 << "Entry 2";
        QTest::newRow("5: Alt+1 stays") << 5 << int(Vk::Key1) << 4 << "Entry 2";
        QTest::newRow("5: Ctrl+Shift+4 is plain 4") << 5 << int(Vk::Key4) << 3 << "<unchanged>";
        QTest::newRow("12: Ctrl+0") << 12 << int(Vk::Key0) << 2 << "Entry 10";
        QTest::newRow("12: Alt+2") << 12 << int(Vk::Key2) << 4 << "Entry 12";
        QTest::newRow("12: Alt+keypad 1") << 12 << int(Vk::Numpad0 + 1) << 4 << "Entry 11";
        QTest::newRow("12: Alt+3 stays") << 12 << int(Vk::Key3) << 4 << "Entry 2";
        QTest::newRow("12: Ctrl+keypad 0 nothing") << 12 << int(Vk::Numpad0) << 2 << "<unchanged>";
        QTest::newRow("12: Alt+A nothing") << 12 << int(Vk::KeyA) << 4 << "<unchanged>";
    }
    void planShortcuts()
    {
        QFETCH(int, planSize);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(QString, shown);
        QVERIFY(listPlan(planSize));
        QVERIFY(f.display(QStringLiteral("Plan 2")));
        f.key(Vk::Down); // the end step clears the text
        const QString before = f.page();
        projectionState().blackScreen = true;
        this->key(key, shift);
        QCOMPARE(f.page(), shown == QLatin1String("<unchanged>") ? before : shown);
        if (shown != QLatin1String("<unchanged>")) {
            QCOMPARE(projectionState().shownRef, currentRef());
            QCOMPARE(projectionState().seqPos, short(1));
        }
        // Every Ctrl or Alt key clears the black screen flag.
        QCOMPARE(projectionState().blackScreen, shift == 3);
        QVERIFY(!projectionState().screenDriven);
        QVERIFY(!projectionState().screenCtrlDown);
    }

    // Ctrl + Right and Left move the resume mark, within the sequence;
    // without a part out of sequence Ctrl + Right is the plain Right key.
    void resumeMark()
    {
        SettingsStore::saveSetting(QStringLiteral("Defaults"), QStringLiteral("Keys"), QStringLiteral("RightLeft"));
        StartupSettings::readNavigationKeys();
        QVERIFY(f.display(QStringLiteral("Hymn")));
        key(Vk::Right, 2); // plain next
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
        f.key(Vk::Key3);
        QCOMPARE(projectionState().resumePos, short(1));
        for (int i = 0; i < 9; ++i)
            key(Vk::Right, 2);
        QCOMPARE(projectionState().resumePos, short(5)); // the last step
        for (int i = 0; i < 9; ++i)
            key(Vk::Left, 2);
        QCOMPARE(projectionState().resumePos, short(0));
        QCOMPARE(f.page(), QStringLiteral("Three"));
        key(Vk::Right, 2);
        f.key(Vk::KeyS);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QCOMPARE(projectionState().seqPos, short(2));
        QVERIFY(!projectionState().screenDriven && !projectionState().screenCtrlDown);
    }

    // ---- Mouse ---------------------------------------------------------------

    // On the picture the click after the last page clears the text and the
    // next moves on; on the bare window the click after the last page moves
    // on at once. The right button goes back.
    void mouseMovesOn_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("picture") << "Pictured" << QStringList{"", "Entry 2"};
        QTest::newRow("bare window") << "Plan 1" << QStringList{"Entry 2"};
    }
    void mouseMovesOn()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, pages);
        QVERIFY(f.listPlan({first, QStringLiteral("Plan 2")}));
        QVERIFY(f.display(first));
        Screen2 *w = screen2();
        const bool picture = !w->Image1->isHidden();
        QCOMPARE(picture, first == QLatin1String("Pictured"));
        // Yesterday just before midnight: more than 50 seconds ago.
        projectionState().shownSince = QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 40));
        QStringList seen;
        for (int i = 0; i < pages.size(); ++i) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 300));
            seen << f.page();
        }
        QCOMPARE(seen, pages);
        QCOMPARE(projectionState().shownRef, f.refs["Plan 2"]);
        QCOMPARE(int(reportsState().useCount), 1);
        QCOMPARE(reportsState().useRefs.value(1), f.refs[first]);
        QVERIFY(!projectionState().screenDriven);
    }

    void mouseOffAndRightButton()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        settingsState().mouseNav = false;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 300));
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        settingsState().mouseNav = true;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 300));
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(3, 300));
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        // On the text itself a click does nothing.
        QWidget *text = w->lblScreen[0]->widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, text->geometry().center());
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
    }
};

QTEST_MAIN(TstKeys)
#include "tst_keys.moc"
