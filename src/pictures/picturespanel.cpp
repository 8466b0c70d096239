// The main window's side of the background pictures: the Pictures button,
// the preview's text region and what the pictures dialog's Set and Clear
// do to the current entry.
#include "pictures/picturespanel.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "pictures/frmpictures.h"
#include "pictures/viewregions.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/defaultbutton.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"
#include "settings/optionsvalues.h"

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

PicturesPanel::PicturesPanel(Host host, EntryPictureView &look, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_look(look)
{
    setObjectName(QStringLiteral("picturesPanel"));
    panelSlot() = this;
}

PicturesPanel::~PicturesPanel() = default;

void PicturesPanel::setUp()
{
    m_look.setUpPicturesButton([this] { cmdPicture_Click(); });
    optionHooks().unloadPictures = [] { unloadFrmPictures(); };
}

QPoint PicturesPanel::windowPos() const
{
    return m_host.window->pos();
}

QString PicturesPanel::entryPicture() const { return m_look.entryPicture(); }

void PicturesPanel::setEntryPictureKey(const QString &key) { m_look.setEntryPictureKey(key); }

QString PicturesPanel::entryViewText() const { return m_look.entryViewText(); }

QString PicturesPanel::entryForeColourText() const { return m_look.entryForeColourText(); }

void PicturesPanel::setEntryBackColour(int colour) { m_look.setEntryBackColour(colour); }

int PicturesPanel::previewBackColour() const { return m_look.previewBackColour(); }

void PicturesPanel::afterSet()
{
    if (m_host.passageSet)
        m_host.passageSet();
}

void PicturesPanel::placePreviewRegion(int v) { m_look.placePreviewRegion(v); }

void PicturesPanel::alignPreview(int v) { m_look.alignPreview(v); }

void PicturesPanel::setEntryPicture(const QString &key) { m_look.setEntryPicture(key); }

void PicturesPanel::setEntryView(int v, bool withPicture) { m_look.setEntryView(v, withPicture); }

void PicturesPanel::clearEntryPicture() { m_look.clearEntryPicture(); }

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
