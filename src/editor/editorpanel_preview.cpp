// The preview of the current entry's look (its picture
// loaded once the list has rested, its title in the view's text region)
// and the verse panel that scrolls one box at a time.
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/previewgeometry.h"
#include "library/entrylist.h"
#include "pictures/picturepath.h"
#include "pictures/viewregions.h"
#include "platform/eventhook.h"
#include "platform/numbertext.h"
#include "platform/timingprobe.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "projection/projectionpicture.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace {

int viewNumber(const QLineEdit *txtView)
{
    return int(std::lround(NumberText::leadingNumber(txtView->text())));
}

} // namespace

// The tip over the picture and the title names the picture.
bool EditorPanel::previewTip(QObject *o)
{
    const QString key = ui.lblPictureFile->text();
    static_cast<QWidget *>(o)->setToolTip(key.isEmpty() ? QString() : QStringLiteral("Background picture is ") + key);
    return false;
}

void EditorPanel::setUpPreview()
{
    ui.lblTest->hide();
    ui.Image1->setGeometry(ui.Picture1->contentsRect());
    ui.lblTest2->setFrameShape(QFrame::Box);
    ui.lblTest2->setWordWrap(true);
    ui.lblTest2->setAlignment(Qt::AlignCenter);
    QFont f = ui.lblTest2->font();
    f.setPointSize(12);
    ui.lblTest2->setFont(f);
    for (QWidget *c : std::initializer_list<QWidget *>{ui.Image1, ui.lblTest2})
        c->setMouseTracking(true);
    EventHook::install(this, {ui.Image1, ui.lblTest2}, {QEvent::ToolTip, QEvent::MouseMove},
                       [this](QObject *o, QEvent *) { return previewTip(o); });
    connect(ui.Timer3, &QTimer::timeout, this, &EditorPanel::Timer3_Timer);

    ui.VScroll1->setRange(0, 76);
    ui.VScroll1->setSingleStep(19);
    ui.VScroll1->setPageStep(76);
    connect(ui.VScroll1, &QScrollBar::valueChanged, this, &EditorPanel::VScroll1_Change);
    const std::pair<int, const char *> tips2[] = {{0, "Chorus"}, {9, "Bridge"}, {8, "Ending"}};
    for (const auto &[box, tip] : tips2)
        ui.lblLabels[std::size_t(box)]->setToolTip(QString::fromLatin1(tip));
}

void EditorPanel::SetUpViewPosition()
{
    if (ui.lblBackColor->text().isEmpty())
        return;
    step([&] { ui.Image1->hide(); });
    step([&] { ui.lblTest2->hide(); });
    step([&] { ViewPos(); });
    step([&] {
        const int v = viewNumber(ui.txtView);
        const int justify = v >= 0 && v < viewRegions().justify.size() ? viewRegions().justify[v] : 0;
        ui.lblTest2->setAlignment(PreviewGeometry::alignment(justify) | Qt::AlignVCenter);
    });
    step([&] {
        QFont f = ui.lblTest2->font();
        f.setFamily(ui.lblTest->font().family());
        f.setBold(true);
        ui.lblTest2->setFont(f);
        QPalette p = ui.lblTest2->palette();
        p.setColor(QPalette::WindowText, ui.lblTest->palette().color(QPalette::WindowText));
        ui.lblTest2->setPalette(p);
        ui.lblTest2->setAutoFillBackground(ui.lblTest->autoFillBackground());
    });
    step([&] {
        if (const auto back = NumberText::toWholeNumber(ui.lblBackColor->text())) {
            const QColor c = EntryList::colourFromNumber(*back);
            for (QWidget *w : std::initializer_list<QWidget *>{ui.lblTest2, ui.Picture1}) {
                QPalette p = w->palette();
                p.setColor(QPalette::Window, c);
                w->setPalette(p);
            }
        }
    });
    step([&] { ui.lblTest2->setText(ui.txtTitle->text()); });
}

void EditorPanel::ViewPos()
{
    const int v = viewNumber(ui.txtView);
    PreviewGeometry::Region region;
    PreviewGeometry::Placement p;
    if (v >= 0 && v < viewRegions().left.size() && v < viewRegions().top.size() && v < viewRegions().width.size() && v < viewRegions().height.size()) {
        region = {double(viewRegions().left[v]), double(viewRegions().top[v]), double(viewRegions().width[v]), double(viewRegions().height[v])};
        p = PreviewGeometry::place(region, screenGeometry().screenW, screenGeometry().screenH);
    }
    ui.lblTest2->setGeometry(PreviewGeometry::toBox(p, ui.lblTest2->geometry(), ui.Picture1->size()));
}

void EditorPanel::Timer3_Timer()
{
    TimingProbe::mark("Timer3");
    ui.Timer3->stop();
    if (m_host.takePreviewPending()) {
        step([&] {
            const QString file = PicturePath::resolve(ProgramFolder(), ui.lblPictureFile->text());
            // Read straight at the box's size (and kept): a phone's photo is
            // not decoded whole on the way, which held the window for a
            // good part of a second 300 ms after the list came to rest on it.
            const QPixmap picture = ProjectionPicture::load(file, ui.Picture1->size());
            if (!picture.isNull())
                ui.Image1->setPixmap(picture);
        });
    }
    ui.Image1->setGeometry(ui.Picture1->contentsRect());
    QFont f = ui.lblTest2->font();
    f.setItalic(false);
    ui.lblTest2->setFont(f);
    ui.lblTest2->show();
    ui.Image1->show();
    ui.Image1->lower();
}

void EditorPanel::VScroll1_Change()
{
    const int v = ui.VScroll1->value();
    if (!PreviewGeometry::isStop(v)) {
        ui.VScroll1->setValue(PreviewGeometry::snap(v));
        return;
    }
    for (int box = 0; box < 10; ++box) {
        const int row = PreviewGeometry::rowOf(box);
        step([&] {
            QPlainTextEdit *t = ui.txtVerse[std::size_t(box)];
            Twips::place(t, Twips::fromPixelsX(t->x()), PreviewGeometry::boxTop(row, v),
                         Twips::fromPixelsX(t->width()), PreviewGeometry::kBoxHeight);
        });
        step([&] {
            QLabel *l = ui.lblLabels[std::size_t(box)];
            Twips::move(l, Twips::fromPixelsX(l->x()), PreviewGeometry::labelTop(row, v));
        });
    }
}
