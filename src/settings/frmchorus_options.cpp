// The main window's side of the options: the "Options..." command, the
// general font on its text boxes, lists and grid, and what the options'
// O.K. changes on it.
#include "settings/mainwindowoptions.h"

#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "library/filterpanel.h"
#include "live/noticepanel.h"
#include "live/projectorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "projection/frmsmallscreen.h"
#include "settings/frmdefaults.h"
#include "settings/optionstarget.h"
#include "settings/optionsvalues.h"
#include "settings/settingsstate.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// The main window as the options dialog's target.
class MainWindowOptions : public QObject, public OptionsTarget
{
public:
    explicit MainWindowOptions(FrmChorus *m)
        : QObject(m)
        , m_w(m)
    {
        setOptionsTarget(this);
    }
    ~MainWindowOptions() override
    {
        if (optionsTarget() == this)
            setOptionsTarget(nullptr);
    }

    void bibleFilesListed() override { m_w->biblePanel()->FillBibleMenu(); }

    void optionsApplied(const OptionValues &v) override
    {
        SetUpGeneralFonts(m_w);
        m_w->projectorPanel()->setKeyNames(v.actions);
        m_w->filterPanel()->fitCategoryList();
    }

private:
    FrmChorus *m_w;
};

} // namespace

void InstallOptions(FrmChorus *m)
{
    m->mnuView->addSeparator();
    QAction *mnuDefaults = m->mnuView->addAction(QStringLiteral("Options..."));
    mnuDefaults->setObjectName(QStringLiteral("mnuDefaults"));
    QObject::connect(mnuDefaults, &QAction::triggered, m, [m] { ShowOptionsDialog(m); });
    new MainWindowOptions(m);
    optionHooks().unloadSmallScreen = [] { unloadFrmSmallScreen(); };
}

void SetUpGeneralFonts(FrmChorus *m)
{
    // A general font that is not installed is drawn with an installed face
    // of close metrics, at the size each control has.
    const QString face = FontFaces::installedFace(settingsState().generalFont);
    auto apply = [&face](QWidget *w) { step([&] { FontFaces::giveGeneralFace(w, face); }); };
    m->editorPanel()->setGeneralFontFace(face);
    for (QWidget *w : std::initializer_list<QWidget *>{m->noticePanel()->noticeTextBox(), m->entryListPanel()->grid()})
        apply(w);
    step([&] { m->searchPanel()->setGeneralFontFace(face); });
    step([&] { m->filterPanel()->setGeneralFontFace(face); });
}
