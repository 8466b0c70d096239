// The picture window's commands on the picture chosen and on the
// collection: Close assigns it (and its view) to the entry, Clear takes it
// off, the home page is set or cleared, and folders are added or removed
// and pictures deleted or moved between them.
#include "pictures/frmpictures.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "pictures/picturespanel.h"
#include "pictures/picturefiles.h"
#include "pictures/viewregions.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "projection/projectioncolour.h"
#include "settings/displaysettings.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

// ---- Assigning pictures and the home page -----------------------------------

void FrmPictures::cmdClose_Click()
{
    PicturesPanel *m = picturesPanel();
    if (!m)
        return;
    BusyCursor::setBusy();
    QCoreApplication::processEvents();
    step([&] { m->setEntryPicture(lblFile); });
    if (lblFile.isEmpty())
        iSelectedView = 1;
    if (bPictureSized)
        UpdateViews();
    const int v = iSelectedView;
    step([&] { m->setEntryView(v, !lblFile.isEmpty()); });
    if (displaySettings().applyToAll) {
        BusyCursor::setNormal();
        step([&] {
            m->applyToAll(QStringLiteral("Do you wish to assign this picture to all ("),
                                      {{QStringLiteral("picturefile"), lblFile},
                                       {QStringLiteral("View"), v},
                                       {QStringLiteral("ForeColor"), viewValue(viewRegions().fontColour, v)}});
        });
    }
    QCoreApplication::processEvents();
    hide();
    region.mouseUp();
    if (formHeight() == kExpandedHeight)
        cmdMore_Click();
    step([&] {
        m->afterSet();
    });
    SaveSetting(QStringLiteral("Pictures"), QStringLiteral("Folder"), sCurrentFolder);
    BusyCursor::setNormal();
}

void FrmPictures::noPictureState()
{
    Image1->clear();
    ProjectionColour::setWindowColour(Picture2, displaySettings().defBackColour);
    setRegionColour(displaySettings().defForeColour);
    lblFile.clear();
    lblFileName->clear();
    cmdColour->setEnabled(false);
    if (iSelected >= 0 && iSelected < Image2.size())
        Image2.at(iSelected)->setFrameShape(QFrame::NoFrame);
}

void FrmPictures::cmdClear_Click()
{
    PicturesPanel *m = picturesPanel();
    if (!m)
        return;
    step([&] { m->clearEntryPicture(); });
    iSelectedView = 1;
    if (displaySettings().applyToAll) {
        step([&] {
            m->applyToAll(QStringLiteral("Do you wish to apply this to all ("),
                                      {{QStringLiteral("picturefile"), QString()},
                                       {QStringLiteral("View"), 1},
                                       {QStringLiteral("BackColor"), displaySettings().defBackColour},
                                       {QStringLiteral("ForeColor"), displaySettings().defForeColour},
                                       {QStringLiteral("FontSize"), displaySettings().defFontSize}});
        });
    }
    step([&] {
        m->placePreviewRegion(1);
        m->alignPreview(1);
    });
    noPictureState();
    hide();
}

void FrmPictures::cmdSelect_Click()
{
    cmdCancel->setText(QStringLiteral("Cancel"));
    lblLoading->show();
    lblRed->show();
    bPicturesLoaded = false;
    removeThumbnails();
    if (QListWidgetItem *item = lstFolders->currentItem())
        sCurrentFolder = item->text();
    lblPics->setText(sCurrentFolder);
    Form_Activate();
}

void FrmPictures::Image3_Click()
{
    Image3->setPixmap(m_thumbPixmaps.value(iSelected));
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("HomePage"), lblFile);
    displaySettings().homePagePicture = lblFile;
}

void FrmPictures::cmdClearHomePic_Click()
{
    Image3->clear();
    SaveSetting(QStringLiteral("Defaults"), QStringLiteral("HomePage"), QString());
    displaySettings().homePagePicture.clear();
}

// ---- Folders and files ------------------------------------------------------

void FrmPictures::cmdAddFolder_Click()
{
    const QString name = InputBox(QStringLiteral("Enter new folder name"), QStringLiteral("New Pictures Folder"),
                                  QString(), this);
    if (name.isEmpty())
        return;
    for (int i = 0; i < lstFolders->count(); ++i) {
        if (lstFolders->item(i)->text() == name) {
            MsgBox(QStringLiteral("This folder already exists!"), MsgButtons::OK, MsgIcon::Exclamation, 1, QString(),
                   this);
            return;
        }
    }
    QString error;
    if (!PictureFiles(gDb, ProgramFolder()).addFolder(name, &error)) {
        MsgBox(QStringLiteral("The folder '") + name + QStringLiteral("' could not be made:\r\n") + error,
               MsgButtons::OK, MsgIcon::Exclamation, 1, QString(), this);
        return;
    }
    lstFolders->addItem(name);
}

