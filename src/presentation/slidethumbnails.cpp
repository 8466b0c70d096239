#include "presentation/slidethumbnails.h"

#include "platform/twips.h"
#include "presentation/slidefiles.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

SlideThumbnails::SlideThumbnails(QWidget *area) : QFrame(area)
{
    setGeometry(area->rect());
    VScroll2 = new QScrollBar(Qt::Vertical, this);
    Twips::place(VScroll2, 0, 0, 255, 5340);
    VScroll2->setMinimum(0);
    VScroll2->setMaximum(0);
    VScroll2->setPageStep(2);
    VScroll2->setSingleStep(1);
    VScroll2->setTracking(false);
    FramePics = new QWidget(this);
    Twips::place(FramePics, 255, 0, 4515 - 240, 245745);
    FramePics->lower();
    connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
    ImageSlide.append(makeThumb(1));
    lblSlideNumber.append(makeNumber(1));
}

QLabel *SlideThumbnails::makeThumb(int i)
{
    auto *l = new QLabel(FramePics);
    l->setScaledContents(true);
    l->setFrameShape(QFrame::Box);
    Twips::place(l, 960 - 240 - 255, kSpacing + (i - 1) * kStep, kThumbWidth, kThumbHeight);
    l->installEventFilter(this);
    l->setMouseTracking(true);
    l->setProperty("index", i);
    l->show();
    return l;
}

QLabel *SlideThumbnails::makeNumber(int i)
{
    auto *l = new QLabel(QString::number(i), FramePics);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(18);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    l->setAlignment(Qt::AlignCenter);
    Twips::place(l, 525 - 240 - 255, kSpacing + (i - 1) * kStep + 1200, 375, 375);
    l->show();
    return l;
}

void SlideThumbnails::clear()
{
    while (ImageSlide.size() > 1) {
        delete ImageSlide.takeLast();
        delete lblSlideNumber.takeLast();
    }
    ImageSlide[0]->clear();
    m_path.clear();
}

void SlideThumbnails::build(const QString &folder, int m, const QString &path)
{
    while (ImageSlide.size() > 1) {
        delete ImageSlide.takeLast();
        delete lblSlideNumber.takeLast();
    }
    lblSlideNumber[0]->show();
    const auto load = [&](QLabel *l, int i) {
        const QPixmap p(SlideFiles::slidePicture(folder, i));
        if (p.isNull())
            l->clear();
        else
            l->setPixmap(p.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    load(ImageSlide[0], 1);
    m_path = path;
    for (int i = 2; i <= m; ++i) {
        ImageSlide.append(makeThumb(i));
        load(ImageSlide.last(), i);
        lblSlideNumber.append(makeNumber(i));
    }
    // Fewer than two thumbnails leave nothing to scroll.
    VScroll2->setMaximum(qMax(0, m - 2));
}

double SlideThumbnails::frameTop() const
{
    return Twips::fromPixelsY(FramePics->y());
}

void SlideThumbnails::VScroll2_Change()
{
    Twips::move(FramePics, 255, -double(VScroll2->value()) * kStep);
    FramePics->update();
}

bool SlideThumbnails::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove) {
        const int index = watched->property("index").toInt();
        if (index > 0) {
            if (e->type() == QEvent::MouseButtonRelease)
                emit thumbnailClicked(index);
            else
                emit thumbnailHovered(index);
        }
    }
    return QFrame::eventFilter(watched, e);
}

void SlideThumbnails::wheelEvent(QWheelEvent *e)
{
    constexpr int kNotch = 120;
    m_wheel += e->angleDelta().y();
    const int notches = m_wheel / kNotch;
    m_wheel -= notches * kNotch;
    if (notches != 0)
        VScroll2->setValue(VScroll2->value() - notches);
    e->accept();
}
