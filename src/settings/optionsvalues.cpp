#include "settings/optionsvalues.h"

#include <algorithm>

#include "bible/bibletree.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "core/startupgeometry.h"
#include "live/livestate.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"
#include "settings/optionsstore.h"
#include "settings/optionstarget.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"


#include <limits>

namespace {

void save(const QString &key, const QString &value)
{
    SaveSetting(OptionsStore::kDefaults, key, value);
}

template <class F>
void hook(const F &f)
{
    if (f)
        step(f);
}

// The splash window's progress while the main window loads.
void progress(int value)
{
    if (appState().formLoading && frmSplashLoaded())
        step([value] { frmSplash()->setProgress(value); });
}

} // namespace

namespace OptionLists {

QString pick(const QStringList &entries, const QString &stored, int startIndex)
{
    return entries.contains(stored) ? stored : entries.value(startIndex);
}

} // namespace OptionLists

OptionHooks &optionHooks()
{
    static OptionHooks hooks;
    return hooks;
}

OptionValues LoadOptionValues()
{
    using namespace OptionsStore;
    OptionValues v;

    // Colours and fonts of new entries.
    v.backColour = displaySettings().defBackColour;
    v.foreColour = displaySettings().defForeColour;
    progress(35);
    displaySettings().defFont = font();
    v.font = displaySettings().defFont;
    settingsState().generalFont = generalFont();
    v.generalFont = settingsState().generalFont;
    v.interval = QString::number(displaySettings().autoPageSecs);
    v.applyToAll = displaySettings().applyToAll;

    // Backup destination: "A:" and "B:" stand for the removable drives,
    // any other text for a folder.
    displaySettings().backupDrive = backupDrive();
    v.backupDrive = displaySettings().backupDrive;
    v.folderShown = displaySettings().backupDrive != QLatin1String("A:") && displaySettings().backupDrive != QLatin1String("B:");
    progress(40);

    // Screen mode, keys and footers; the Pause hot key works in dual-screen
    // mode only.
    v.dual = screenGeometry().dualScreen;
    if (optionHooks().pauseHotKey)
        step([] { optionHooks().pauseHotKey(screenGeometry().dualScreen); });
    v.res800 = displayRes800();
    v.keysDownUp = keysDownUp();
    displaySettings().keyNext = v.keysDownUp ? Vk::Down : Vk::Right;
    displaySettings().keyPrev = v.keysDownUp ? Vk::Up : Vk::Left;
    v.copyright = displaySettings().copyrightVisible = copyrightVisible();
    v.sequence = displaySettings().sequenceVisible = sequenceVisible();
    v.music = displaySettings().musicVisible = musicVisible();

    // Function-key colours.
    for (int n = 5; n <= 11; ++n) {
        v.keyColours[std::size_t(n - 5)] = functionKeyColour(n, kFunctionKeyColours[std::size_t(n - 5)]);
        displaySettings().fKeyColour[std::size_t(n - 5)] = v.keyColours[std::size_t(n - 5)];
    }

    // Outline.
    v.outline = settingsState().outlineOn = outlines();
    v.outline1 = settingsState().outlineColour1 = outline1();
    v.outline2 = settingsState().outlineColour2 = outline2();
    settingsState().outlineDepth = outlineDepth();
    v.outlineDepth = settingsState().outlineDepth;
    v.depth = depthListText(settingsState().outlineDepth).value_or(OptionLists::kDepths.first());
    progress(45);

    // Blanking and size.
    v.blanking = settingsState().blankingColour = blanking();
    v.fontSize = fontSizeText();
    displaySettings().defFontSize = fontSize();
    progress(50);

    // Projector switch and ports.
    v.projectorControl = liveState().projectorControl = projectorControl();
    if (optionHooks().projectorSwitch)
        step([&] { optionHooks().projectorSwitch(v.projectorControl); });
    v.port2Enabled = port2Enabled();
    if (v.projectorControl)
        liveState().port2Enabled = v.port2Enabled;
    v.port = OptionLists::pick(OptionLists::kPorts, port(), 1);
    v.port2 = OptionLists::pick(OptionLists::kPorts, port2(), 1);
    v.baud = OptionLists::pick(OptionLists::kBauds, baud(), 1);
    v.dataBits = OptionLists::pick(OptionLists::kDataBits, dataBits(), 4);
    v.parity = OptionLists::pick(OptionLists::kParities, parity(), 2);
    v.stopBit = OptionLists::pick(OptionLists::kStopBits, stopBit(), 0);
    v.flow = flowControl();
    v.flowRtsCts = flowOption0();
    v.flowXonXoff = flowOption1();
    for (int key = 2; key <= 4; ++key) {
        v.actions[std::size_t(key - 2)] = action(key);
        v.commands[std::size_t((key - 2) * 2)] = command(key, true);
        v.commands[std::size_t((key - 2) * 2 + 1)] = command(key, false);
    }
    progress(55);
    v.forceF2 = liveState().forceF2 = forceF2();

    // Default plan items: the hash entries in title order; the ticks
    // follow row numbers. The range lets the title index find the titles
    // beginning with "#" rather than the Like reading every title; the
    // Like still decides.
    settingsState().defaultPlanRefs = {0};
    step([&] {
        if (!gDb)
            return;
        const jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select Title, Ref from Chorus where Title >= '#' and Title < '$' and Title like '[#]*' "
                           "order by title"),
            {}, jet::Database::Snapshot);
        for (int i = 0; i < rs.recordCount(); ++i) {
            OptionValues::PlanItem item{rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toInt(), includeInPlan(i)};
            if (item.ticked)
                settingsState().defaultPlanRefs.append(item.ref);
            v.planItems.append(item);
        }
    });
    progress(60);

    // Small monitor and mouse.
    v.showMonitor = settingsState().showMonitor = showMonitor();
    v.mouse = settingsState().mouseNav = mouse();

    // Bibles: the Bible files of the program folder, which the main
    // window's Bible menu lists as well (its first ten).
    v.bibles = BibleTree::bibleNames(ProgramFolder());
    if (OptionsTarget *t = optionsTarget())
        step([t] { t->bibleFilesListed(); });
    settingsState().startBible = bible();
    v.tickedBible = int(v.bibles.indexOf(settingsState().startBible));
    settingsState().loadBible = loadBible();
    v.loadNone = !settingsState().loadBible;

    // Presentations.
    v.maxSlides = NumberText::plainText(NumberText::leadingNumber(SettingsStore::readText(
        kDefaults, QStringLiteral("Preview Slides"), QStringLiteral("90"))));
    settingsState().previewSlides = previewSlides();
    v.move = settingsState().ppMove = powerPointMove();
    return v;
}

