// The main window's load sequence: start-up stages, the connection with
// its retry point, the options, the list source, the picture folders and
// the window's place.
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "presentation/presentationstate.h"
#include "projection/projectionhost.h"
#include "core/dbglobals.h"
#include "core/connecterror.h"
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "live/displaypanel.h"
#include "live/livepanel.h"
#include "live/noticepanel.h"
#include "library/entrylistpanel.h"
#include "live/livestate.h"
#include "live/projectorcommands.h"
#include "live/projectorpanel.h"
#include "plan/planpanel.h"
#include "plan/planstate.h"
#include "presentation/presentationpanel.h"
#include "platform/fontfaces.h"
#include "platform/globalhotkey.h"
#include "core/frmsplash.h"
#include "core/listsource.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "core/programfolders.h"
#include "core/startupgeometry.h"
#include "core/startupsettings.h"
#include "pictures/picturefiles.h"
#include "pictures/picturesync.h"
#include "reports/reportsstate.h"
#include "settings/displaysettings.h"
#include "settings/mainwindowoptions.h"
#include "settings/settingsstate.h"
#include "settings/startupoptions.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/operatormonitor.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdio>
#include <QTabWidget>
#include <QTimer>

#include <stdexcept>

namespace {

QString stageText()
{
    return QString::number(double(appState().startupStage), 'g', 7);
}

QString chooseDatabaseInDialog()
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Cantiva database"), ProgramFolder(),
                                        QStringLiteral("Cantiva database (*.sdb)"));
}

// Progress above 4 shows only while the window sets itself up.
void loadProgress(int value)
{
    if (value <= 4 || appState().formLoading)
        frmSplash()->setProgress(value);
}

// An error of a step that is not the database's.
struct StepError : std::runtime_error
{
    StepError(int n, const QString &d) : std::runtime_error(d.toStdString()), number(n), description(d) {}
    int number;
    QString description;
};

// The steps after the connection that read the settings and fill the
// lists, in order.
std::vector<std::function<void()>> settingsSteps(FrmChorus &w)
{
    return {
        [&] {
            // What the options dialog's unseen load gives the start-up.
            ReadOptionsAtStartup();
            SetUpGeneralFonts(&w);
            w.livePanel()->setPauseHotKeyActive(screenGeometry().dualScreen);
            LoadFunctionKeySettings();
            w.projectorPanel()->showFunctionKeys();
            w.biblePanel()->FillBibleMenu();
            loadProgress(70);
        },
        [&] {
            appState().startupStage = 23;
            // The defaults are the colours the options' load gave the keys.
            std::array<int, 7> loaded{};
            std::copy_n(displaySettings().fKeyColour.begin(), 7, loaded.begin());
            StartupSettings::readFunctionKeyColours(loaded);
            loadProgress(75);
        },
        [&] {
            appState().startupStage = 24;
            BusyCursor::setBusy();
            StartupSettings::readBackupAndHomePage();
        },
        [&] {
            appState().startupStage = 25;
            StartupSettings::readNavigationKeys();
        },
        [&] {
            appState().startupStage = 26;
            const QStringList families = FontFaces::listedFamilies();
            w.editorPanel()->setFontList(families);
            w.noticePanel()->setFontList(families);
            loadProgress(77);
        },
        [&] {
            appState().startupStage = 27;
            const ListSource::Choice choice = ListSource::chooseListSource(*gDb);
            if (choice.planMode) {
                appState().startupStage = 28;
                w.datPrimaryRS->setRecordSource(choice.recordSource);
                w.datPrimaryRS->refresh();
                if (w.datPrimaryRS->recordset().hasCurrent()) {
                    w.Data2->setRecordSource(ListSource::categoriesRecordSource(
                        w.datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt()));
                    w.Data2->refresh();
                }
                loadProgress(78);
                planState().planMode = true;
                planState().planListed = true;
                appState().startupStage = 29;
            } else {
                w.datPrimaryRS->setRecordSource(choice.recordSource);
                w.datPrimaryRS->refresh();
            }
            w.planPanel()->setPlanLabel(choice.planLabel);
        },
        [&] {
            appState().startupStage = 30;
            StartupSettings::readDisplayDefaults();
            appState().startupStage = 31;
        },
        [&] {
            appState().startupStage = 32;
            loadProgress(80);
            appState().startupStage = 33;
            jet::Recordset &rs = w.datPrimaryRS->recordset();
            const int count = rs.hasCurrent() ? rs.recordCount() : 0;
            w.entryListPanel()->setListCaption(ListSource::listHeading(w.entryListPanel()->listCaption(), count, planState().planMode));
        },
    };
}

