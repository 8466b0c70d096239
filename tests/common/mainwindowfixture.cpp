#include "bible/biblestate.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "pictures/picturespanel.h"
#include "common/plancontrols.h"
#include "editor/editorpanel.h"
#include "pictures/viewregions.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "reports/reportsstate.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"
#include "library/entrylistpanel.h"

#include "pictures/frmpictures.h"
#include "plan/plantable.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "presentation/runningpresentation.h"
#include "settings/optionsvalues.h"
#include "live/livestate.h"
#include "plan/planstate.h"

#include <QLabel>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

MainWindowFixture::MainWindowFixture(Entries entries) : entries(entries)
{
    if (entries != Entries::Own)
        return;
    ownSettings = std::make_unique<fixtures::TempSettings>();
    ownDb = std::make_unique<fixtures::TempDatabase>(QStringLiteral("test.sdb"), folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("Pictures/Favourites"));
}

MainWindowFixture::~MainWindowFixture()
{
    if (m_up)
        tearDown();
}

int MainWindowFixture::addEntry(const QString &db, const QString &title, QVariantMap values)
{
    values.insert(QStringLiteral("Title"), title);
    values.insert(QStringLiteral("TitleX"), title);
    values.insert(QStringLiteral("Font"), QStringLiteral("Arial"));
    if (!values.contains(QStringLiteral("FontSize")))
        values.insert(QStringLiteral("FontSize"), 40);
    values.insert(QStringLiteral("View"), 1);
    values.insert(QStringLiteral("ForeColor"), 0x00FFFF);
    values.insert(QStringLiteral("BackColor"), 0);
    const int ref = int(fixtures::insertRow(db, QStringLiteral("Chorus"), values));
    refs.insert(title, ref);
    return ref;
}

bool MainWindowFixture::ready() const
{
    if (!folder.isValid())
        return false;
    if (entries != Entries::Own)
        return true;
    return ownSettings->isValid() && ownDb->isValid() && QDir(folder.filePath(QStringLiteral("Pictures/Favourites"))).exists();
}

QString MainWindowFixture::dbPath() const
{
    return ownDb ? ownDb->path() : folder.filePath(QStringLiteral("VezurEZ3.sdb"));
}

bool MainWindowFixture::bringUp()
{
    if (!OutlineHost::startupProblem().isEmpty() || !ready())
        return false;
    m_up = true;
    // One recorder at a time: the last one's boxes go with it.
    boxes.reset();
    boxes = std::make_unique<MsgBoxRecorder>();
    SetProgramFolder(folder.path());
    // Main() measures the primary screen before it loads the main window;
    // the fixture loads the window without Main(), so it takes that step
    // itself, as Main() does.
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        screenGeometry().primaryHeight = qRound(Twips::fromPixelsY(primary->geometry().height()));
        screenGeometry().primaryWidth = qRound(Twips::fromPixelsX(primary->geometry().width()));
    }
    const QString db = dbPath();
    if (entries != Entries::Own && !fixtures::createEntryDatabase(db))
        return false;
    if (entries == Entries::Projection) {
        addEntry(db, QStringLiteral("Hymn"),
                 {{"Sequence", "1C2C3C"},
                  {"Chorus", "Chorus"},
                  {"Verse1", crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")},
                  {"Verse2", "Two"},
                  {"Verse3", "Three"}});
        addEntry(db, QStringLiteral("Other"), {{"Sequence", "1"}, {"Verse1", "Other verse"}, {"FontSize", 36}});
        const int notice = addEntry(db, QStringLiteral("Notice board"),
                                    {{"Sequence", "12"}, {"Verse1", "First"}, {"Verse2", "Second"}});
        fixtures::insertRow(db, QStringLiteral("CatList"), {{"Ref", notice}, {"Cat", "Notice"}});
        addEntry(db, QStringLiteral("Slides"), {{"PowerPointFile", "Easter.ppt"}});
        addEntry(db, QStringLiteral("Slides without a file"),
                 {{"PowerPointFile", ""}, {"Sequence", "1"}, {"Verse1", "Slide text"}});
        addEntry(db, QStringLiteral("Unsequenced"), {{"Sequence", ""}, {"Chorus", "Never shown"}});
        addEntry(db, QStringLiteral("Shrinking"),
                 {{"Sequence", "1"},
                  {"Verse1", crlf("Line 1\n\nA line far too long to stand on one line of the projection at forty "
                                  "points, so that the text must become smaller before it fits the region at "
                                  "all, whatever the region")}});
        storeProjectionChoices(db);
    } else if (entries == Entries::Tabs) {
        const auto plain = [&](const QString &title, QVariantMap values) {
            values.insert(QStringLiteral("Title"), title);
            values.insert(QStringLiteral("TitleX"), title);
            refs.insert(title, int(fixtures::insertRow(db, QStringLiteral("Chorus"), values)));
        };
        plain(QStringLiteral("Amazing Grace"), {{"Author", "John Newton"}});
        plain(QStringLiteral("Call to Worship"), {{"Liturgy", true}});
        plain(QStringLiteral("Easter Slides"), {{"PowerPointFile", "Easter.ppt"}});
        plain(QStringLiteral("Harvest Slides"), {{"PowerPointFile", "Harvest.ppt"}});
    }
    if (moreEntries)
        moreEntries(*this, db);
    for (const int ref : refs)
        if (ref <= 0)
            return false;
    m = mainwindow::open(folder.path(), db);
    return m != nullptr;
}

