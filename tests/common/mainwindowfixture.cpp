#include "common/mainwindowfixture.h"

#include "pictures/frmpictures.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "presentation/runningpresentation.h"

#include <QDir>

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
    wired = LiveLinks::hooks();
    return m != nullptr;
}

void MainWindowFixture::resetGlobals()
{
    gDualScreen = true;
    gPrimaryWidth = 15360;
    gPrimaryHeight = 11520;
    gScreenW = gDisplayW = 800 * 15;
    gScreenH = gDisplayH = 600 * 15;
    gFontScale = 1.0f;
    gFooterFontSize = 10;
    gViewLeft = {0, 600};
    gViewTop = {0, 450};
    gViewWidth = {0, 10800};
    gViewHeight = {0, 4 * 915 + 60 + 457};
    gViewJustify = {0, 2};
    gViewFontColour = {0, 0xFFFFFF};
    gShownView = 1;
    gOutlineDepth = 30;
    gShowMonitor = false;
    gSmallScreenShown = false;
    gSequenceVisible = true;
    gCopyrightVisible = true;
    gMusicVisible = true;
    gHomePageOn = gBlackScreen = gTextCleared = gVideoBackground = false;
    gScreenDriven = gScreenCtrlDown = gAutoPageWait = false;
    gPPShowRunning = false;
    gNoPowerPoint = false;
    gBibleLoaded = false;
    gBibleVerseRequest = false;
    gPlanMode = gPlanListed = false;
    gKeyNext = Vk::Down;
    gKeyPrev = Vk::Up;
    gAutoPageSecs = 5;
    gShownRef = 0;
    gShownSince = QDateTime();
    gUseCount = 0;
    gUseRefs.clear();
    gUseDates.clear();
    gResumePos = 0;
    gEntryType.clear();
    gDisplayShown = false;
    screen2State() = Screen2State{};
    LiveLinks::hooks() = LiveLinks::Hooks{};
}

bool MainWindowFixture::makeSong(const QString &title, const QString &verse)
{
    m->SSTab1->setCurrentIndex(0);
    m->cmdAdd_Click();
    m->txtTitle->setText(title);
    m->txtVerse[1]->setPlainText(verse);
    m->cmdUpdate_Click();
    return !m->editor.bAdding;
}

bool MainWindowFixture::makePictured(const QString &title, const QString &file)
{
    m->SSTab1->setCurrentIndex(0);
    m->cmdAdd_Click();
    m->txtTitle->setText(title);
    m->txtVerse[1]->setPlainText(title + QStringLiteral(" words"));
    SaveSetting("Pictures", "Folder", "Favourites");
    FrmPictures::showModal = [](FrmPictures *) {};
    m->cmdPicture_Click();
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
    m->cmdUpdate_Click();
    unloadFrmPictures();
    return !m->editor.bAdding && m->lblPictureFile->text() == QStringLiteral("Favourites\\") + file;
}

bool MainWindowFixture::planByAdding(const QStringList &titles)
{
    for (const QString &t : titles) {
        m->cmdShowAll_Click();
        if (!listprobe::gridTo(m, t))
            return false;
        m->popAddToPlan_Click();
    }
    m->cmdPlan_Click();
    return gPlanMode && gPlanListed && listprobe::titles(m) == titles;
}

void MainWindowFixture::listAll()
{
    m->datPrimaryRS->setRecordSource(QStringLiteral("Select * from chorus Order by title asc"));
    m->datPrimaryRS->refresh();
}

void MainWindowFixture::listPlan(const QStringList &titles)
{
    gDb->execute(QStringLiteral("Delete from Plan"));
    for (int i = 0; i < titles.size(); ++i)
        gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber) values (?, ?)"), {refs[titles[i]], i + 1});
    m->datPrimaryRS->setRecordSource(QStringLiteral(
        "Select C.*, P.PlanNumber from Plan P inner join Chorus C on C.Ref=P.Ref order by P.PlanNumber"));
    m->datPrimaryRS->refresh();
    gPlanMode = gPlanListed = true;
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
    m->cmdDisplay_Click();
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
    unloadScreen2();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m->isVisible())
        m->show();
}

void MainWindowFixture::beginTest()
{
    resetGlobals();
    listAll();
}

bool MainWindowFixture::endTest()
{
    closeProjection();
    unloadFrmSmallScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m->SSTab1->show();
    m->setWindowState(Qt::WindowNoState);
    m->lblLive->hide();
    return boxes->boxes.isEmpty();
}

void MainWindowFixture::tearDown()
{
    m_up = false;
    unloadScreen2();
    mainwindow::tearDown();
    m = nullptr;
    LiveLinks::hooks() = LiveLinks::Hooks{};
    gPresentation.reset();
    gNoPowerPoint = false;
    gPPShowRunning = false;
    gSlideShowPaused = true;
    gTimedSlides = false;
    gDualScreen = false;
    gDisplayShown = false;
    gShowTaskBar = false;
    gMainWindowActive = false;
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
