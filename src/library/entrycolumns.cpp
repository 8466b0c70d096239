#include "library/entrycolumns.h"

namespace EntryColumns {

const QStringList &required()
{
    static const QStringList columns = {
        QStringLiteral("Ref"),        QStringLiteral("Title"),       QStringLiteral("TitleX"),
        QStringLiteral("Chorus"),     QStringLiteral("Verse1"),      QStringLiteral("Verse2"),
        QStringLiteral("Verse3"),     QStringLiteral("Verse4"),      QStringLiteral("Verse5"),
        QStringLiteral("Verse6"),     QStringLiteral("Verse7"),      QStringLiteral("Verse8"),
        QStringLiteral("Bridge"),     QStringLiteral("Author"),      QStringLiteral("Copyright"),
        QStringLiteral("Music"),      QStringLiteral("Key"),         QStringLiteral("Sequence"),
        QStringLiteral("Comments"),   QStringLiteral("Font"),        QStringLiteral("FontSize"),
        QStringLiteral("ForeColor"),  QStringLiteral("BackColor"),   QStringLiteral("Outline"),
        QStringLiteral("View"),       QStringLiteral("picturefile"), QStringLiteral("BibleRef"),
        QStringLiteral("BibleEndRef"), QStringLiteral("PowerPointFile"), QStringLiteral("PPdate"),
        QStringLiteral("StartSlide"), QStringLiteral("EndSlide"),    QStringLiteral("TimedSlides"),
        QStringLiteral("Liturgy"),    QStringLiteral("Songbook"),    QStringLiteral("Category"),
        QStringLiteral("Plus"),       QStringLiteral("Mod"),
    };
    return columns;
}

} // namespace EntryColumns