void MainWindowFixture::storeProjectionChoices(const QString &db)
{
    // The options' Hardware tab: the projection on the second screen (the
    // tests' projector is 800 x 600), with its copy on the small monitor
    // only where the test asks for it.
    SaveSetting("Defaults", "Hardware", "Dual");
    SaveSetting("Defaults", "Display Res", "800");
    SaveSetting("Defaults", "Show Monitor", showMonitor ? "True" : "False");
    // View 1, in per cent of the projection as the pictures dialog stores
    // it: 5 in from the left and the top, 90 wide, and tall enough for
    // three lines of Arial bold 40 with their spacing but not a fourth
    // (4177 twips of 9000).
    fixtures::exec(db,
                   QStringLiteral("Insert into Views (View, Picture, Height, Width, Top, \"Left\", Justify, Font) "
                                  "values (1, Null, ?, 90, 5, 5, 2, 16777215)"),
                   {4177 * 100.0 / 9000});
}

void MainWindowFixture::resetGlobals()
{
    screenGeometry().dualScreen = true;
    screenGeometry().primaryWidth = 15360;
    screenGeometry().primaryHeight = 11520;
    screenGeometry().screenW = screenGeometry().displayW = 800 * 15;
    screenGeometry().screenH = screenGeometry().displayH = 600 * 15;
    screenGeometry().fontScale = 1.0f;
    screenGeometry().footerFontSize = 10;
    viewRegions().left = {0, 600};
    viewRegions().top = {0, 450};
    viewRegions().width = {0, 10800};
    viewRegions().height = {0, 4 * 915 + 60 + 457};
    viewRegions().justify = {0, 2};
    viewRegions().fontColour = {0, 0xFFFFFF};
    projectionState().shownView = 1;
    settingsState().outlineDepth = 30;
    settingsState().showMonitor = false;
    projectionState().smallScreenShown = false;
    displaySettings().sequenceVisible = true;
    displaySettings().copyrightVisible = true;
    displaySettings().musicVisible = true;
    projectionState().homePageOn = projectionState().blackScreen = projectionState().textCleared = projectionState().videoBackground = false;
    projectionState().screenDriven = projectionState().screenCtrlDown = projectionState().autoPageWait = false;
    presentationState().showRunning = false;
    presentationState().noPowerPoint = false;
    bibleState().loaded = false;
    bibleState().verseRequest = false;
    planState().planMode = planState().planListed = false;
    displaySettings().keyNext = Vk::Down;
    displaySettings().keyPrev = Vk::Up;
    displaySettings().autoPageSecs = 5;
    projectionState().shownRef = 0;
    projectionState().shownSince = QDateTime();
    reportsState().useCount = 0;
    reportsState().useRefs.clear();
    reportsState().useDates.clear();
    projectionState().resumePos = 0;
    projectionState().entryType.clear();
    liveState().displayShown = false;
    screen2State() = Screen2State{};
}

bool MainWindowFixture::makeSong(const QString &title, const QString &verse)
{
    m->SSTab1->setCurrentIndex(0);
    m->editorPanel()->cmdAdd_Click();
    editorControls(m).txtTitle->setText(title);
    editorControls(m).txtVerse[1]->setPlainText(verse);
    m->editorPanel()->cmdUpdate_Click();
    return !m->editorPanel()->adding();
}

bool MainWindowFixture::makePictured(const QString &title, const QString &file)
{
    m->SSTab1->setCurrentIndex(0);
    m->editorPanel()->cmdAdd_Click();
    editorControls(m).txtTitle->setText(title);
    editorControls(m).txtVerse[1]->setPlainText(title + QStringLiteral(" words"));
    SaveSetting("Pictures", "Folder", "Favourites");
    FrmPictures::showModal = [](FrmPictures *) {};
    m->picturesPanel()->cmdPicture_Click();
    FrmPictures::showModal = nullptr;
    FrmPictures *d = frmPictures();
    if (!QTest::qWaitFor([d] { return !d->isLoading(); }, 20000))
        return false;
    const int index = d->List1.indexOf(QStringLiteral("Favourites\\") + file);
    if (index < 0)
        return false;
    d->Image2_MouseDown(index);
    d->Image2_Click(index);
    d->cmdClose_Click();
    m->editorPanel()->cmdUpdate_Click();
    unloadFrmPictures();
    return !m->editorPanel()->adding() && editorControls(m).lblPictureFile->text() == QStringLiteral("Favourites\\") + file;
}

