#include "platform/boxtext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace {

// A text no longer than this goes in whole.
constexpr qsizetype kLeastStart = 2048;

QTextDocument *documentOf(const QWidget *box)
{
    if (auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return p->document();
    if (auto *t = qobject_cast<const QTextEdit *>(box))
        return t->document();
    return nullptr;
}

QString plainTextOf(const QWidget *box)
{
    if (auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(box))
        return t->toPlainText();
    return {};
}

void setPlainTextOf(QWidget *box, const QString &text)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        p->setPlainText(text);
    else if (auto *t = qobject_cast<QTextEdit *>(box))
        t->setPlainText(text);
}

QTextCursor cursorOf(const QWidget *box)
{
    if (auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return p->textCursor();
    if (auto *t = qobject_cast<const QTextEdit *>(box))
        return t->textCursor();
    return {};
}

void setCursorOf(QWidget *box, const QTextCursor &c)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        p->setTextCursor(c);
    else if (auto *t = qobject_cast<QTextEdit *>(box))
        t->setTextCursor(c);
}

// What toPlainText() gives of a text once setPlainText() put it in: every
// form of line or paragraph break becomes "\n", a no-break space a blank.
QString plainForm(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : s) {
        switch (c.unicode()) {
        case u'\r':
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0:   // frame marks of a text document
        case 0xfdd1:
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return s;
}

// Several times the characters the box shows at its size and font.
qsizetype shownMany(const QWidget *box)
{
    const QFontMetrics fm(box->font());
    const QRect r = box->contentsRect();
    const qsizetype columns = r.width() / std::max(1, fm.averageCharWidth()) + 1;
    const qsizetype rows = r.height() / std::max(1, fm.lineSpacing()) + 1;
    return std::max(kLeastStart, 4 * columns * rows);
}

// How much of text goes in first: shownMany(), all of it when that is
// most of it. Never between the halves of a character or of a CR LF.
qsizetype startLength(const QWidget *box, const QString &text)
{
    if (text.size() <= kLeastStart)
        return text.size();
    qsizetype n = shownMany(box);
    if (n >= text.size() - kLeastStart)
        return text.size();
    while (n > 0 && (text.at(n - 1).isHighSurrogate() || text.at(n - 1) == QLatin1Char('\r')))
        --n;
    return n > 0 ? n : text.size();
}

// The part of a box's text still to come, and what brings it in.
class Rest : public QObject
{
public:
    explicit Rest(QWidget *box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(box)) {
            area->viewport()->installEventFilter(this);
            connect(area->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { complete(); });
            connect(area->verticalScrollBar(), &QAbstractSlider::sliderPressed, this, [this] { complete(); });
        }
    }

    static Rest *of(const QWidget *box)
    {
        for (QObject *child : box->children())
            if (auto *rest = dynamic_cast<Rest *>(child))
                return rest;
        return nullptr;
    }

    bool pending() const { return m_pending; }
    const QString &text() const { return m_rest; }

    void set(const QString &text)
    {
        m_pending = false;
        m_rest.clear();
        const qsizetype start = startLength(m_box, text);
        if (start >= text.size()) {
            setPlainTextOf(m_box, text);
            return;
        }
        QTextDocument *doc = documentOf(m_box);
        watch(doc);
        m_own = true;
        setPlainTextOf(m_box, text.left(start));
        m_own = false;
        m_rest = text.mid(start);
        m_pending = true;
        m_knownCount = doc->characterCount();
        m_start = start;
    }

    void complete()
    {
        if (!m_pending)
            return;
        m_pending = false;
        const QString rest = std::exchange(m_rest, QString());
        QTextDocument *doc = documentOf(m_box);
        auto *area = qobject_cast<QAbstractScrollArea *>(m_box);
        const int scroll = area ? area->verticalScrollBar()->value() : 0;
        const QTextCursor was = cursorOf(m_box);
        const int anchor = was.anchor();
        const int position = was.position();
        {
            // Not a change: no signal, no undo step, no modified mark.
            const QSignalBlocker quiet(m_box);
            const bool undo = doc->isUndoRedoEnabled();
            const bool modified = doc->isModified();
            m_own = true;
            doc->setUndoRedoEnabled(false);
            QTextCursor end(doc);
            end.movePosition(QTextCursor::End);
            end.insertText(rest);
            doc->setUndoRedoEnabled(undo);
            doc->setModified(modified);
            m_own = false;
            QTextCursor now = cursorOf(m_box);
            if (now.anchor() != anchor || now.position() != position) {
                now.setPosition(anchor);
                now.setPosition(position, QTextCursor::KeepAnchor);
                setCursorOf(m_box, now);
            }
        }
        if (area)
            area->verticalScrollBar()->setValue(scroll);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_pending)
            return false;
        if (o == m_box) {
            switch (e->type()) {
            case QEvent::FocusIn:
                complete();
                break;
            case QEvent::Resize:
            case QEvent::FontChange:
                // Shown larger or in a smaller font: the start may no
                // longer be enough.
                if (shownMany(m_box) > m_start)
                    complete();
                break;
            default:
                break;
            }
        } else {
            switch (e->type()) {
            case QEvent::Wheel:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
                complete();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    // Changes made by others while the rest is still to come.
    void watch(QTextDocument *doc)
    {
        if (m_doc == doc)
            return;
        if (m_doc)
            disconnect(m_doc, nullptr, this, nullptr);
        m_doc = doc;
        connect(doc, &QTextDocument::contentsChange, this, [this](int from, int removed, int) {
            if (m_own || !m_pending)
                return;
            // All of it replaced (setPlainText, clear): the new text is the
            // whole. Otherwise the rest stays after what the box holds.
            if (from == 0 && removed >= m_knownCount - 1) {
                m_pending = false;
                m_rest.clear();
                return;
            }
            m_knownCount = m_doc->characterCount();
        });
    }

    QWidget *m_box;
    QPointer<QTextDocument> m_doc;
    QString m_rest;
    bool m_pending = false;
    bool m_own = false;
    int m_knownCount = 0;
    qsizetype m_start = 0;   // the characters put in first
};

} // namespace

namespace BoxText {

void set(QWidget *box, const QString &text)
{
    if (!box || !documentOf(box))
        return;
    Rest *rest = Rest::of(box);
    if (!rest) {
        if (text.size() <= kLeastStart) {
            setPlainTextOf(box, text);
            return;
        }
        rest = new Rest(box);
    }
    rest->set(text);
}

QString text(const QWidget *box)
{
    if (!box)
        return {};
    QString t = plainTextOf(box);
    if (const Rest *rest = Rest::of(box); rest && rest->pending())
        t += plainForm(rest->text());
    return t;
}

bool isWhole(const QWidget *box)
{
    const Rest *rest = box ? Rest::of(box) : nullptr;
    return !rest || !rest->pending();
}

void complete(QWidget *box)
{
    if (Rest *rest = box ? Rest::of(box) : nullptr)
        rest->complete();
}

} // namespace BoxText
