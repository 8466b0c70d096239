#include "bible/bibleicons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// A closed book seen from the front, in the given cover colour.
QPixmap closedBook(const QColor &cover, bool cross)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(4, 2, 10, 13), Qt::white);             // page edges
    p.setPen(cover.darker(160));
    p.setBrush(cover);
    p.drawRect(QRect(2, 1, 10, 13));
    if (cross) {
        p.setPen(QColor(0xF0, 0xD0, 0x60));
        p.drawLine(7, 4, 7, 11);
        p.drawLine(5, 6, 9, 6);
    }
    return pm;
}

// A book lying open, two pages with lines.
QPixmap openBook(const QColor &cover)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(cover.darker(160));
    p.setBrush(cover);
    p.drawRect(QRect(0, 4, 15, 10));
    p.setBrush(Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(QRect(1, 3, 6, 9));
    p.drawRect(QRect(8, 3, 6, 9));
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (int y = 5; y <= 10; y += 2) {
        p.drawLine(2, y, 5, y);
        p.drawLine(9, y, 12, y);
    }
    return pm;
}

// A small written sheet.
QPixmap note()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(QColor(0xFF, 0xFF, 0xE8));
    p.drawRect(QRect(3, 1, 10, 13));
    p.setPen(QColor(0x30, 0x30, 0x90));
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(5, y, 11, y);
    return pm;
}

} // namespace

QIcon bibleIcon(BibleImage image)
{
    static QHash<int, QIcon> icons;
    const auto found = icons.constFind(int(image));
    if (found != icons.constEnd())
        return *found;
    QIcon icon;
    switch (image) {
    case BibleImage::Bible: icon = QIcon(closedBook(QColor(0x20, 0x20, 0x20), true)); break;
    case BibleImage::NewTestament: icon = QIcon(closedBook(QColor(0x80, 0x10, 0x10), true)); break;
    case BibleImage::Book: icon = QIcon(openBook(QColor(0x60, 0x40, 0x20))); break;
    case BibleImage::OpenBible: icon = QIcon(openBook(QColor(0x20, 0x20, 0x20))); break;
    case BibleImage::Note: icon = QIcon(note()); break;
    case BibleImage::None: break;
    }
    icons.insert(int(image), icon);
    return icon;
}