bool MainWindowFixture::planByAdding(const QStringList &titles)
{
    for (const QString &t : titles) {
        m->entryListPanel()->cmdShowAll_Click();
        if (!listprobe::gridTo(m, t))
            return false;
        m->planPanel()->popAddToPlan_Click();
    }
    m->planPanel()->cmdPlan_Click();
    return planState().planMode && planState().planListed && listprobe::titles(m) == titles;
}

void MainWindowFixture::listAll()
{
    m->entryListPanel()->cmdShowAll_Click();
}

void MainWindowFixture::chooseShowMonitor(bool on)
{
    SaveSetting("Defaults", "Show Monitor", on ? "True" : "False");
    LoadOptionValues();
}

bool MainWindowFixture::clearPlan()
{
    if (PlanTable(*gDb).rowCount() == 0)
        return true; // Clear Plan on no plan only says so
    const qsizetype before = boxes->boxes.size();
    boxes->queueAnswer(MsgResult::Yes);
    m->planPanel()->cmdClearPlan_Click();
    // The question is the operator's confirmation, no fault: it is not
    // kept among the boxes a test checks.
    if (boxes->boxes.size() == before + 1 && boxes->boxes.last().buttons == MsgButtons::YesNo)
        boxes->boxes.removeLast();
    return PlanTable(*gDb).rowCount() == 0 && !planState().planMode;
}

bool MainWindowFixture::listPlan(const QStringList &titles)
{
    return clearPlan() && planByAdding(titles);
}

bool MainWindowFixture::moveTo(const QString &title)
{
    jet::Recordset &rs = m->datPrimaryRS->recordset();
    rs.findFirst(QStringLiteral("Title=?"), {title});
    return !rs.noMatch() && rs.hasCurrent();
}

bool MainWindowFixture::moveOffTheEnd()
{
    jet::Recordset &rs = m->datPrimaryRS->recordset();
    rs.moveLast();
    rs.moveNext();
    return !rs.hasCurrent();
}

bool MainWindowFixture::display(const QString &title)
{
    if (!moveTo(title))
        return false;
    m->displayPanel()->cmdDisplay_Click();
    return screen2Loaded() && screen2()->isVisible();
}

QString MainWindowFixture::page()
{
    if (!screen2Loaded() || !screen2()->lblScreen[0])
        return QStringLiteral("<no window>");
    return screen2()->lblScreen[0]->caption().replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

void MainWindowFixture::key(int vk)
{
    int k = vk;
    int shift = 0;
    screen2()->Form_KeyDown(k, shift);
}

int MainWindowFixture::storedSize(const QString &title)
{
    jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select FontSize from Chorus where Title=?"), {title});
    return rs.value(QStringLiteral("FontSize")).toInt();
}

QString MainWindowFixture::storedVerse(const QString &title)
{
    jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Verse1 from Chorus where Title=?"), {title});
    return rs.value(QStringLiteral("Verse1")).toString();
}

void MainWindowFixture::closeProjection()
{
    // Esc takes the projection down as the operator does, and with it the
    // live state the program keeps for the next Display.
    if (screen2Loaded() && screen2()->isVisible())
        key(Vk::Escape);
    unloadScreen2();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m->isVisible())
        m->show();
}

void MainWindowFixture::beginTest()
{
    // The uses the last test queued go to the database, as the program
    // writes them, and the queue starts empty.
    m->DoTheUsesUpdates();
    listAll();
}

bool MainWindowFixture::endTest()
{
    closeProjection();
    unloadFrmSmallScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m->SSTab1->show();
    m->setWindowState(Qt::WindowNoState);
    controls::control<QLabel>(m, "lblLive")->hide();
    return boxes->boxes.isEmpty();
}

void MainWindowFixture::tearDown()
{
    m_up = false;
    unloadScreen2();
    mainwindow::tearDown();
    m = nullptr;
    // The links call into the window just unloaded; the next load wires
    // its own.
    LiveLinks::hooks() = LiveLinks::Hooks{};
    gPresentation.reset();
    presentationState().noPowerPoint = false;
    presentationState().showRunning = false;
    presentationState().showPaused = true;
    presentationState().timedSlides = false;
    screenGeometry().dualScreen = false;
    liveState().displayShown = false;
    appState().showTaskBar = false;
    appState().mainWindowActive = false;
}

int MainWindowFixture::runOnce(const std::function<int()> &body)
{
    if (!bringUp())
        return 2;
    beginTest();
    const int result = body();
    endTest();
    tearDown();
    return result;
}

FrmChorus *MainWindowRun::start()
{
    fx = std::make_unique<MainWindowFixture>(MainWindowFixture::Entries::Tabs);
    return fx->bringUp() ? fx->m : nullptr;
}

QStringList MainWindowRun::finish()
{
    if (!fx)
        return {};
    fx->tearDown();
    const QStringList texts = fx->boxes ? fx->boxes->texts() : QStringList();
    fx.reset();
    return texts;
}
