#pragma once
// The slide stepper of the show panel: a horizontal up-down control, its
// left half a step back (a down click, the previous slide) and its right
// half a step on (an up click, the next slide), with the captions
// "Previous" and "Next" above the halves. Its tool-tip follows the
// pointer: "Move to previous slide" left of 600 twips, "Move to next
// slide" right of it.
#include <QWidget>

class QLabel;
class QToolButton;

class SlideStepper : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kHalf = 600;   // twips from the left edge

    explicit SlideStepper(QWidget *parent);

    QToolButton *cmdDown = nullptr;   // left half
    QToolButton *cmdUp = nullptr;     // right half
    // The captions above the halves (on the parent).
    QLabel *lblPP[2] = {nullptr, nullptr};

    // Places the stepper (twips in the parent) with its captions above it.
    void place(double left, double top, double width, double height);
    // Steps as clicks on a half: below 0 down clicks, above 0 up clicks.
    void stepBy(int steps);
    // The pointer at `x` twips from the left edge.
    void pointerMovedTo(double x);

signals:
    void downClick();
    void upClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void changeEvent(QEvent *e) override;
};
