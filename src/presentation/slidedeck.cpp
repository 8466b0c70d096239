#include "presentation/slidedeck.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

struct PageStyle
{
    bool hidden = false;
    int advanceMs = 0;
};

const QString kIni = QStringLiteral("/slides.ini");

} // namespace

int SlideDeck::durationMs(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^P(?:\\d+D)?T(?:(\\d+(?:\\.\\d+)?)H)?(?:(\\d+(?:\\.\\d+)?)M)?(?:(\\d+(?:\\.\\d+)?)S)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    const double seconds = m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
    return int(seconds * 1000 + 0.5);
}

SlideDeck SlideDeck::fromFlatDocument(const QByteArray &xml)
{
    SlideDeck deck;
    QHash<QString, PageStyle> styles;
    QXmlStreamReader r(xml);
    QString styleName;
    bool inPageStyle = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.qualifiedName() == QLatin1String("style:style")) {
                inPageStyle = a.value(QLatin1String("style:family")) == QLatin1String("drawing-page");
                styleName = a.value(QLatin1String("style:name")).toString();
            } else if (inPageStyle && r.qualifiedName() == QLatin1String("style:drawing-page-properties")) {
                PageStyle s;
                s.hidden = a.value(QLatin1String("presentation:visibility")) == QLatin1String("hidden");
                if (a.value(QLatin1String("presentation:transition-type")) == QLatin1String("automatic"))
                    s.advanceMs = durationMs(a.value(QLatin1String("presentation:duration")).toString());
                styles.insert(styleName, s);
            } else if (r.qualifiedName() == QLatin1String("draw:page")) {
                const PageStyle s = styles.value(a.value(QLatin1String("draw:style-name")).toString());
                ++deck.count;
                deck.hidden.append(s.hidden);
                deck.advanceMs.append(s.advanceMs);
            }
        } else if (r.isEndElement() && r.qualifiedName() == QLatin1String("style:style")) {
            inPageStyle = false;
        }
    }
    return deck;
}

SlideDeck SlideDeck::load(const QString &folder, int pictures)
{
    SlideDeck deck;
    QFile f(folder + kIni);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QList<QByteArray> parts = f.readLine().trimmed().split(' ');
            if (parts.size() != 3)
                continue;
            ++deck.count;
            deck.hidden.append(parts[1] == "hidden");
            deck.advanceMs.append(parts[2].toInt());
        }
    }
    // The pictures decide how many slides there are.
    deck.count = pictures;
    deck.hidden.resize(pictures);
    deck.advanceMs.resize(pictures);
    return deck;
}

bool SlideDeck::save(const QString &folder) const
{
    QSaveFile f(folder + kIni);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (int i = 0; i < count; ++i)
        f.write(QByteArray::number(i + 1) + (hidden.value(i) ? " hidden " : " shown ")
                + QByteArray::number(advanceMs.value(i)) + '\n');
    return f.commit();
}
