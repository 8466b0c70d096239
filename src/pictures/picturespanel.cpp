// The main window's side of the background pictures: the Pictures button,
// the preview's text region and what the pictures dialog's Set and Clear
// do to the current entry.
#include "pictures/picturespanel.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "editor/previewgeometry.h"
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "pictures/frmpictures.h"
#include "pictures/viewregions.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/defaultbutton.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "settings/displaysettings.h"
#include "settings/optionsvalues.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

QPointer<PicturesPanel> &panelSlot()
{
    static QPointer<PicturesPanel> panel;
    return panel;
}

} // namespace

PicturesPanel *picturesPanel()
{
    return panelSlot().data();
}

PicturesPanel::PicturesPanel(Host host, const EntryBoxes &boxes, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_boxes(boxes)
{
    setObjectName(QStringLiteral("picturesPanel"));
    panelSlot() = this;
}

PicturesPanel::~PicturesPanel() = default;

void PicturesPanel::setUp()
{
    connect(m_boxes.picture, &QPushButton::clicked, this, [this] { cmdPicture_Click(); });
    m_boxes.picture->setText(QStringLiteral("Pictures"));
    m_boxes.picture->setToolTip(QStringLiteral("Select a background picture and display text region. "));
    optionHooks().unloadPictures = [] { unloadFrmPictures(); };
}

QPoint PicturesPanel::windowPos() const
{
    return m_host.window->pos();
}

QString PicturesPanel::entryPicture() const
{
    return m_boxes.pictureFile->text();
}

void PicturesPanel::setEntryPictureKey(const QString &key)
{
    m_boxes.pictureFile->setText(key);
}

QString PicturesPanel::entryViewText() const
{
    return m_boxes.view->text();
}

QString PicturesPanel::entryForeColourText() const
{
    return m_boxes.foreColour->text();
}

void PicturesPanel::setEntryBackColour(int colour)
{
    m_boxes.backColour->setText(QString::number(colour));
}

int PicturesPanel::previewBackColour() const
{
    return ProjectionColour::backColour(m_boxes.region);
}

void PicturesPanel::afterSet()
{
    if (m_host.passageSet)
        m_host.passageSet();
}


void PicturesPanel::placePreviewRegion(int v)
{
    if (screenGeometry().screenW <= 0 || screenGeometry().screenH <= 0)
        return;
    // Placed in the preview box's scale, as a move in the list places it;
    // a size that comes out negative keeps the label's own.
    QLabel *l = m_boxes.region;
    const PreviewGeometry::Region region{double(viewValue(viewRegions().left, v)), double(viewValue(viewRegions().top, v)),
                                         double(viewValue(viewRegions().width, v)), double(viewValue(viewRegions().height, v))};
    PreviewGeometry::Placement p = PreviewGeometry::place(region, screenGeometry().screenW, screenGeometry().screenH);
    if (p.width && *p.width < 0)
        p.width.reset();
    if (p.height && *p.height < 0)
        p.height.reset();
    l->setGeometry(PreviewGeometry::toBox(p, l->geometry(), m_boxes.preview->size()));
}

void PicturesPanel::alignPreview(int v)
{
    const int code = v >= 0 && v < viewRegions().justify.size() ? viewRegions().justify.at(v) : 0;
    const int alignment = code < 4 ? code : code - 4;
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_boxes.region->setAlignment(h | Qt::AlignVCenter);
}

void PicturesPanel::setEntryPicture(const QString &key)
{
    m_boxes.pictureFile->setText(key);
    const bool picture = !key.isEmpty();
    if (picture) {
        // A missing file leaves the preview's picture as it was.
        const QPixmap p = ProjectionPicture::load(ProjectionPicture::pathFor(ProgramFolder(), key), m_boxes.previewPicture->size());
        if (!p.isNull()) {
            m_boxes.previewPicture->setPixmap(p);
            m_boxes.previewPicture->show();
        }
        m_boxes.backColour->setText(QString::number(displaySettings().defBackColour));
    } else {
        m_boxes.previewPicture->clear();
    }
    m_boxes.look->setAutoFillBackground(!picture);
    m_boxes.region->setAutoFillBackground(!picture);
}

void PicturesPanel::setEntryView(int v, bool withPicture)
{
    placePreviewRegion(v);
    m_boxes.view->setText(QString::number(v));
    alignPreview(v);
    if (withPicture) {
        const int colour = viewValue(viewRegions().fontColour, v);
        ProjectionColour::setForeColour(m_boxes.look, colour);
        ProjectionColour::setForeColour(m_boxes.region, colour);
        m_boxes.foreColour->setText(QString::number(colour));
    }
}

void PicturesPanel::clearEntryPicture()
{
    m_boxes.pictureFile->setText(QString());
    m_boxes.view->setText(QStringLiteral("1"));
    m_boxes.previewPicture->clear();
    for (QLabel *l : {m_boxes.look, m_boxes.region}) {
        l->setAutoFillBackground(true);
        ProjectionColour::setBackColour(l, displaySettings().defBackColour);
        ProjectionColour::setForeColour(l, displaySettings().defForeColour);
    }
    ProjectionColour::setWindowColour(m_boxes.preview, displaySettings().defBackColour);
    m_boxes.foreColour->setText(QString::number(displaySettings().defForeColour));
    m_boxes.fontSize->setText(QString::number(displaySettings().defFontSize));
    m_boxes.backColour->setText(QString::number(displaySettings().defBackColour));
}

bool PicturesPanel::applyToAll(const QString &question, const QList<QPair<QString, QVariant>> &values)
{
    DataControl *dc = m_host.list;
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
        ApplyToAll::ProgressBox box(m_host.window, QStringLiteral("Updating the list..."));
        stored = ReportDatabaseErrors(
            [&] {
                ApplyToAll::setColumns(*db, values, ApplyToAll::listedRefs(dc->recordset(), box.reading()),
                                       box.callback());
            });
    }
    // The list shows what is stored, on the same entry.
    refreshList();
    BusyCursor::setNormal();
    return stored;
}

void PicturesPanel::refreshList()
{
    step([&] { EntryList::refreshOnSameEntry(*m_host.list); });
}


void PicturesPanel::cmdPicture_Click()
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
        m_host.grid->setFocus();
        DefaultButton::set(m_host.display);
    } catch (...) {
        logSkipped(std::source_location::current());
        BusyCursor::setNormal();
    }
}
