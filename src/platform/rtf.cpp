#include "platform/rtf.h"

#include "platform/codepage1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextOption>

#include <cctype>
#include <cmath>

namespace Rtf {

// ---- Writing ---------------------------------------------------------------

namespace {

QString familyOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc.defaultFont().family();
}

double pointSizeOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    const double d = doc.defaultFont().pointSizeF();
    return d > 0 ? d : 12.0;
}

void appendEscaped(QByteArray &out, const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u == '\r') {
            continue;
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (const auto b = CodePage1252::encodeChar(c); b && u >= 0x20) {
            out += "\\'" + QByteArray::number(static_cast<unsigned char>(*b), 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

// A font name as the font table holds it: ";" ends a name there, so it is
// written as a byte escape, and control characters as letters, so that
// every name reads back as it was.
void appendFontName(QByteArray &out, const QString &name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == ';')
            out += "\\'3b";
        else if (u < 0x20 || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        else
            appendEscaped(out, QString(c));
    }
}

struct Tables {
    QStringList fonts;
    QList<QColor> colours; // index 0 of the table is "auto"
    int font(const QString &f)
    {
        int i = int(fonts.indexOf(f));
        if (i < 0) {
            fonts << f;
            i = int(fonts.size()) - 1;
        }
        return i;
    }
    int colour(const QColor &c)
    {
        for (int i = 0; i < colours.size(); ++i)
            if (colours.at(i).rgb() == c.rgb())
                return i + 1;
        colours << c;
        return int(colours.size());
    }
};

} // namespace

QByteArray write(const QTextDocument &doc)
{
    Tables t;
    t.font(doc.defaultFont().family());
    QByteArray body;
    bool underlined = false; // the last run written was underlined
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        body += "\\pard";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        body += (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
        if (bf.leftMargin() != 0)
            body += "\\li" + QByteArray::number(qRound(pixelsToTwips(bf.leftMargin())));
        if (bf.textIndent() != 0)
            body += "\\fi" + QByteArray::number(qRound(pixelsToTwips(bf.textIndent())));
        for (const QTextOption::Tab &tab : bf.tabPositions())
            body += "\\tx" + QByteArray::number(qRound(pixelsToTwips(tab.position)));
        auto format = [&](const QTextCharFormat &f) {
            body += "\\plain\\f" + QByteArray::number(t.font(familyOf(f, doc)));
            body += "\\fs" + QByteArray::number(qRound(pointSizeOf(f, doc) * 2));
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                body += "\\cf" + QByteArray::number(t.colour(f.foreground().color()));
            if (f.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (f.fontItalic())
                body += "\\i";
            if (f.fontUnderline())
                body += "\\ul";
            else if (underlined)
                body += "\\ulnone"; // \plain ends it too; said outright for readers
            underlined = f.fontUnderline();
            body += ' ';
        };
        // An empty paragraph keeps its own character format (its size).
        if (block.length() <= 1)
            format(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            // An image or other object has no place in this RTF; the
            // object replacement letter typed or read as text is kept.
            if (frag.charFormat().objectType() != QTextFormat::NoObject)
                continue;
            format(frag.charFormat());
            appendEscaped(body, frag.text());
        }
        if (block.next().isValid())
            body += "\\par\r\n";
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < t.fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendFontName(out, t.fonts.at(i));
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const QColor &c : t.colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ';';
    out += "}\r\n\\uc1";
    out += body;
    out += "}\r\n";
    return out;
}

QByteArray writeSelection(const QTextCursor &cursor)
{
    QTextDocument tmp;
    if (const QTextDocument *d = cursor.document())
        tmp.setDefaultFont(d->defaultFont());
    QTextCursor c(&tmp);
    c.insertFragment(cursor.selection());
    return write(tmp);
}

// ---- Reading ---------------------------------------------------------------

namespace {

struct CharState {
    int font = 0;
    int halfPoints = 24;
    int colour = 0;
    bool bold = false, italic = false, underline = false;
    int skipAfterUnicode = 1;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    QList<QTextOption::Tab> tabs;
    double leftIndent = 0;  // pixels
    double firstIndent = 0; // pixels, of the first line from the left indent
};

enum class Dest { Text, FontTable, ColourTable, Skip };

struct Group {
    CharState chars;
    Dest dest = Dest::Text;
};

class Reader
{
public:
    Reader(const QByteArray &data, QTextCursor &cursor, bool wholeDocument)
        : m_data(data), m_cursor(cursor), m_whole(wholeDocument)
    {
    }

    void run()
    {
        m_stack.append(Group());
        const qsizetype n = m_data.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = m_data.at(i);
            if (c == '{') {
                m_stack.append(m_stack.last());
                m_groupStart = true;
                ++i;
                continue;
            }
            if (c == '}') {
                flushText();
                if (m_stack.last().dest == Dest::FontTable)
                    finishFontName();
                if (m_stack.last().dest == Dest::Text)
                    m_lastChars = m_stack.last().chars;
                if (m_stack.size() > 1)
                    m_stack.removeLast();
                m_groupStart = false;
                ++i;
                continue;
            }
            if (c == '\\') {
                i = control(i + 1);
                m_groupStart = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            m_groupStart = false;
            text(CodePage1252::decode(QByteArray(1, c)));
            ++i;
        }
        flushText();
        if (m_whole || m_paraHasText)
            m_cursor.setBlockFormat(blockFormat());
        if (m_whole && !m_paraHasText)
            m_cursor.setBlockCharFormat(charFormat(m_stack.size() > 1 ? m_stack.last().chars : m_lastChars));
    }

private:
    Group &top() { return m_stack.last(); }

    qsizetype control(qsizetype i)
    {
        const qsizetype n = m_data.size();
        if (i >= n)
            return i;
        const char c = m_data.at(i);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Control symbols.
            if (c == '\'' && i + 2 < n + 0) {
                bool ok = false;
                const int v = m_data.mid(i + 1, 2).toInt(&ok, 16);
                if (ok)
                    byteText(char(v));
                return i + 3;
            }
            if (c == '*') {
                top().dest = Dest::Skip;
                return i + 1;
            }
            if (c == '~')
                text(QString(QChar(0x00A0)));
            else if (c == '\\' || c == '{' || c == '}')
                text(QString(QLatin1Char(c)));
            else if (c == '\r' || c == '\n')
                paragraph();
            return i + 1;
        }
        qsizetype j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(m_data.at(j))))
            ++j;
        const QByteArray word = m_data.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        qsizetype k = j;
        if (k < n && (m_data.at(k) == '-' || std::isdigit(static_cast<unsigned char>(m_data.at(k))))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(m_data.at(k))))
                ++k;
            param = m_data.mid(j, k - j).toInt(&hasParam);
        }
        if (k < n && m_data.at(k) == ' ')
            ++k;
        const bool atGroupStart = m_groupStart;
        apply(word, hasParam, param, atGroupStart);
        if (word == "u" && hasParam) {
            // The letter's stand-in characters follow; skip them.
            for (int s = 0; s < top().chars.skipAfterUnicode && k < n; ++s) {
                if (m_data.at(k) == '\\') {
                    if (k + 1 < n && m_data.at(k + 1) == '\'')
                        k += 4;
                    else
                        break;
                } else if (m_data.at(k) == '{' || m_data.at(k) == '}') {
                    break;
                } else {
                    ++k;
                }
            }
        }
        return k;
    }

    void apply(const QByteArray &w, bool hasParam, int p, bool atGroupStart)
    {
        Group &g = top();
        if (g.dest == Dest::Skip)
            return;
        if (g.dest == Dest::FontTable) {
            if (w == "f" && hasParam)
                m_fontIndex = p;
            else if (w == "u" && hasParam)
                m_fontName += QChar(char16_t(p < 0 ? p + 65536 : p));
            return;
        }
        if (g.dest == Dest::ColourTable) {
            if (w == "red")
                m_colour.setRed(p);
            else if (w == "green")
                m_colour.setGreen(p);
            else if (w == "blue")
                m_colour.setBlue(p);
            m_colourSeen = true;
            return;
        }
        CharState &s = g.chars;
        if (w == "fonttbl") {
            g.dest = Dest::FontTable;
        } else if (w == "colortbl") {
            g.dest = Dest::ColourTable;
            m_colour = QColor(0, 0, 0);
            m_colourSeen = false;
        } else if (atGroupStart
                   && (w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer"
                       || w == "object" || w == "listtable" || w == "listoverridetable" || w == "generator")) {
            g.dest = Dest::Skip;
        } else if (w == "deff") {
            m_defaultFont = p;
        } else if (w == "plain") {
            flushText();
            const int skip = s.skipAfterUnicode;
            s = CharState();
            s.font = m_defaultFont;
            s.skipAfterUnicode = skip;
        } else if (w == "pard") {
            m_para = ParaState();
        } else if (w == "ql") {
            m_para.align = Qt::AlignLeft;
        } else if (w == "qc") {
            m_para.align = Qt::AlignHCenter;
        } else if (w == "qr") {
            m_para.align = Qt::AlignRight;
        } else if (w == "qj") {
            m_para.align = Qt::AlignJustify;
        } else if (w == "tx" && hasParam) {
            m_para.tabs.append(QTextOption::Tab(twipsToPixels(p), QTextOption::LeftTab));
        } else if (w == "li" && hasParam) {
            m_para.leftIndent = twipsToPixels(p);
        } else if (w == "fi" && hasParam) {
            m_para.firstIndent = twipsToPixels(p);
        } else if (w == "f" && hasParam) {
            flushText();
            s.font = p;
        } else if (w == "fs" && hasParam) {
            flushText();
            s.halfPoints = p;
        } else if (w == "cf" && hasParam) {
            flushText();
            s.colour = p;
        } else if (w == "b") {
            flushText();
            s.bold = !hasParam || p != 0;
        } else if (w == "i") {
            flushText();
            s.italic = !hasParam || p != 0;
        } else if (w == "ul") {
            flushText();
            s.underline = !hasParam || p != 0;
        } else if (w == "ulnone") {
            flushText();
            s.underline = false;
        } else if (w == "uc" && hasParam) {
            s.skipAfterUnicode = p;
        } else if (w == "u" && hasParam) {
            text(QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
        } else if (w == "tab") {
            text(QStringLiteral("\t"));
        } else if (w == "line") {
            text(QString(QChar::LineSeparator));
        } else if (w == "par") {
            paragraph();
        }
    }

    void byteText(char b)
    {
        if (top().dest == Dest::FontTable) {
            m_fontName += CodePage1252::decode(QByteArray(1, b));
            return;
        }
        text(CodePage1252::decode(QByteArray(1, b)));
    }

    void text(const QString &t)
    {
        Group &g = top();
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            for (QChar c : t) {
                if (c == QLatin1Char(';'))
                    finishFontName();
                else
                    m_fontName += c;
            }
            return;
        case Dest::ColourTable:
            for (QChar c : t) {
                if (c == QLatin1Char(';')) {
                    // An entry without colour words is "auto".
                    m_colours.append(m_colourSeen ? m_colour : QColor());
                    m_colour = QColor(0, 0, 0);
                    m_colourSeen = false;
                }
            }
            return;
        case Dest::Text:
            if (m_pending.isEmpty())
                m_pendingState = g.chars;
            m_pending += t;
            return;
        }
    }

    void finishFontName()
    {
        if (m_fontIndex >= 0) {
            // Blanks around a name are layout; letters written as escapes
            // (control characters among them) belong to the name.
            QString name = m_fontName;
            while (name.startsWith(QLatin1Char(' ')))
                name.remove(0, 1);
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            if (!name.isEmpty())
                m_fonts.insert(m_fontIndex, name);
        }
        m_fontName.clear();
        m_fontIndex = -1;
    }

    QTextCharFormat charFormat(const CharState &s) const
    {
        QTextCharFormat f;
        const QString family = m_fonts.value(s.font, m_fonts.value(m_defaultFont));
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (s.colour >= 0 && s.colour < m_colours.size() && m_colours.at(s.colour).isValid())
            f.setForeground(m_colours.at(s.colour));
        return f;
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat b;
        b.setAlignment(m_para.align);
        b.setTabPositions(m_para.tabs);
        if (m_para.leftIndent != 0)
            b.setLeftMargin(m_para.leftIndent);
        if (m_para.firstIndent != 0)
            b.setTextIndent(m_para.firstIndent);
        return b;
    }

    void flushText()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, charFormat(m_pendingState));
        m_pending.clear();
        m_paraHasText = true;
    }

    void paragraph()
    {
        if (top().dest != Dest::Text)
            return;
        flushText();
        m_cursor.setBlockFormat(blockFormat());
        if (!m_paraHasText)
            m_cursor.setBlockCharFormat(charFormat(top().chars));
        m_cursor.insertBlock(blockFormat(), charFormat(top().chars));
        m_paraHasText = false;
    }

    const QByteArray &m_data;
    QTextCursor &m_cursor;
    bool m_whole;
    QList<Group> m_stack;
    bool m_groupStart = false;
    ParaState m_para;
    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontIndex = -1;
    QString m_fontName;
    QList<QColor> m_colours; // the colour table; an invalid colour is "auto"
    QColor m_colour;
    bool m_colourSeen = false;
    QString m_pending;
    CharState m_pendingState;
    CharState m_lastChars;
    bool m_paraHasText = false;
};

bool isRtf(const QByteArray &rtf)
{
    return rtf.trimmed().startsWith("{\\rtf");
}

} // namespace

bool read(const QByteArray &rtf, QTextDocument &doc)
{
    if (!isRtf(rtf))
        return false;
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    Reader(rtf, cursor, true).run();
    cursor.endEditBlock();
    return true;
}

bool insert(const QByteArray &rtf, QTextCursor &cursor)
{
    if (!isRtf(rtf))
        return false;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Reader(rtf, cursor, false).run();
    cursor.endEditBlock();
    return true;
}

} // namespace Rtf
