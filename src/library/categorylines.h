#pragma once
// The category editor's list of the current entry's categories while it is
// edited: ordered lines with one selected line. Nothing is stored until
// the editor's O.K.
//
// A notice category (any name that lower-cases to "notice") can only be
// an entry's only category.
#include <QString>
#include <QStringList>

class CategoryLines
{
public:
    CategoryLines() = default;
    explicit CategoryLines(const QStringList &lines);

    const QStringList &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    // The selected line, -1 for none.
    int selected() const { return m_selected; }
    void select(int line);

    static bool isNotice(const QString &name);

    // ">>": inserts `name` right below the selected line (first with no line
    // selected) and selects it. Refused (false) when the list already has
    // the name (exact comparison) or when it is a notice category and the
    // list has lines.
    bool copy(const QString &name);
    // "<<": takes the selected line out and selects the first line left.
    bool removeSelected();
    // Takes out the line that equals `name` (exact comparison), when there
    // is one; the selection stays on its line, or the first line.
    bool removeLine(const QString &name);
    // The move arrows: the selected line one place up or down; it stays
    // selected.
    bool moveUp();
    bool moveDown();

    // Whether ">>" may add after `chosen` was picked from the defined list:
    // not when the list has lines and `chosen` is a notice category, nor
    // when the first line is one.
    bool copyAllowedAfterChoosing(const QString &chosen) const;

private:
    QStringList m_lines;
    int m_selected = -1;
};
