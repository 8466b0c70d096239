#include "plan/planpassage.h"

#include "core/module1.h"
#include "platform/dbworkspace.h"
#include "settings/displaysettings.h"

namespace PlanPassage {

QString title(const QString &firstLabel, const QString &lastLabel)
{
    const qsizetype p = firstLabel.indexOf(QLatin1String("verse")) + 1;
    if (p > 0 && firstLabel.left(p) == lastLabel.left(p))
        return firstLabel + QStringLiteral(" - ") + lastLabel.mid(p + 5);
    return firstLabel + QStringLiteral(" - ") + lastLabel;
}

QString titleX(const QString &title)
{
    QString x;
    x.reserve(title.size());
    for (QChar c : title) {
        if (QStringLiteral(".,'!?;:\"").contains(c))
            continue;
        x += c == QChar(0x00E8) ? QLatin1Char('e') : c;
    }
    return x;
}

int create(jet::Database &db, const QString &firstLabel, const QString &lastLabel, qint32 first, qint32 last)
{
    QString t = title(firstLabel, lastLabel);
    // The title column holds 80 characters; each "(Dup)" must still fit.
    for (int attempt = 0; attempt < 10 && t.size() <= 80; ++attempt) {
        try {
            db.execute(QStringLiteral("Insert into Chorus (Title, TitleX, Author, Font, FontSize, ForeColor, "
                                      "BackColor, BibleRef, BibleEndRef, Sequence) "
                                      "Values (?, ?, '', ?, ?, ?, ?, ?, ?, '1')"),
                       {t, titleX(t), displaySettings().defFont.isEmpty() ? QStringLiteral("Arial") : displaySettings().defFont,
                        displaySettings().defFontSize > 0 ? displaySettings().defFontSize : 40, displaySettings().defForeColour, displaySettings().defBackColour, first, last});
            return db.scalar(QStringLiteral("Select last_insert_rowid()")).toInt();
        } catch (const jet::Error &e) {
            if (e.number() != jet::ErrorNumber::DuplicateKey)
                return 0;
            t += QStringLiteral("(Dup)");
        }
    }
    return 0;
}

} // namespace PlanPassage
