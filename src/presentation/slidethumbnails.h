#pragma once
// The column of numbered slide thumbnails on the PowerPoint tab: a scroll
// bar at the left (VScroll2) and a tall frame (FramePics) holding the
// thumbnails ImageSlide(1..m) and their numbers lblSlideNumber(1..m).
// Thumbnail 1 always exists; the others only while they are shown. One
// step of the bar moves one thumbnail (2650 twips), a large step two.
#include <QFrame>
#include <QVector>

class QLabel;
class QScrollBar;

class SlideThumbnails : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 100;         // twips between thumbnails
    static constexpr int kThumbWidth = 3405;
    static constexpr int kThumbHeight = 2550;
    static constexpr int kStep = kThumbHeight + kSpacing;

    // Fills `area` (PicSlide).
    explicit SlideThumbnails(QWidget *area);

    // Shows thumbnails 1..m from `folder`'s slide pictures (a missing
    // picture leaves its thumbnail empty); `path` is the presentation's.
    void build(const QString &folder, int m, const QString &path);
    // Only thumbnail 1, emptied.
    void clear();
    int count() const { return int(ImageSlide.size()); }
    // The presentation whose thumbnails are on show (ImageSlide(1)'s tag).
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // The top of FramePics in twips (0 or below).
    double frameTop() const;
    void VScroll2_Change();

    QScrollBar *VScroll2 = nullptr;
    QWidget *FramePics = nullptr;
    QVector<QLabel *> ImageSlide;       // index 0 = thumbnail 1
    QVector<QLabel *> lblSlideNumber;

signals:
    void thumbnailClicked(int index);   // from 1
    void thumbnailHovered(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    // The wheel over the thumbnails moves the bar: a notch, one thumbnail.
    void wheelEvent(QWheelEvent *e) override;

private:
    int m_wheel = 0; // eighths of a degree not yet a whole notch
    QLabel *makeThumb(int i);
    QLabel *makeNumber(int i);
    QString m_path;
};
