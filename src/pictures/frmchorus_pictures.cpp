// The main window's side of the background pictures: the Pictures button,
// the preview's text region (ViewPos) and what the pictures dialog's Set
// and Clear do to the current entry.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "editor/previewgeometry.h"
#include "library/applytoall.h"
#include "pictures/frmpictures.h"
#include "pictures/pictureassign.h"
#include "library/entrylist.h"
#include "platform/defaultbutton.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "settings/optionsvalues.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

} // namespace

namespace PictureAssign {

void placePreviewRegion(FrmChorus *m, int v)
{
    if (gScreenW <= 0 || gScreenH <= 0)
        return;
    // Placed in the preview box's scale, as a move in the list places it;
    // a size that comes out negative keeps the label's own.
    QLabel *l = m->lblTest2;
    const PreviewGeometry::Region region{double(viewValue(gViewLeft, v)), double(viewValue(gViewTop, v)),
                                         double(viewValue(gViewWidth, v)), double(viewValue(gViewHeight, v))};
    PreviewGeometry::Placement p = PreviewGeometry::place(region, gScreenW, gScreenH);
    if (p.width && *p.width < 0)
        p.width.reset();
    if (p.height && *p.height < 0)
        p.height.reset();
    l->setGeometry(PreviewGeometry::toBox(p, l->geometry(), m->Picture1->size()));
}

void alignPreview(FrmChorus *m, int v)
{
    const int code = v >= 0 && v < gViewJustify.size() ? gViewJustify.at(v) : 0;
    const int alignment = code < 4 ? code : code - 4;
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m->lblTest2->setAlignment(h | Qt::AlignVCenter);
}

void setEntryPicture(FrmChorus *m, const QString &key)
{
    m->lblPictureFile->setText(key);
    const bool picture = !key.isEmpty();
    if (picture) {
        // A missing file leaves the preview's picture as it was.
        const QPixmap p = ProjectionPicture::load(ProjectionPicture::pathFor(ProgramFolder(), key), m->Image1->size());
        if (!p.isNull()) {
            m->Image1->setPixmap(p);
            m->Image1->show();
        }
        m->lblBackColor->setText(QString::number(gDefBackColour));
    } else {
        m->Image1->clear();
    }
    m->lblTest->setAutoFillBackground(!picture);
    m->lblTest2->setAutoFillBackground(!picture);
}

void setEntryView(FrmChorus *m, int v, bool withPicture)
{
    placePreviewRegion(m, v);
    m->txtView->setText(QString::number(v));
    alignPreview(m, v);
    if (withPicture) {
        const int colour = viewValue(gViewFontColour, v);
        ProjectionColour::setForeColour(m->lblTest, colour);
        ProjectionColour::setForeColour(m->lblTest2, colour);
        m->lblForeColor->setText(QString::number(colour));
    }
}

void clearEntryPicture(FrmChorus *m)
{
    m->lblPictureFile->setText(QString());
    m->txtView->setText(QStringLiteral("1"));
    m->Image1->clear();
    for (QLabel *l : {m->lblTest, m->lblTest2}) {
        l->setAutoFillBackground(true);
        ProjectionColour::setBackColour(l, gDefBackColour);
        ProjectionColour::setForeColour(l, gDefForeColour);
    }
    ProjectionColour::setWindowColour(m->Picture1, gDefBackColour);
    m->lblForeColor->setText(QString::number(gDefForeColour));
    m->txtFontSize->setText(QString::number(gDefFontSize));
    m->lblBackColor->setText(QString::number(gDefBackColour));
}

bool applyToAll(FrmChorus *m, const QString &question, const QList<QPair<QString, QVariant>> &values)
{
    DataControl *dc = m->datPrimaryRS;
    const int n = dc->recordset().recordCount();
    if (n <= 0)
        return false;
    BusyCursor::setNormal();
    if (MsgBox(question + QString::number(n) + QStringLiteral(") items in the list?"), MsgButtons::YesNo,
               MsgIcon::Question, 2)
        != MsgResult::Yes)
        return false;
    const auto db = dc->recordset().database();
    if (!db)
        return false;
    BusyCursor::setBusy();
    bool stored = false;
    {
        ApplyToAll::ProgressBox box(m, QStringLiteral("Updating the list..."));
        stored = ReportDatabaseErrors(
            [&] {
                ApplyToAll::setColumns(*db, values, ApplyToAll::listedRefs(dc->recordset(), box.reading()),
                                       box.callback());
            });
    }
    // The list shows what is stored, on the same entry.
    refreshList(m);
    BusyCursor::setNormal();
    return stored;
}

void refreshList(FrmChorus *m)
{
    step([&] { EntryList::refreshOnSameEntry(*m->datPrimaryRS); });
}

} // namespace PictureAssign

void FrmChorus::cmdPicture_Click()
{
    try {
        BusyCursor::setBusy();
        FrmPictures *d = frmPictures();
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        d->Form_Activate();
        if (frmPicturesLoaded() && frmPictures() == d && d->isVisible())
            FrmPictures::showModal(d);
        BusyCursor::setNormal();
        entryListPanel()->grid()->setFocus();
        DefaultButton::set(cmdDisplay);
    } catch (...) {
        logSkipped(std::source_location::current());
        BusyCursor::setNormal();
    }
}

void FrmChorus::setUpPictures()
{
    connect(cmdPicture, &QPushButton::clicked, this, [this] { cmdPicture_Click(); });
    cmdPicture->setText(QStringLiteral("Pictures"));
    cmdPicture->setToolTip(QStringLiteral("Select a background picture and display text region. "));
    optionHooks().unloadPictures = [] { unloadFrmPictures(); };
}