bool SamePorts(const OptionValues &v)
{
    using namespace OptionsStore;
    return v.port2Enabled && v.port2 == v.port;
}

void ApplyProjectionGeometry(bool single, bool dual, bool res800)
{
    using namespace OptionsStore;
    OptionHooks &h = optionHooks();
    screenGeometry().displayRes800 = res800;
    save(QStringLiteral("Display Res"), res800 ? QStringLiteral("800") : QStringLiteral("1024"));
    if (single) {
        if (h.pauseHotKey)
            step([&] { h.pauseHotKey(false); });
        screenGeometry().dualScreen = false;
        SaveSetting(kSmallScreen, QStringLiteral("Top"), QStringLiteral("0"));
        SaveSetting(kSmallScreen, QStringLiteral("Left"), QStringLiteral("0"));
        save(QStringLiteral("Hardware"), QStringLiteral("Single"));
        const int before = screenGeometry().screenW;
        ProjectionSize::applyPixels(ProjectionSize::projectionPixels(false, res800));
        if (before != screenGeometry().screenW)
            hook(h.unloadPictures);
        hook(h.unloadSmallScreen);
    } else if (dual) {
        screenGeometry().dualScreen = true;
        if (h.pauseHotKey)
            step([&] { h.pauseHotKey(true); });
        const int before = screenGeometry().screenW;
        ProjectionSize::applyPixels(ProjectionSize::projectionPixels(true, res800));
        if (before != screenGeometry().screenW)
            hook(h.unloadPictures);
        save(QStringLiteral("Hardware"), QStringLiteral("Dual"));
    } else {
        screenGeometry().dualScreen = false;
    }
}

