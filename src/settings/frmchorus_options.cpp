// The main window's side of the options: the "Options..." command, the
// general font on its text boxes, lists and grid, and what the options'
// O.K. changes on it.
#include "settings/mainwindowoptions.h"

#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "projection/frmsmallscreen.h"
#include "settings/frmdefaults.h"
#include "settings/optionsvalues.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

void InstallOptions(FrmChorus *m)
{
    m->mnuView->addSeparator();
    QAction *mnuDefaults = m->mnuView->addAction(QStringLiteral("Options..."));
    mnuDefaults->setObjectName(QStringLiteral("mnuDefaults"));
    QObject::connect(mnuDefaults, &QAction::triggered, m, [m] { ShowOptionsDialog(m); });

    OptionHooks &h = optionHooks();
    h.setUpGeneralFonts = [] {
        if (frmChorusLoaded())
            SetUpGeneralFonts(frmChorus());
    };
    h.keyNames = [](const OptionValues &v) {
        if (!frmChorusLoaded())
            return;
        FrmChorus *m = frmChorus();
        m->lblFuncsF2->setText(v.actions[0]);
        m->lblFuncsF3->setText(v.actions[1]);
        m->lblFuncsF4->setText(v.actions[2]);
    };
    h.categoryListHeight = [] {
        if (!frmChorusLoaded())
            return;
        QListView *list = frmChorus()->DBList1;
        list->resize(list->width(), Twips::toPixelsYRounded(645));
    };
    h.unloadSmallScreen = [] { unloadFrmSmallScreen(); };
    h.bibleMenu = [] {
        if (frmChorusLoaded())
            frmChorus()->biblePanel()->FillBibleMenu();
    };
}

void SetUpGeneralFonts(FrmChorus *m)
{
    // A general font that is not installed is drawn with an installed face
    // of close metrics, at the size each control has.
    const QString face = FontFaces::installedFace(gGeneralFont);
    auto apply = [&face](QWidget *w) {
        step([&] {
            if (!w)
                return;
            QFont f = w->font();
            f.setFamily(face);
            f.setBold(false);
            w->setFont(f);
        });
    };
    for (QPlainTextEdit *box : m->txtVerse)
        apply(box);
    for (QWidget *w : std::initializer_list<QWidget *>{m->txtComments, m->txtCopyright, m->txtLiturgy, m->txtMessage[1],
                                                      m->txtMusic, m->txtSearch, m->txtTitle, m->txtTitleX,
                                                      m->entryListPanel()->grid(), m->DBList1})
        apply(w);
}
