// The entry's picture, view and colours as the pictures dialog reads and
// its Set and Clear change them: the bound values, the look's labels and
// the preview's picture and text region; and the Pictures button.
#include "editor/editorpanel.h"

#include "core/screengeometry.h"
#include "editor/previewgeometry.h"
#include "pictures/viewregions.h"
#include "platform/programfolder.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "settings/displaysettings.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void EditorPanel::setUpPicturesButton(const std::function<void()> &click)
{
    connect(ui.cmdPicture, &QPushButton::clicked, this, click);
    ui.cmdPicture->setText(QStringLiteral("Pictures"));
    ui.cmdPicture->setToolTip(QStringLiteral("Select a background picture and display text region. "));
}

QString EditorPanel::entryPicture() const
{
    return ui.lblPictureFile->text();
}

void EditorPanel::setEntryPictureKey(const QString &key)
{
    ui.lblPictureFile->setText(key);
}

QString EditorPanel::entryViewText() const
{
    return ui.txtView->text();
}

QString EditorPanel::entryForeColourText() const
{
    return ui.lblForeColor->text();
}

void EditorPanel::setEntryBackColour(int colour)
{
    ui.lblBackColor->setText(QString::number(colour));
}

int EditorPanel::previewBackColour() const
{
    return ProjectionColour::backColour(ui.lblTest2);
}

void EditorPanel::placePreviewRegion(int v)
{
    if (screenGeometry().screenW <= 0 || screenGeometry().screenH <= 0)
        return;
    // Placed in the preview box's scale, as a move in the list places it;
    // a size that comes out negative keeps the label's own.
    QLabel *l = ui.lblTest2;
    const PreviewGeometry::Region region{double(viewValue(viewRegions().left, v)), double(viewValue(viewRegions().top, v)),
                                         double(viewValue(viewRegions().width, v)), double(viewValue(viewRegions().height, v))};
    PreviewGeometry::Placement p = PreviewGeometry::place(region, screenGeometry().screenW, screenGeometry().screenH);
    if (p.width && *p.width < 0)
        p.width.reset();
    if (p.height && *p.height < 0)
        p.height.reset();
    l->setGeometry(PreviewGeometry::toBox(p, l->geometry(), ui.Picture1->size()));
}

void EditorPanel::alignPreview(int v)
{
    const int code = v >= 0 && v < viewRegions().justify.size() ? viewRegions().justify.at(v) : 0;
    const int alignment = code < 4 ? code : code - 4;
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    ui.lblTest2->setAlignment(h | Qt::AlignVCenter);
}

void EditorPanel::setEntryPicture(const QString &key)
{
    ui.lblPictureFile->setText(key);
    const bool picture = !key.isEmpty();
    if (picture) {
        // A missing file leaves the preview's picture as it was.
        const QPixmap p = ProjectionPicture::load(ProjectionPicture::pathFor(ProgramFolder(), key), ui.Image1->size());
        if (!p.isNull()) {
            ui.Image1->setPixmap(p);
            ui.Image1->show();
        }
        ui.lblBackColor->setText(QString::number(displaySettings().defBackColour));
    } else {
        ui.Image1->clear();
    }
    ui.lblTest->setAutoFillBackground(!picture);
    ui.lblTest2->setAutoFillBackground(!picture);
}

void EditorPanel::setEntryView(int v, bool withPicture)
{
    placePreviewRegion(v);
    ui.txtView->setText(QString::number(v));
    alignPreview(v);
    if (withPicture) {
        const int colour = viewValue(viewRegions().fontColour, v);
        ProjectionColour::setForeColour(ui.lblTest, colour);
        ProjectionColour::setForeColour(ui.lblTest2, colour);
        ui.lblForeColor->setText(QString::number(colour));
    }
}

void EditorPanel::clearEntryPicture()
{
    ui.lblPictureFile->setText(QString());
    ui.txtView->setText(QStringLiteral("1"));
    ui.Image1->clear();
    for (QLabel *l : {ui.lblTest, ui.lblTest2}) {
        l->setAutoFillBackground(true);
        ProjectionColour::setBackColour(l, displaySettings().defBackColour);
        ProjectionColour::setForeColour(l, displaySettings().defForeColour);
    }
    ProjectionColour::setWindowColour(ui.Picture1, displaySettings().defBackColour);
    ui.lblForeColor->setText(QString::number(displaySettings().defForeColour));
    ui.txtFontSize->setText(QString::number(displaySettings().defFontSize));
    ui.lblBackColor->setText(QString::number(displaySettings().defBackColour));
}
