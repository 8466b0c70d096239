#pragma once
// The entry's title over the main window's preview picture: wrapped onto
// as many lines as the view's text region needs, in a face made smaller
// (from 12 points, not below 4) until every line fits the region's height,
// so that a long title keeps its first and last lines.
#include <QLabel>

class PreviewTitle : public QLabel
{
public:
    explicit PreviewTitle(QWidget *parent);

    static constexpr double kPointSize = 12;
    static constexpr double kSmallestPointSize = 4;

    // The size the text is drawn at in a box of this width and height.
    double fittedPointSize() const;

protected:
    bool event(QEvent *e) override;

private:
    bool m_fitting = false;
};