// The steps that bring the picture folders and the table of pictures
// together, and read what depends on the pictures, in order; `pictures`
// gets the scan's result.
std::vector<std::function<void()>> pictureSteps(FrmChorus &w, PictureSync::Result &pictures)
{
    return {
        [&] {
            // Pictures an interrupted Delete or Move Picture left aside go
            // back before the scan would take them for gone.
            for (const QString &line : PictureFiles(gDb, ProgramFolder()).recoverSetAside())
                std::fprintf(stderr, "%s\n", qPrintable(line));
            // The recovery may have given the home page its picture's new key.
            StartupSettings::readBackupAndHomePage();
        },
        [&] {
            PictureSync sync(gDb, ProgramFolder());
            sync.progress = [](int value) { loadProgress(value); };
            pictures = sync.run();
            if (!pictures.ok) {
                if (pictures.errorNumber >= 3000)
                    throw jet::Error(pictures.errorNumber, pictures.error);
                throw StepError(pictures.errorNumber, pictures.error);
            }
            // The entry shown names its picture by the key stored now.
            if (pictures.keysRewritten)
                w.datPrimaryRS->refresh();
        },
        [&] {
            appState().startupStage = 49;
            StartupSettings::readApplyToAll();
        },
        [&] {
            appState().startupStage = 50;
            StartupSettings::readFilterUpdate();
            w.editorPanel()->selectEntryFont();
        },
        [&] {
            appState().startupStage = 51;
            loadProgress(95);
            appState().startupStage = 53;
            StartupSettings::readFooterVisibility();
        },
    };
}

} // namespace

std::function<QString()> FrmChorus::chooseDatabaseFile = chooseDatabaseInDialog;

QString FrmChorus::generatedNumber()
{
    return QStringLiteral("Cantiva Generated Number: ") + stageText();
}

bool FrmChorus::databaseCheckLoop()
{
    // A failed connection is never retried by itself: the operator picks
    // another database or ends the program.
    for (;;) {
        BusyCursor::setNormal();
        QApplication::processEvents();
        if (frmSplashLoaded())
            frmSplash()->setStatus(QString());
        // A valid database refused for its place has been described by
        // the engine's own message; calling it invalid would mislead.
        if (!ConnectError::isAboutThePlace(ConnectError::last()))
            MsgBox(QStringLiteral("You must select a valid Cantiva database\r\n") + generatedNumber(), MsgButtons::OK,
                   MsgIcon::Exclamation);
        if (MsgBox(QStringLiteral("Do you wish to choose another database?"), MsgButtons::YesNo,
                   MsgIcon::Question)
            != MsgResult::Yes)
            return false;
        const QString chosen = chooseDatabaseFile ? chooseDatabaseFile() : QString();
        if (!chosen.isEmpty()) {
            appState().databasePath = chosen;
            return true;
        }
    }
}

