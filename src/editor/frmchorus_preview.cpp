// The preview of the current entry's look on the main window (its picture
// loaded once the list has rested, its title in the view's text region)
// and the verse panel that scrolls one box at a time.
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "editor/frmchorus_editorparts.h"
#include "editor/previewgeometry.h"
#include "library/entrylist.h"
#include "pictures/picturepath.h"
#include "platform/eventhook.h"
#include "platform/numbertext.h"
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

// The tip over the picture and the title names the picture.
bool previewTip(FrmChorus *m, QObject *o)
{
    const QString key = m->lblPictureFile->text();
    static_cast<QWidget *>(o)->setToolTip(key.isEmpty() ? QString() : QStringLiteral("Background picture is ") + key);
    return false;
}

} // namespace

void EditorParts::setUpPreview(FrmChorus &w)
{
    w.lblTest->hide();
    w.Image1->setGeometry(w.Picture1->contentsRect());
    w.lblTest2->setFrameShape(QFrame::Box);
    w.lblTest2->setWordWrap(true);
    w.lblTest2->setAlignment(Qt::AlignCenter);
    QFont f = w.lblTest2->font();
    f.setPointSize(12);
    w.lblTest2->setFont(f);
    for (QWidget *c : std::initializer_list<QWidget *>{w.Image1, w.lblTest2})
        c->setMouseTracking(true);
    EventHook::install(&w, {w.Image1, w.lblTest2}, {QEvent::ToolTip, QEvent::MouseMove},
                       [m = &w](QObject *o, QEvent *) { return previewTip(m, o); });
    QObject::connect(w.Timer3, &QTimer::timeout, &w, &FrmChorus::Timer3_Timer);

    w.VScroll1->setRange(0, 76);
    w.VScroll1->setSingleStep(19);
    w.VScroll1->setPageStep(76);
    QObject::connect(w.VScroll1, &QScrollBar::valueChanged, &w, &FrmChorus::VScroll1_Change);
    const std::pair<int, const char *> tips2[] = {{0, "Chorus"}, {9, "Bridge"}, {8, "Ending"}};
    for (const auto &[box, tip] : tips2)
        w.lblLabels[std::size_t(box)]->setToolTip(QString::fromLatin1(tip));
}

void FrmChorus::SetUpViewPosition()
{
    if (lblBackColor->text().isEmpty())
        return;
    step([&] { Image1->hide(); });
    step([&] { lblTest2->hide(); });
    step([&] { ViewPos(); });
    step([&] {
        const int v = viewNumber(txtView);
        const int justify = v >= 0 && v < gViewJustify.size() ? gViewJustify[v] : 0;
        lblTest2->setAlignment(PreviewGeometry::alignment(justify) | Qt::AlignVCenter);
    });
    step([&] {
        QFont f = lblTest2->font();
        f.setFamily(lblTest->font().family());
        f.setBold(true);
        lblTest2->setFont(f);
        QPalette p = lblTest2->palette();
        p.setColor(QPalette::WindowText, lblTest->palette().color(QPalette::WindowText));
        lblTest2->setPalette(p);
        lblTest2->setAutoFillBackground(lblTest->autoFillBackground());
    });
    step([&] {
        if (const auto back = NumberText::toWholeNumber(lblBackColor->text())) {
            const QColor c = EntryList::colourFromNumber(*back);
            for (QWidget *w : std::initializer_list<QWidget *>{lblTest2, Picture1}) {
                QPalette p = w->palette();
                p.setColor(QPalette::Window, c);
                w->setPalette(p);
            }
        }
    });
    step([&] { lblTest2->setText(txtTitle->text()); });
}

void FrmChorus::ViewPos()
{
    const int v = viewNumber(txtView);
    PreviewGeometry::Region region;
    PreviewGeometry::Placement p;
    if (v >= 0 && v < gViewLeft.size() && v < gViewTop.size() && v < gViewWidth.size() && v < gViewHeight.size()) {
        region = {double(gViewLeft[v]), double(gViewTop[v]), double(gViewWidth[v]), double(gViewHeight[v])};
        p = PreviewGeometry::place(region, gScreenW, gScreenH);
    }
    lblTest2->setGeometry(PreviewGeometry::toBox(p, lblTest2->geometry(), Picture1->size()));
}

void FrmChorus::Timer3_Timer()
{
    Timer3->stop();
    if (m_entryListPanel->previewPending()) {
        step([&] {
            const QString file = PicturePath::resolve(ProgramFolder(), lblPictureFile->text());
            // Read straight at the box's size (and kept): a phone's photo is
            // not decoded whole on the way, which held the window for a
            // good part of a second 300 ms after the list came to rest on it.
            const QPixmap picture = ProjectionPicture::load(file, Picture1->size());
            if (!picture.isNull())
                Image1->setPixmap(picture);
        });
        m_entryListPanel->setPreviewPending(false);
    }
    Image1->setGeometry(Picture1->contentsRect());
    QFont f = lblTest2->font();
    f.setItalic(false);
    lblTest2->setFont(f);
    lblTest2->show();
    Image1->show();
    Image1->lower();
}

void FrmChorus::VScroll1_Change()
{
    const int v = VScroll1->value();
    if (!PreviewGeometry::isStop(v)) {
        VScroll1->setValue(PreviewGeometry::snap(v));
        return;
    }
    for (int box = 0; box < 10; ++box) {
        const int row = PreviewGeometry::rowOf(box);
        step([&] {
            QPlainTextEdit *t = txtVerse[std::size_t(box)];
            Twips::place(t, Twips::fromPixelsX(t->x()), PreviewGeometry::boxTop(row, v),
                         Twips::fromPixelsX(t->width()), PreviewGeometry::kBoxHeight);
        });
        step([&] {
            QLabel *l = lblLabels[std::size_t(box)];
            Twips::move(l, Twips::fromPixelsX(l->x()), PreviewGeometry::labelTop(row, v));
        });
    }
}
