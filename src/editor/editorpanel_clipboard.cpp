// Copying the current entry to the clipboard as text, and the Edit menu's
// Cut, Copy and Paste on the box that has the focus.
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/entrytext.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QString stored(const jet::Recordset &rs, const char *column)
{
    try {
        return rs.value(QString::fromLatin1(column)).toString();
    } catch (...) {
        logSkipped(std::source_location::current());
        return {};
    }
}

// The selected text of a box, and the means to replace it; nothing for a
// control without text (the list, a button).
struct TextBox
{
    QWidget *w = nullptr;
    QString selected() const
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->selectedText();
        if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            return p->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (auto *t = qobject_cast<QTextEdit *>(w))
            return t->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            return c->lineEdit()->selectedText();
        return {};
    }
    // A locked box keeps its text.
    void replaceSelection(const QString &text) const
    {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!e->isReadOnly())
                e->insert(text);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            if (!p->isReadOnly())
                p->insertPlainText(text);
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            if (!t->isReadOnly())
                t->insertPlainText(text);
        } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit()) {
            c->lineEdit()->insert(text);
        }
    }
};

TextBox focused()
{
    return {QApplication::focusWidget()};
}

} // namespace

void EditorPanel::setUpClipboard()
{
    // The entry's copy heads the Edit menu.
    m_c.mnuEdit->removeAction(ui.mnuCopySong);
    m_c.mnuEdit->insertAction(m_c.mnuEdit->actions().value(0), ui.mnuCopySong);
    m_c.mnuEdit->insertSeparator(m_c.mnuEdit->actions().value(1));
    ui.mnuCut = m_c.mnuEdit->addAction(QStringLiteral("Cut"));
    ui.mnuCopy = m_c.mnuEdit->addAction(QStringLiteral("Copy"));
    ui.mnuPaste = m_c.mnuEdit->addAction(QStringLiteral("Paste"));
    ui.mnuCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    ui.mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    ui.mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    ui.mnuCopySong->setObjectName(QStringLiteral("mnuCopySong"));
    ui.mnuCut->setObjectName(QStringLiteral("mnuCut"));
    ui.mnuCopy->setObjectName(QStringLiteral("mnuCopy"));
    ui.mnuPaste->setObjectName(QStringLiteral("mnuPaste"));
    connect(ui.mnuCopySong, &QAction::triggered, this, &EditorPanel::mnuCopySong_Click);
    connect(m_c.popcopyToClipboard, &QAction::triggered, this, &EditorPanel::popcopyToClipboard_Click);
    connect(ui.mnuCut, &QAction::triggered, this, &EditorPanel::mnuCut_Click);
    connect(ui.mnuCopy, &QAction::triggered, this, &EditorPanel::mnuCopy_Click);
    connect(ui.mnuPaste, &QAction::triggered, this, &EditorPanel::mnuPaste_Click);
}

void EditorPanel::mnuCopySong_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    const bool current = rs.isOpen() && rs.hasCurrent();
    QString text;
    switch (m_c.SSTab1->currentIndex()) {
    case 0:
        if (current) {
            EntryText::Song s;
            s.title = stored(rs, "Title");
            s.sequence = ui.txtSequence->text();
            static const char *const verses[] = {"Verse1", "Verse2", "Verse3", "Verse4",
                                                 "Verse5", "Verse6", "Verse7", "Verse8"};
            for (int i = 1; i <= 8; ++i)
                s.verses[std::size_t(i)] = stored(rs, verses[i - 1]);
            s.chorus = stored(rs, "Chorus");
            s.bridge = stored(rs, "Bridge");
            s.author = stored(rs, "Author");
            s.copyright = stored(rs, "Copyright");
            text = EntryText::song(s);
        }
        break;
    case 1: {
        const int first = current ? stored(rs, "BibleRef").toInt() : 0;
        const int last = current ? stored(rs, "BibleEndRef").toInt() : 0;
        if (EntryText::passageTooLong(first, last)) {
            MsgBox(QStringLiteral("Too much text - 500 verses maximum allowed!"), MsgButtons::OK,
                   MsgIcon::Exclamation);
            return;
        }
        // The verses come from the loaded Bible; the entry on the window
        // and any edit under way stay as they are. Chapter and book nodes
        // between the verses add nothing.
        QList<EntryText::Verse> verses;
        const BibleTree &tree = m_c.biblePanel->bibleModel()->tree();
        for (int i = first; i <= last; ++i)
            if (tree.contains(i) && tree.kind(i) == BibleTree::NodeKind::Verse)
                verses.append({tree.text(i), tree.tag(i)});
        text = EntryText::passage(current ? stored(rs, "Title") : QString(), m_c.biblePanel->bibleName(), verses);
        break;
    }
    case 3:
        if (current)
            text = EntryText::liturgy(stored(rs, "Title"), stored(rs, "Verse1"));
        break;
    default:
        break;
    }
    clipboard->setText(text);
}

void EditorPanel::mnuCut_Click()
{
    const TextBox box = focused();
    const QString selected = box.selected();
    if (!box.w || selected.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(selected);
    box.replaceSelection(QString());
}

void EditorPanel::mnuCopy_Click()
{
    QGuiApplication::clipboard()->clear();
    const TextBox box = focused();
    const QString selected = box.selected();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void EditorPanel::mnuPaste_Click()
{
    const TextBox box = focused();
    if (box.w)
        box.replaceSelection(QGuiApplication::clipboard()->text());
}
