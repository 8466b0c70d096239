#include "common/listprobe.h"

#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "library/entrylistmodel.h"
#include "platform/datacontrol.h"

#include <QTabWidget>
#include <QTableView>
#include <QWindow>
#include <QTest>

namespace listprobe {

QStringList titles(const FrmChorus *w)
{
    const jet::Recordset &rs = w->datPrimaryRS->recordset();
    const int f = rs.fieldIndex(QStringLiteral("Title"));
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out << rs.valueAt(i, f).toString();
    return out;
}

QStringList stored(const QString &sql)
{
    jet::Recordset rs = gDb->openRecordset(sql);
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out << rs.valueAt(i, 0).toString();
    return out;
}

QString currentTitle(const FrmChorus *w)
{
    return w->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString();
}

bool gridTo(FrmChorus *w, const QString &title)
{
    const int row = titles(w).indexOf(title);
    if (row < 0)
        return false;
    w->entryListPanel()->grid()->setCurrentIndex(w->entryListPanel()->model()->index(row, 0));
    return currentTitle(w) == title;
}

bool clickRow(FrmChorus *w, const QString &title)
{
    const int row = titles(w).indexOf(title);
    if (row < 0)
        return false;
    const QModelIndex index = w->entryListPanel()->model()->index(row, 0);
    w->entryListPanel()->grid()->scrollTo(index);
    // Through the window, as the system delivers it: a disabled list gets
    // no click.
    QWidget *viewport = w->entryListPanel()->grid()->viewport();
    const QPoint at = viewport->mapTo(viewport->window(), w->entryListPanel()->grid()->visualRect(index).center());
    QTest::mouseClick(viewport->window()->windowHandle(), Qt::LeftButton, {}, at);
    return true;
}

void showList(FrmChorus *w, const QString &mode)
{
    if (mode == QLatin1String("All")) {
        w->entryListPanel()->cmdShowAll_Click();
    } else if (mode == QLatin1String("Favourites")) {
        w->entryListPanel()->cmdSongBook_Click();
    } else if (mode == QLatin1String("Attention")) {
        w->entryListPanel()->mnuAttention_Click();
    } else if (mode == QLatin1String("NotUsed")) {
        w->entryListPanel()->mnuNotSung_Click();
    } else {
        w->SSTab1->setCurrentIndex(mode.toInt());
        w->entryListPanel()->SelectedTab();
    }
}

} // namespace listprobe
