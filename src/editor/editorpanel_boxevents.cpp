// What the entry boxes do as they are typed in,
// entered and left: the key and sequence boxes take only what their rules
// allow, entering a box marks the filter's lists stale or scrolls the verse
// panel to it, and leaving one remembers it (and the caret) for the
// clipboard and checks the key typed.
#include "core/dbglobals.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/entryfields.h"
#include "library/filterstore.h"
#include "platform/boxtext.h"
#include "platform/msgbox.h"
#include "platform/ownenabled.h"
#include "presentation/presentationstate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

#include <optional>

class EditorPanel::BoxEvents : public QObject
{
public:
    explicit BoxEvents(EditorPanel *w) : QObject(w), m(w) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            return keyPress(o, static_cast<QKeyEvent *>(e));
        case QEvent::FocusIn:
            focusIn(o);
            break;
        case QEvent::FocusOut:
            focusOut(o, static_cast<QFocusEvent *>(e));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The character a key press types, Backspace included; none for keys
    // that type nothing (arrows, shortcuts).
    static std::optional<QChar> typedChar(const QKeyEvent *k)
    {
        if (k->key() == Qt::Key_Backspace)
            return EntryFields::kBackspace;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return std::nullopt;
        const QString t = k->text();
        if (t.size() != 1 || !t.at(0).isPrint())
            return std::nullopt;
        return t.at(0);
    }

    // Lets the box take `c` in place of the typed character.
    static bool typeInto(QLineEdit *box, const QKeyEvent *k, std::optional<QChar> c)
    {
        if (!c)
            return true;
        if (*c == EntryFields::kBackspace || k->text() == QString(*c))
            return false;
        if (!box->isReadOnly())
            box->insert(QString(*c));
        return true;
    }

    bool keyPress(QObject *o, QKeyEvent *k)
    {
        if (k->key() == Qt::Key_Pause)
            return false;
        const auto typed = typedChar(k);
        if (!typed)
            return false;
        if (o == m->ui.txtKey) {
            QLineEdit *box = m->ui.txtKey;
            const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
            const int length = int(box->selectedText().size());
            return typeInto(box, k, EntryFields::keyBoxAccepts(box->text(), start, length, *typed));
        }
        if (o == m->ui.txtSequence)
            return typeInto(m->ui.txtSequence, k,
                            EntryFields::sequenceBoxAccepts(*typed, m->filledBoxes()));
        return false;
    }

    static void filterStale() { FilterStore::markStale(); }

    void focusIn(QObject *o)
    {
        if (o == m->ui.txtAuthor) {
            if (!ownEnabled(m->ui.cmdEdit))
                filterStale();
        } else if (o == m->ui.txtKey) {
            filterStale();
        } else if (o == m->ui.txtComments) {
            if (presentationState().showRunning)
                m->m_host.leaveLive();
        } else {
            for (int i = 0; i < EntryFields::kVerseBoxes; ++i) {
                if (o != m->ui.txtVerse[std::size_t(i)])
                    continue;
                const auto value = EntryFields::panelScrollFor(i);
                if (value && m->ui.VScroll1->value() != *value)
                    m->ui.VScroll1->setValue(*value);
            }
        }
    }

    void lastBox(int box, int caret)
    {
        m->editor.iLastBox = box;
        m->editor.iLastCaret = caret;
    }

    void focusOut(QObject *o, const QFocusEvent *f)
    {
        // Another window becoming active, or a menu opening, leaves no box.
        const bool leftForGood = f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason;
        if (o == m->ui.txtTitle)
            lastBox(10, m->ui.txtTitle->cursorPosition());
        else if (o == m->ui.txtCopyright)
            lastBox(11, m->ui.txtCopyright->cursorPosition());
        else if (o == m->ui.txtAuthor)
            lastBox(12, m->ui.txtAuthor->cursorPosition());
        else if (o == m->ui.txtLiturgy) {
            // Both boxes show Verse1: the liturgy's text is the one stored.
            const QString text = BoxText::text(m->ui.txtLiturgy);
            if (BoxText::text(m->ui.txtVerse[1]) != text)
                BoxText::set(m->ui.txtVerse[1], text);
        } else if (o == m->ui.txtKey) {
            // Checked once the focus has moved on, as the box then takes it back.
            if (leftForGood)
                QMetaObject::invokeMethod(
                    m,
                    [w = m] {
                        if (ownEnabled(w->ui.cmdEdit) || !EntryFields::isInvalidKey(w->ui.txtKey->text()))
                            return;
                        MsgBox(QStringLiteral("Invalid key"), MsgButtons::OK, MsgIcon::Exclamation);
                        w->ui.txtKey->setFocus();
                        w->ui.txtKey->setSelection(0, 3);
                    },
                    Qt::QueuedConnection);
        } else {
            for (int i = 0; i < EntryFields::kVerseBoxes; ++i)
                if (o == m->ui.txtVerse[std::size_t(i)])
                    lastBox(i, m->ui.txtVerse[std::size_t(i)]->textCursor().position());
        }
    }

    EditorPanel *m;
};

EntryFields::FilledBoxes EditorPanel::filledBoxes() const
{
    EntryFields::FilledBoxes filled{};
    for (std::size_t i = 0; i < ui.txtVerse.size(); ++i)
        filled[i] = !ui.txtVerse[i]->document()->isEmpty();
    return filled;
}

void EditorPanel::setUpBoxEvents()
{
    auto *events = new BoxEvents(this);
    for (QWidget *box : std::initializer_list<QWidget *>{ui.txtTitle, ui.txtAuthor, ui.txtCopyright, ui.txtComments, ui.txtKey,
                                                          ui.txtSequence, ui.txtLiturgy})
        box->installEventFilter(events);
    for (QPlainTextEdit *box : ui.txtVerse)
        box->installEventFilter(events);
}