void ApplyOptionValues(const OptionValues &v)
{
    using namespace OptionsStore;
    OptionHooks &h = optionHooks();

    // Fonts.
    save(QStringLiteral("Font"), v.font);
    displaySettings().defFont = v.font;
    save(QStringLiteral("GeneralFont"), v.generalFont);
    settingsState().generalFont = v.generalFont;

    // Notice paging: 0 to 65 seconds.
    const double interval = std::clamp(NumberText::leadingNumber(v.interval), double(kAutoPageRange.lowest),
                                       double(kAutoPageRange.highest));
    save(QStringLiteral("AutoPage"), NumberText::plainText(interval));
    displaySettings().autoPageSecs = int(NumberText::roundHalfEven(interval));

    // Paging keys.
    save(QStringLiteral("Keys"), v.keysDownUp ? QStringLiteral("DownUp") : QStringLiteral("RightLeft"));
    displaySettings().keyNext = v.keysDownUp ? Vk::Down : Vk::Right;
    displaySettings().keyPrev = v.keysDownUp ? Vk::Up : Vk::Left;

    // Default size, stored as typed.
    save(QStringLiteral("FontSize"), v.fontSize);
    displaySettings().defFontSize = OptionsStore::fontSizeValue(v.fontSize);

    // Projection geometry and the text regions.
    ApplyProjectionGeometry(!v.dual, v.dual, v.res800);
    ProjectionSize::RescaleViews();

    // Second port and the projector switch.
    save(QStringLiteral("Port2"), v.port2);
    save(QStringLiteral("Port2 Enabled"), checkText(v.port2Enabled));
    liveState().port2Enabled = v.port2Enabled;
    save(QStringLiteral("Projector Control"), checkText(v.projectorControl));
    if (h.projectorSwitch)
        step([&] { h.projectorSwitch(v.projectorControl); });
    save(QStringLiteral("Force F2"), checkText(v.forceF2));
    liveState().projectorControl = v.projectorControl;

    // Port and command texts.
    save(QStringLiteral("Port"), v.port);
    save(QStringLiteral("Baud"), v.baud);
    save(QStringLiteral("DataBits"), v.dataBits);
    save(QStringLiteral("Parity"), v.parity);
    save(QStringLiteral("StopBit"), v.stopBit);
    save(QStringLiteral("Flow Control"), checkText(v.flow));
    save(QStringLiteral("flow Control Option 0"), booleanText(v.flowRtsCts));
    save(QStringLiteral("flow Control Option 1"), booleanText(v.flowXonXoff));
    for (int key = 2; key <= 4; ++key)
        save(actionName(key), v.actions[std::size_t(key - 2)]);
    for (int key = 2; key <= 4; ++key) {
        save(commandName(key, true), v.commands[std::size_t((key - 2) * 2)]);
        save(commandName(key, false), v.commands[std::size_t((key - 2) * 2 + 1)]);
    }
    // Commands parsed, indicators, ports opened or closed.
    if (h.projector)
        step([&] { h.projector(v); });
    if (!v.projectorControl)
        liveState().projectorControl = false;

    // Backup folder.
    if (v.folderShown && !v.backupDrive.isEmpty())
        displaySettings().backupDrive = v.backupDrive.left(1).toUpper() + v.backupDrive.mid(1);
    else
        displaySettings().backupDrive = v.backupDrive;
    save(QStringLiteral("BackupDrive"), displaySettings().backupDrive);

    // Screen display.
    save(QStringLiteral("CopyrightVisible"), checkText(v.copyright));
    save(QStringLiteral("SequenceVisible"), checkText(v.sequence));
    save(QStringLiteral("MusicVisible"), checkText(v.music));
    displaySettings().copyrightVisible = v.copyright;
    displaySettings().sequenceVisible = v.sequence;
    displaySettings().musicVisible = v.music;

    // Colour keys.
    for (int n = 5; n <= 11; ++n) {
        displaySettings().fKeyColour[std::size_t(n - 5)] = v.keyColours[std::size_t(n - 5)];
        save(functionKeyName(n), colourText(v.keyColours[std::size_t(n - 5)]));
    }

    // Outline.
    save(QStringLiteral("Outlines"), booleanText(v.outline));
    settingsState().outlineOn = v.outline;
    save(QStringLiteral("Outline1"), colourText(v.outline1));
    save(QStringLiteral("Outline2"), colourText(v.outline2));
    settingsState().outlineColour1 = v.outline1;
    settingsState().outlineColour2 = v.outline2;
    settingsState().outlineDepth = short(depthFromListText(v.depth));
    save(QStringLiteral("OutlineDepth"), QString::number(settingsState().outlineDepth));

    // Blanking.
    save(QStringLiteral("Blanking"), colourText(v.blanking));
    settingsState().blankingColour = v.blanking;

    // Default plan items.
    settingsState().defaultPlanRefs = {0};
    for (int i = 0; i < v.planItems.size(); ++i) {
        save(planItemName(i), booleanText(v.planItems[i].ticked));
        if (v.planItems[i].ticked)
            settingsState().defaultPlanRefs.append(v.planItems[i].ref);
    }

    // Small monitor, only in dual-screen mode.
    settingsState().showMonitor = v.showMonitor && screenGeometry().dualScreen;
    save(QStringLiteral("Show Monitor"), booleanText(settingsState().showMonitor));
    if (!settingsState().showMonitor)
        projectionState().smallScreenShown = false;

    // Mouse.
    settingsState().mouseNav = v.mouse;
    save(QStringLiteral("Mouse"), booleanText(v.mouse));

    // Start-up Bible: the first ticked row; none chooses "Load None".
    bool loadNone = v.loadNone;
    QString bibleName;
    if (v.tickedBible >= 0 && v.tickedBible < v.bibles.size())
        bibleName = v.bibles[v.tickedBible];
    else
        loadNone = true;
    save(QStringLiteral("Bible"), bibleName);
    save(QStringLiteral("LoadBible"), booleanText(!loadNone));
    settingsState().loadBible = !loadNone;
    settingsState().startBible = bibleName;

    // Presentations.
    const double slides = NumberText::leadingNumber(v.maxSlides);
    save(QStringLiteral("Preview Slides"), NumberText::plainText(slides));
    settingsState().previewSlides = short(std::clamp(NumberText::roundHalfEven(slides), -32768.0, 32767.0));
    save(QStringLiteral("PowerPoint Move"), booleanText(v.move));
    settingsState().ppMove = v.move;

    // The main window follows.
    if (OptionsTarget *t = optionsTarget())
        step([&] { t->optionsApplied(v); });

    // Monitors.
    StartupGeometry::FindSecondMonitor();
}

namespace {
OptionsTarget *g_optionsTarget = nullptr;
} // namespace

OptionsTarget *optionsTarget()
{
    return g_optionsTarget;
}

void setOptionsTarget(OptionsTarget *target)
{
    g_optionsTarget = target;
}