void FrmPictures::cmdRemoveFolder_Click()
{
    QListWidgetItem *item = lstFolders->currentItem();
    if (!item)
        return;
    const QString folder = item->text();
    if (folder == QLatin1String("Favourites")) {
        MsgBox(QStringLiteral("Cannot delete Favourites folder\r\nThis is required by Cantiva."), MsgButtons::OK,
               MsgIcon::Information, 1, QString(), this);
        return;
    }
    const PictureFiles files(gDb, ProgramFolder());
    if (files.hasFiles(folder)) {
        MsgBox(QStringLiteral("Folder has to be empty to be removed"), MsgButtons::OK, MsgIcon::Exclamation, 1,
               QString(), this);
        return;
    }
    QString error;
    if (!files.removeFolder(folder, &error)) {
        MsgBox(QStringLiteral("The folder '") + folder + QStringLiteral("' could not be removed:\r\n") + error,
               MsgButtons::OK, MsgIcon::Exclamation, 1, QString(), this);
        return;
    }
    delete lstFolders->takeItem(lstFolders->row(item));
    lstFolders->setCurrentItem(nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdRemoveFolder, cmdMovePic, cmdSelect})
        w->setEnabled(false);
}

void FrmPictures::cmdDeletePic_Click()
{
    const QString k = lblFile;
    if (MsgBox(QStringLiteral("Are you sure you want to DELETE this picture from the collection?"),
               MsgButtons::YesNo, MsgIcon::Question, 1, QString(), this)
        != MsgResult::Yes)
        return;
    QString error;
    int rows = 0;
    if (!gDb || !PictureFiles(gDb, ProgramFolder()).deletePicture(k, &error, &rows)) {
        MsgBox(QStringLiteral("Cannot delete this file\r\n\r\nIt may have its attribute set to 'read-only'"),
               MsgButtons::OK, MsgIcon::Exclamation, 1, QString(), this);
        return;
    }
    if (rows == 0)
        MsgBox(QStringLiteral("Failed delete Views"), MsgButtons::OK, MsgIcon::None, 1, QString(), this);
    PicturesPanel *m = picturesPanel();
    if (m && k.compare(m->entryPicture(), Qt::CaseInsensitive) == 0)
        cmdClear_Click();
    setPictureSized(false);
    lblText->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdMax, cmdColour, cmdApply})
        w->setEnabled(false);
    if (iSelected >= 0 && iSelected < Image2.size()) {
        Image2.at(iSelected)->clear();
        Image2.at(iSelected)->setEnabled(false);
        m_thumbPixmaps[iSelected] = QPixmap();
    }
    Image1->clear();
    if (m)
        step([&] { m->refreshList(); });
}

void FrmPictures::cmdMovePic_Click()
{
    QListWidgetItem *item = lstFolders->currentItem();
    if (!item)
        return;
    const QString d = item->text();
    if (d == sCurrentFolder) {
        MsgBox(QStringLiteral("Select destination folder for picture."), MsgButtons::OK, MsgIcon::Exclamation, 1,
               QString(), this);
        return;
    }
    const QString k = lblFile;
    // The key in the new folder must still be one the start-up loads.
    if (const QString problem = PictureFiles::movedKeyProblem(k, d); !problem.isEmpty()) {
        MsgBox(QStringLiteral("Cannot move picture\r\n\r\n") + problem, MsgButtons::OK, MsgIcon::Exclamation, 1,
               QString(), this);
        return;
    }
    QString n, error;
    int rows = 0;
    if (!gDb || !PictureFiles(gDb, ProgramFolder()).movePicture(k, d, &n, &error, &rows)) {
        MsgBox(QStringLiteral("Cannot move picture"), MsgButtons::OK, MsgIcon::Exclamation, 1, QString(), this);
        return;
    }
    PicturesPanel *m = picturesPanel();
    if (m && int(NumberText::leadingNumber(m->entryViewText())) == iSelectedView)
        m->setEntryPictureKey(n);
    // The home page follows its picture (the move has stored the setting).
    if (k.compare(displaySettings().homePagePicture, Qt::CaseInsensitive) == 0)
        displaySettings().homePagePicture = n;
    lblText->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdMax, cmdColour})
        w->setEnabled(false);
    setPictureSized(false);
    if (iSelected >= 0 && iSelected < Image2.size()) {
        Image2.at(iSelected)->clear();
        Image2.at(iSelected)->setEnabled(false);
        m_thumbPixmaps[iSelected] = QPixmap();
    }
    Image1->clear();
    if (rows == 0)
        MsgBox(QStringLiteral("Failed update Views"), MsgButtons::OK, MsgIcon::None, 1, QString(), this);
    if (m)
        step([&] { m->refreshList(); });
}
