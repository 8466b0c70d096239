#pragma once
// The slides of one exported presentation: how many, which are hidden and
// how long each stays when the show goes by its timings. Kept as
// slides.ini beside the slide pictures.
#include <QString>
#include <QVector>

struct SlideDeck
{
    int count = 0;
    QVector<bool> hidden;       // index 0 = slide 1
    QVector<int> advanceMs;     // 0: the slide waits for the operator

    bool isHidden(int slide) const { return slide >= 1 && slide <= hidden.size() && hidden[slide - 1]; }
    int timing(int slide) const { return slide >= 1 && slide <= advanceMs.size() ? advanceMs[slide - 1] : 0; }

    // Reads the slides of a flat presentation document (.fodp): every page
    // in order, hidden when its page style says so, timed when its style
    // moves on by itself after a duration.
    static SlideDeck fromFlatDocument(const QByteArray &xml);
    // An ISO 8601 duration ("PT00H00M03S", "PT2.5S") in milliseconds; 0
    // when it cannot be read.
    static int durationMs(const QString &text);

    // slides.ini in `folder`; a folder without it gives `pictures` slides,
    // none hidden or timed.
    static SlideDeck load(const QString &folder, int pictures);
    bool save(const QString &folder) const;
};
