#include "presentation/slidestepper.h"

#include "platform/twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

SlideStepper::SlideStepper(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    cmdDown = new QToolButton(this);
    cmdDown->setArrowType(Qt::LeftArrow);
    cmdUp = new QToolButton(this);
    cmdUp->setArrowType(Qt::RightArrow);
    for (QToolButton *b : {cmdDown, cmdUp}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        row->addWidget(b);
    }
    setMouseTracking(true);
    connect(cmdDown, &QToolButton::clicked, this, &SlideStepper::downClick);
    connect(cmdUp, &QToolButton::clicked, this, &SlideStepper::upClick);
    lblPP[0] = new QLabel(QStringLiteral("Previous"), parent);
    lblPP[1] = new QLabel(QStringLiteral("Next"), parent);
    lblPP[0]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblPP[1]->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    setToolTip(QStringLiteral("Move to next slide"));
}

void SlideStepper::place(double left, double top, double width, double height)
{
    Twips::place(this, left, top, width, height);
    // Each caption as wide as its text: "Previous" from the left edge,
    // "Next" up to the right edge.
    const double captionHeight = Twips::fromPixelsY(lblPP[0]->fontMetrics().height());
    const double previousWidth = Twips::fromPixelsX(lblPP[0]->sizeHint().width());
    const double nextWidth = Twips::fromPixelsX(lblPP[1]->sizeHint().width());
    Twips::place(lblPP[0], left, top - captionHeight, previousWidth, captionHeight);
    Twips::place(lblPP[1], left + width - nextWidth, top - captionHeight, nextWidth, captionHeight);
}

void SlideStepper::stepBy(int steps)
{
    for (; steps < 0; ++steps)
        emit downClick();
    for (; steps > 0; --steps)
        emit upClick();
}

void SlideStepper::pointerMovedTo(double x)
{
    if (x < kHalf)
        setToolTip(QStringLiteral("Move to previous slide"));
    else if (x > kHalf)
        setToolTip(QStringLiteral("Move to next slide"));
}

bool SlideStepper::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        auto *w = static_cast<QWidget *>(watched);
        const QPoint at = w->mapTo(this, static_cast<QMouseEvent *>(e)->position().toPoint());
        pointerMovedTo(Twips::fromPixelsX(at.x()));
    } else if (e->type() == QEvent::ToolTip) {
        // The halves show the stepper's own tip.
        static_cast<QWidget *>(watched)->setToolTip(toolTip());
    }
    return QWidget::eventFilter(watched, e);
}

void SlideStepper::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        for (QLabel *l : lblPP)
            if (l)
                l->setEnabled(isEnabled());
    }
}
