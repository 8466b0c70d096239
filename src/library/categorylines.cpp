#include "library/categorylines.h"

CategoryLines::CategoryLines(const QStringList &lines) : m_lines(lines)
{
    m_selected = m_lines.isEmpty() ? -1 : 0;
}

void CategoryLines::select(int line)
{
    m_selected = line >= 0 && line < count() ? line : -1;
}

bool CategoryLines::isNotice(const QString &name)
{
    return name.toLower() == QLatin1String("notice");
}

bool CategoryLines::copy(const QString &name)
{
    if (!m_lines.isEmpty() && isNotice(name))
        return false;
    if (m_lines.contains(name, Qt::CaseSensitive))
        return false;
    const int at = m_selected < 0 ? 0 : m_selected + 1;
    m_lines.insert(at, name);
    m_selected = at;
    return true;
}

bool CategoryLines::removeSelected()
{
    if (m_selected < 0)
        return false;
    m_lines.removeAt(m_selected);
    m_selected = m_lines.isEmpty() ? -1 : 0;
    return true;
}

bool CategoryLines::removeLine(const QString &name)
{
    const int at = int(m_lines.indexOf(name));
    if (at < 0)
        return false;
    m_lines.removeAt(at);
    if (m_selected == at)
        m_selected = m_lines.isEmpty() ? -1 : 0;
    else if (m_selected > at)
        --m_selected;
    return true;
}

bool CategoryLines::moveUp()
{
    if (m_selected <= 0)
        return false;
    m_lines.swapItemsAt(m_selected, m_selected - 1);
    --m_selected;
    return true;
}

bool CategoryLines::moveDown()
{
    if (m_selected < 0 || m_selected >= count() - 1)
        return false;
    m_lines.swapItemsAt(m_selected, m_selected + 1);
    ++m_selected;
    return true;
}

bool CategoryLines::copyAllowedAfterChoosing(const QString &chosen) const
{
    if (!m_lines.isEmpty() && isNotice(chosen))
        return false;
    return m_lines.isEmpty() || !isNotice(m_lines.first());
}
