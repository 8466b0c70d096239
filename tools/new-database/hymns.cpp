#include "hymns.h"

namespace {

// Verses are written one line per string; lines are joined with CR LF as
// the program stores text.
QString lines(std::initializer_list<const char *> ls)
{
    QStringList out;
    for (const char *l : ls)
        out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

QList<Hymn> makeHymns()
{
    QList<Hymn> h;
    h << Hymn{QStringLiteral("Amazing Grace"), QStringLiteral("John Newton"), QString(),
              {lines({"Amazing grace! How sweet the sound", "That saved a wretch like me!",
                      "I once was lost, but now am found;", "Was blind, but now I see."}),
               lines({"'Twas grace that taught my heart to fear,", "And grace my fears relieved;",
                      "How precious did that grace appear", "The hour I first believed!"}),
               lines({"Through many dangers, toils and snares,", "I have already come;",
                      "'Tis grace hath brought me safe thus far,", "And grace will lead me home."}),
               lines({"The Lord has promised good to me,", "His word my hope secures;",
                      "He will my shield and portion be", "As long as life endures."})},
              QStringLiteral("1234")};

    h << Hymn{QStringLiteral("Holy, Holy, Holy"), QStringLiteral("Reginald Heber"), QString(),
              {lines({"Holy, holy, holy! Lord God Almighty!", "Early in the morning our song shall rise to Thee;",
                      "Holy, holy, holy, merciful and mighty!", "God in three Persons, blessed Trinity!"}),
               lines({"Holy, holy, holy! All the saints adore Thee,",
                      "Casting down their golden crowns around the glassy sea;",
                      "Cherubim and seraphim falling down before Thee,", "Which wert, and art, and evermore shalt be."}),
               lines({"Holy, holy, holy! Though the darkness hide Thee,",
                      "Though the eye of sinful man Thy glory may not see,",
                      "Only Thou art holy; there is none beside Thee,", "Perfect in power, in love, and purity."}),
               lines({"Holy, holy, holy! Lord God Almighty!",
                      "All Thy works shall praise Thy name, in earth, and sky, and sea;",
                      "Holy, holy, holy, merciful and mighty!", "God in three Persons, blessed Trinity!"})},
              QStringLiteral("1234")};

    h << Hymn{QStringLiteral("O God, Our Help in Ages Past"), QStringLiteral("Isaac Watts"), QString(),
              {lines({"O God, our help in ages past,", "Our hope for years to come,",
                      "Our shelter from the stormy blast,", "And our eternal home."}),
               lines({"Under the shadow of Thy throne", "Thy saints have dwelt secure;",
                      "Sufficient is Thine arm alone,", "And our defence is sure."}),
               lines({"Before the hills in order stood,", "Or earth received her frame,",
                      "From everlasting Thou art God,", "To endless years the same."}),
               lines({"A thousand ages in Thy sight", "Are like an evening gone;",
                      "Short as the watch that ends the night", "Before the rising sun."}),
               lines({"Time, like an ever-rolling stream,", "Bears all its sons away;",
                      "They fly, forgotten, as a dream", "Dies at the opening day."}),
               lines({"O God, our help in ages past,", "Our hope for years to come,",
                      "Be Thou our guard while troubles last,", "And our eternal home."})},
              QStringLiteral("123456")};

    h << Hymn{QStringLiteral("Rock of Ages"), QStringLiteral("Augustus Toplady"), QString(),
              {lines({"Rock of Ages, cleft for me,", "Let me hide myself in Thee;",
                      "Let the water and the blood,", "From Thy wounded side which flowed,",
                      "Be of sin the double cure,", "Save from wrath and make me pure."}),
               lines({"Not the labours of my hands", "Can fulfil Thy law's demands;",
                      "Could my zeal no respite know,", "Could my tears for ever flow,",
                      "All for sin could not atone;", "Thou must save, and Thou alone."}),
               lines({"Nothing in my hand I bring,", "Simply to Thy cross I cling;",
                      "Naked, come to Thee for dress;", "Helpless, look to Thee for grace;",
                      "Foul, I to the fountain fly;", "Wash me, Saviour, or I die."}),
               lines({"While I draw this fleeting breath,", "When mine eyes shall close in death,",
                      "When I soar to worlds unknown,", "See Thee on Thy judgement throne,",
                      "Rock of Ages, cleft for me,", "Let me hide myself in Thee."})},
              QStringLiteral("1234")};

    h << Hymn{QStringLiteral("All Hail the Power of Jesus' Name"), QStringLiteral("Edward Perronet"), QString(),
              {lines({"All hail the power of Jesus' name!", "Let angels prostrate fall;",
                      "Bring forth the royal diadem,", "And crown Him Lord of all."}),
               lines({"Ye chosen seed of Israel's race,", "Ye ransomed from the fall,",
                      "Hail Him who saves you by His grace,", "And crown Him Lord of all."}),
               lines({"Let every kindred, every tribe,", "On this terrestrial ball,",
                      "To Him all majesty ascribe,", "And crown Him Lord of all."}),
               lines({"O that with yonder sacred throng", "We at His feet may fall!",
                      "We'll join the everlasting song,", "And crown Him Lord of all."})},
              QStringLiteral("1234")};

    h << Hymn{QStringLiteral("Blessed Assurance"), QStringLiteral("Fanny Crosby"),
              lines({"This is my story, this is my song,", "Praising my Saviour all the day long;",
                     "This is my story, this is my song,", "Praising my Saviour all the day long."}),
              {lines({"Blessed assurance, Jesus is mine!", "O what a foretaste of glory divine!",
                      "Heir of salvation, purchase of God,", "Born of His Spirit, washed in His blood."}),
               lines({"Perfect submission, perfect delight,", "Visions of rapture now burst on my sight;",
                      "Angels descending bring from above", "Echoes of mercy, whispers of love."}),
               lines({"Perfect submission, all is at rest,", "I in my Saviour am happy and blest;",
                      "Watching and waiting, looking above,", "Filled with His goodness, lost in His love."})},
              QStringLiteral("1C2C3C")};
    return h;
}

} // namespace

const QList<Hymn> &starterHymns()
{
    static const QList<Hymn> hymns = makeHymns();
    return hymns;
}

QString titleX(const QString &title)
{
    QString x;
    x.reserve(title.size());
    for (const QChar c : title) {
        switch (c.unicode()) {
        case '.': case ',': case '\'': case '!': case '?': case ';': case ':': case '"':
            continue;
        case 0x00E8: // è
            x += QLatin1Char('e');
            continue;
        default:
            x += c;
        }
    }
    return x;
}
