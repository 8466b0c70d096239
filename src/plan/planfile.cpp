#include "plan/planfile.h"

#include "pictures/picturepath.h"
#include "platform/codepage1252.h"
#include "platform/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PlanFile {

QList<QByteArray> splitLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data.at(i) != '\r' && data.at(i) != '\n')
            continue;
        lines.append(data.mid(start, i - start));
        if (data.at(i) == '\r' && i + 1 < n && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(data.mid(start));
    return lines;
}

Fields splitFields(const QString &line)
{
    Fields f;
    qsizetype from = 0;
    qsizetype comma[8];
    for (int k = 0; k < 8; ++k) {
        const qsizetype at = line.indexOf(QLatin1Char(','), from);
        if (at < 0)
            break;
        comma[k] = at;
        f.commas = k + 1;
        from = at + 1;
    }
    if (f.commas == 0) {
        f.text[0] = line;
        return f;
    }
    f.text[0] = line.left(comma[0]);
    // Field k (0-based, 1..7) lies between comma k-1 and comma k; without
    // its closing comma it runs to the end of the line.
    for (int k = 1; k <= 7 && k <= f.commas; ++k) {
        const qsizetype begin = comma[k - 1] + 1;
        const qsizetype end = k < f.commas ? comma[k] : line.size();
        f.text[k] = line.mid(begin, end - begin);
    }
    if (f.commas == 8)
        f.text[8] = line.mid(comma[7] + 1);
    return f;
}