FrmChorus::LoadStep FrmChorus::loadError(int number, const QString &description, bool databaseError)
{
    if (number == 429 || number == 48 || number == 91 || appState().startupStage == 7.0f) {
        presentationState().noPowerPoint = true;
        return LoadStep::Next;
    }
    if (number == jet::ErrorNumber::NoCurrentRecord)
        return LoadStep::Next;
    if (number == jet::ErrorNumber::NotADatabase || number == jet::ErrorNumber::UnknownField
        || number == jet::ErrorNumber::TableNotFound) {
        MsgBox(QStringLiteral("Not a valid Cantiva database.\r\n") + generatedNumber(), MsgButtons::OK,
               MsgIcon::Exclamation);
        return databaseCheckLoop() ? LoadStep::BackToConnection : LoadStep::Quit;
    }
    BusyCursor::setNormal();
    DatabaseErrorTold(number);
    MsgBox(QStringLiteral("Please report this error.  Loading form chorus, Error number=") + QString::number(number)
               + QStringLiteral(".  \r\n") + description + QStringLiteral("\r\n") + generatedNumber(),
           MsgButtons::OK, MsgIcon::Critical);
    if (MsgBox(QStringLiteral("Do you wish to quit?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        Info1->cleanUp();
        Info1->showDesktopIcons();
        return LoadStep::Quit;
    }
    // Only a database error leads to the choice of another database; any
    // other failure skips its step and the load goes on.
    if (databaseError)
        return databaseCheckLoop() ? LoadStep::BackToConnection : LoadStep::Quit;
    return LoadStep::Next;
}

void FrmChorus::formLoad()
{
    attachProjectionHost(projectionFace);
    m_loadSucceeded = false;
    m_searchPanel->stopSearchDelay();

    appState().startupStage = 1005;
    presentationPanel->forgetSlideImages();

    appState().startupStage = 1006;
    {
        const int height = testPrimaryHeightPixels > 0 ? testPrimaryHeightPixels
                                                        : (QGuiApplication::primaryScreen()
                                                               ? QGuiApplication::primaryScreen()->geometry().height()
                                                               : 768);
        if (StartupGeometry::CheckScreenResolution(height))
            return;
    }
    frmSplash()->setStatus(QStringLiteral("Loading Database: "));
    loadProgress(1);

    // The presentation engine needs LibreOffice and pdftoppm.
    appState().startupStage = 7;
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        presentationState().noPowerPoint = true;
    appState().startupStage = 7.5f;
    presentationState().showPaused = true;

    appState().startupStage = 8;
    settingsState().defaultPlanRefs = {0};
    StartupGeometry::SetUpProjectionGeometry();

    appState().startupStage = 9;
    StartupGeometry::FindSecondMonitor();
    CreateProgramFolders(ProgramFolder());
    if (appState().firstRun)
        MoveLoosePicturesOnFirstRun(ProgramFolder());
    StartupGeometry::DecideFontScale();
    appState().formLoading = true;

    appState().startupStage = 10;
    if (appState().databasePath.isEmpty())
        appState().databasePath = ProgramPath(QStringLiteral("VezurEZ3.sdb"));
    frmSplash()->setStatus(QStringLiteral("Loading Database: "));
    loadProgress(4);

    appState().startupStage = 11;
    const StartupSettings::ProjectorSettings projector = StartupSettings::readProjectorSettings();
    if (projector.projectorControl) {
        appState().startupStage = 12;
        m_projectorPanel->OpenPort();
        appState().startupStage = 13;
        if (projector.port2Enabled)
            m_projectorPanel->OpenSecondPort();
        m_projectorPanel->setKeyNames({projector.f2Action, projector.f3Action, projector.f4Action});
    }
    m_projectorPanel->showAtStart(projector.projectorControl);

    appState().startupStage = 14;
    if (StartupSettings::readSongbookSearch())
        m_searchPanel->setFavouritesOnly(true);
    m_readSongbookSearch = true;

    m_loadSucceeded = runLoadFromConnectionPoint();
    appState().formLoading = false;
}

bool FrmChorus::runLoadFromConnectionPoint()
{
    // A failed step may send the load back to the connection: the whole
    // sequence after it runs again.
    for (;;) {
        BusyCursor::setBusy();
        appState().startupStage = 15;
        if (!dbConnect()) {
            if (!databaseCheckLoop())
                return false;
            continue;
        }

        PictureSync::Result pictures;

        // The steps after the connection, in order, each under the handler.
        std::vector<std::function<void()>> steps = settingsSteps(*this);
        for (auto &step : pictureSteps(*this, pictures))
            steps.push_back(std::move(step));
        // The window's own steps: its notices, its place and its view.
        const std::vector<std::function<void()>> windowSteps = {
            [&] {
                appState().startupStage = 54;
                setWindowTitle(QStringLiteral("Cantiva"));
                QApplication::processEvents();
                if (liveState().projectorControl)
                    m_projectorPanel->startPolling();
                loadProgress(98);
            },
            [&] {
                appState().startupStage = 55;
                ShowLongNameWarning(pictures);
                ShowBadViewWarning(pictures);
                ShowRenamedNotice(pictures);
                m_displayPanel->statusPanel(2)->setText(QStringLiteral("Display: normal"));
                reportsState().selectedRef = 0;
            },
            [&] {
                appState().startupStage = 56;
                m_noticePanel->applySettings(StartupSettings::readNoticeSettings());
                m_readNotice = true;
            },
            [&] {
                appState().startupStage = 57;
                loadProgress(100);
                appState().formLoading = false;
            },
            [&] {
                appState().startupStage = 58;
                m_editorPanel->showTipsForTab(MainTabs::Songs);
            },
            [&] {
                appState().startupStage = 59;
                mnuHideDesktopIcons->setChecked(StartupGeometry::ApplyDesktopIcons(*Info1));
            },
            [&] {
                appState().startupStage = 60;
                SSTab1->setCurrentIndex(0);
                const StartupGeometry::MainWindowPlacement place = StartupGeometry::PlaceMainWindow(
                    Twips::fromPixelsX(width()), Twips::fromPixelsY(height()), *Info1);
                mnuShowTaskBar->setEnabled(place.taskBarMenuEnabled);
                mnuShowTaskBar->setChecked(place.taskBarMenuChecked);
                // Places are taken from the operator's monitor, wherever the
                // projector stands beside it.
                if (place.maximise) {
                    move(OperatorMonitor::toDesktop(QPoint()));
                    setWindowState(windowState() | Qt::WindowMaximized);
                } else {
                    move(OperatorMonitor::toDesktop(
                        QPoint(Twips::toPixelsXRounded(place.left), Twips::toPixelsYRounded(place.top))));
                }
                m_placed = true;
            },
            [&] {
                appState().startupStage = 61;
                m_editorPanel->SetUpViewPosition();
                m_editorPanel->restartPreviewDelay();
                m_editorPanel->VScroll1_Change();
                mnuAutoCheck->setChecked(StartupSettings::readAutoCheck());
            },
        };
        for (const auto &step : windowSteps)
            steps.push_back(step);

        LoadStep next = LoadStep::Next;
        for (const auto &step : steps) {
            try {
                step();
            } catch (const jet::Error &e) {
                next = loadError(e.number(), e.description(), true);
            } catch (const StepError &e) {
                next = loadError(e.number, e.description, false);
            } catch (const std::exception &e) {
                next = loadError(5, QString::fromLocal8Bit(e.what()), false);
            }
            if (next != LoadStep::Next)
                break;
        }
        if (next == LoadStep::Quit)
            return false;
        if (next == LoadStep::Next) {
            appState().startupStage = 62;
            return true;
        }
    }
}
