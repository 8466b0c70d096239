#pragma once
// A place and size kept in twips for something that stands at whole
// pixels: what is set is kept exactly, so that positions worked out from
// one another (a row of letters, a scaled copy) do not pick up the
// rounding. Each change places the owner again through its
// applyGeometry().
#include <QRect>

class TwipsPlaced
{
public:
    double leftTwips() const { return m_left; }
    double topTwips() const { return m_top; }
    double widthTwips() const { return m_width; }
    double heightTwips() const { return m_height; }
    void setLeftTwips(double twips) { m_left = twips; applyGeometry(); }
    void setTopTwips(double twips) { m_top = twips; applyGeometry(); }
    void setWidthTwips(double twips) { m_width = twips; applyGeometry(); }
    void setHeightTwips(double twips) { m_height = twips; applyGeometry(); }
    // Left and top together, placed once.
    void moveTwips(double left, double top);

protected:
    explicit TwipsPlaced(double left = 0, double top = 0, double width = 0, double height = 0);
    ~TwipsPlaced() = default;

    // Places the owner from the twips kept.
    virtual void applyGeometry() = 0;
    // Keeps a place and size without placing the owner.
    void keepTwips(double left, double top, double width, double height);
    // The place at the nearest pixels of the primary screen; the width and
    // height no less than `minimumSize`.
    QRect nearestPixels(int minimumSize) const;

private:
    double m_left;
    double m_top;
    double m_width;
    double m_height;
};