namespace {

// A field that must hold a number: empty (a Null column) or an optional
// sign, digits and an optional decimal point, blanks around it allowed.
std::optional<double> numberField(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-'))
        ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return NumberText::leadingNumber(t);
}

std::optional<qint32> wholeField(const QString &text)
{
    const auto v = numberField(text);
    if (!v)
        return std::nullopt;
    const double r = NumberText::roundHalfEven(*v);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(r);
}

Line readLine(int number, const Fields &f)
{
    Line line;
    line.number = number;
    if (f.commas < 5) {
        line.problem = QStringLiteral("too few fields");
        return line;
    }
    Item item;
    const auto ref = numberField(f.text[0]);
    if (!ref || *ref != std::floor(*ref) || *ref > std::numeric_limits<int>::max() || *ref < 0) {
        line.problem = QStringLiteral("the entry key is not a whole number");
        return line;
    }
    item.ref = int(*ref);
    item.sequence = f.text[1];
    item.font = f.text[2];
    const auto size = wholeField(f.text[3]);
    if (!size) {
        line.problem = QStringLiteral("the font size is not a number");
        return line;
    }
    // A Null size is written as an empty field and stays Null; any size
    // given must be one the projection can use.
    if (!f.text[3].trimmed().isEmpty()) {
        item.fontSize = *size > 120 ? 50 : *size;
        if (*item.fontSize < 1) {
            line.problem = QStringLiteral("the font size is out of range");
            return line;
        }
    }
    item.pictureFile = f.text[4];
    const auto fore = wholeField(f.text[5]);
    const auto first = f.commas >= 6 ? wholeField(f.text[6]) : std::optional<qint32>(0);
    const auto last = f.commas >= 7 ? wholeField(f.text[7]) : std::optional<qint32>(0);
    if (!fore || !first || !last) {
        line.problem = QStringLiteral("a colour or verse field is not a number");
        return line;
    }
    item.foreColor = *fore;
    item.bibleRef = *first;
    item.bibleEndRef = *last;
    item.powerPointFile = f.text[8];
    if (!isValidSequence(item.sequence)) {
        line.problem = QStringLiteral("the display sequence is not valid");
        return line;
    }
    if (!isValidPictureKey(item.pictureFile)) {
        line.problem = QStringLiteral("the picture name is not valid");
        return line;
    }
    if (item.font.size() > 50 || item.powerPointFile.size() > 255) {
        line.problem = QStringLiteral("a name is too long");
        return line;
    }
    for (const QString *text : {&item.font, &item.pictureFile, &item.powerPointFile}) {
        if (std::any_of(text->cbegin(), text->cend(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
            line.problem = QStringLiteral("a name holds a control character");
            return line;
        }
    }
    line.item = item;
    return line;
}

} // namespace

Contents read(const QByteArray &data)
{
    Contents c;
    // A file an editor saved as UTF-8 may start with its byte-order mark;
    // its text is then UTF-8, not the program's code page.
    static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
    const bool utf8 = data.startsWith(kUtf8Bom);
    const QList<QByteArray> raw = splitLines(utf8 ? data.mid(kUtf8Bom.size()) : data);
    int number = 0;
    int fileLine = 0;
    for (const QByteArray &bytes : raw) {
        ++fileLine;
        // A blank line (an editor's last line, an ending written twice)
        // holds no plan item and takes no plan number.
        if (bytes.trimmed().isEmpty())
            continue;
        ++number;
        const Fields f = splitFields(utf8 ? QString::fromUtf8(bytes) : CodePage1252::decode(bytes));
        if (f.commas == 0) {
            c.compatible = false;
            c.incompatibleLine = fileLine;
            c.lines.clear();
            return c;
        }
        c.lines.append(readLine(number, f));
        c.lines.last().fileLine = fileLine;
        c.lines.last().sequenceField = f.text[1];
    }
    return c;
}

QString refusedLinesReport(const Contents &contents)
{
    constexpr int kShown = 20;
    QStringList shown;
    int refused = 0;
    for (const Line &line : contents.lines) {
        if (line.item)
            continue;
        if (++refused <= kShown)
            shown << QStringLiteral("Line %1: %2").arg(line.fileLine).arg(line.problem);
    }
    if (!refused)
        return QString();
    if (refused > kShown)
        shown << QStringLiteral("... and %1 more").arg(refused - kShown);
    return QStringLiteral("These lines of the service plan file were not loaded:\r\n") + shown.join(QStringLiteral("\r\n"));
}

bool isValidSequence(const QString &sequence)
{
    if (sequence.size() > 24)
        return false;
    for (QChar ch : sequence) {
        const char16_t u = ch.toUpper().unicode();
        if (!((u >= '1' && u <= '7') || u == 'C' || u == 'B' || u == 'E'))
            return false;
    }
    return true;
}

bool isValidPictureKey(const QString &key)
{
    if (key.isEmpty())
        return true;
    return key.size() <= 40 && PicturePath::splitKey(key);
}

namespace {

QString numberField(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString textOf(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

std::optional<QByteArray> lineOf(const Record &r, QString *problem)
{
    const QString fields[9] = {numberField(r.ref),        textOf(r.sequence),    textOf(r.font),
                               numberField(r.fontSize),   textOf(r.pictureFile), numberField(r.foreColor),
                               numberField(r.bibleRef),   numberField(r.bibleEndRef), textOf(r.powerPointFile)};
    auto fail = [&](const QString &why) -> std::optional<QByteArray> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    for (int k = 0; k < 8; ++k) {
        if (fields[k].contains(QLatin1Char(',')))
            return fail(k == 2 ? QStringLiteral("font") : k == 4 ? QStringLiteral("picture") : QStringLiteral("field"));
    }
    QString text;
    for (int k = 0; k < 9; ++k) {
        if (fields[k].contains(QLatin1Char('\r')) || fields[k].contains(QLatin1Char('\n')))
            return fail(QStringLiteral("line break"));
        if (k)
            text += QLatin1Char(',');
        text += fields[k];
    }
    const auto bytes = CodePage1252::encode(text);
    if (!bytes)
        return fail(QStringLiteral("character"));
    return bytes;
}

std::optional<QByteArray> write(const QList<Record> &records, QString *problem, int *badIndex)
{
    QByteArray out;
    for (int i = 0; i < records.size(); ++i) {
        const auto line = lineOf(records.at(i), problem);
        if (!line) {
            if (badIndex)
                *badIndex = i;
            return std::nullopt;
        }
        out += *line;
        out += "\r\n";
    }
    return out;
}

QString planNameOfTitle(const QString &fileTitle)
{
    return fileTitle.left(qMax<qsizetype>(0, fileTitle.size() - 4));
}

} // namespace PlanFile
