#include "pictures/picturesync.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/picturepath.h"
#include "pictures/viewregions.h"
#include "pictures/viewstable.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "settings/displaysettings.h"

#include <QDir>
#include <QFileInfo>
#include "platform/recordset.h"

#include <algorithm>

namespace {

// A region value that is Null; ends the pass like the engine's errors.
constexpr int InvalidUseOfNull = 94;
// The highest view number a region can have.
constexpr int kHighestView = 32767;

std::optional<double> number(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QVariant value(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QString withGraveAccents(QString name)
{
    return name.replace(QLatin1Char('\''), QLatin1Char('`'));
}

bool isPictureKey(const QString &key)
{
    const QString lower = key.toLower();
    for (const char *ext : {".bmp", ".jpg", ".gif", ".wmf", ".jpeg"}) {
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    }
    return false;
}

} // namespace

PictureSync::PictureSync(std::shared_ptr<jet::Database> db, const QString &programDir)
    : m_db(std::move(db)), m_programDir(programDir)
{
}

void PictureSync::setStage(float stage)
{
    appState().startupStage = stage;
}

void PictureSync::showProgress(int value)
{
    if (appState().formLoading && progress)
        progress(value);
}

PictureSync::Result PictureSync::run()
{
    m_result = Result();
    m_rows.clear();
    m_pictures = PicturePath::picturesFolder(m_programDir);
    try {
        setStage(34);
        showProgress(81);
        setStage(35);
        readHighestView();
        setStage(36);
        loadRows();
        setStage(37);
        checkDefaultRegion();
        setStage(38);
        syncPictureFolders();
        setStage(41);
        showProgress(84);
        setStage(45);
        showProgress(86);
        setStage(46);
        cleanUpViews();
        setStage(48);
        showProgress(88);
        fillViewRegions();
        showProgress(90);
        setStage(49);
    } catch (const jet::Error &failure) {
        m_result.ok = false;
        m_result.errorNumber = failure.number();
        m_result.error = failure.description();
    }
    return m_result;
}

void PictureSync::readHighestView()
{
    // A view number outside the 16-bit range names no region: such rows
    // are left out, and never size the set.
    const QVariant highest = m_db->scalar(
        QStringLiteral("Select max(View) from Views where View between ? and ?"), {0, kHighestView});
    allocateRegions(highest.isNull() ? 0 : highest.toInt());
}

void PictureSync::allocateRegions(int upperBound)
{
    m_upperBound = std::max(upperBound, 0);
    const qsizetype n = m_upperBound + 1;
    viewRegions().left = QVector<int>(n, 0);
    viewRegions().top = QVector<int>(n, 0);
    viewRegions().width = QVector<int>(n, 0);
    viewRegions().height = QVector<int>(n, 0);
    viewRegions().justify = QVector<short>(n, 0);
    viewRegions().fontColour = QVector<int>(n, 0);
}

void PictureSync::loadRows()
{
    const jet::Recordset rs = m_db->openRecordset(
        QStringLiteral("Select View, Picture, Height, Width, Top, \"Left\", Justify, Font "
                       "from Views order by View"),
        {}, jet::Database::Snapshot);
    for (int i = 0; i < rs.recordCount(); ++i) {
        Row row;
        const QVariant view = rs.valueAt(i, 0);
        if (!view.isNull()) {
            bool ok = false;
            const double v = view.toDouble(&ok);
            if (!ok || !(v >= 0 && v <= kHighestView) || v != double(qint64(v))) {
                ++m_result.badViews;
                continue;
            }
        }
        row.view = view.toInt();
        if (!rs.valueAt(i, 1).isNull())
            row.picture = rs.valueAt(i, 1).toString();
        row.height = number(rs.valueAt(i, 2));
        row.width = number(rs.valueAt(i, 3));
        row.top = number(rs.valueAt(i, 4));
        row.left = number(rs.valueAt(i, 5));
        row.justify = number(rs.valueAt(i, 6));
        row.font = number(rs.valueAt(i, 7));
        m_rows.append(row);
    }
}

void PictureSync::updateRow(const Row &row)
{
    m_db->execute(
        QStringLiteral("Update Views set Height = ?, Width = ?, Top = ?, \"Left\" = ? where View = ?"),
        {value(row.height), value(row.width), value(row.top), value(row.left), row.view});
}

void PictureSync::checkDefaultRegion()
{
    if (m_rows.isEmpty() || m_rows.first().view != 1)
        return;
    Row &row = m_rows.first();
    // A Null value takes part in no comparison.
    const auto above = [](const std::optional<double> &v, double limit) { return v && *v > limit; };
    const auto below = [](const std::optional<double> &v, double limit) { return v && *v < limit; };
    const bool badLeft = below(row.left, DefaultLeft) || above(row.left, 80);
    const bool badTop = below(row.top, DefaultTop) || above(row.top, 80);
    if (!above(row.height, DefaultHeight) && !above(row.width, DefaultWidth) && !badLeft && !badTop)
        return;
    if (above(row.height, DefaultHeight))
        row.height = DefaultHeight;
    if (above(row.width, DefaultWidth))
        row.width = DefaultWidth;
    if (badLeft)
        row.left = DefaultLeft;
    if (badTop)
        row.top = DefaultTop;
    updateRow(row);
}

void PictureSync::clampRow(Row &row)
{
    const bool tall = row.height && *row.height > DefaultHeight;
    const bool wide = row.width && *row.width > DefaultWidth;
    const bool high = row.top && *row.top < DefaultTop;
    const bool left = row.left && *row.left < DefaultLeft;
    if (!tall && !wide && !high && !left)
        return;
    if (tall)
        row.height = DefaultHeight;
    if (wide)
        row.width = DefaultWidth;
    if (left)
        row.left = DefaultLeft;
    if (high)
        row.top = DefaultTop;
    updateRow(row);
}

namespace {

// The key `key` after `oldKey` became `newKey`: a folder's keys (`oldKey`
// ending in a backslash) by their start, a file's whole; letter case does
// not count, as keys are compared.
std::optional<QString> renamedKey(const QString &key, const QString &oldKey, const QString &newKey)
{
    if (oldKey.endsWith(QLatin1Char('\\'))) {
        if (key.startsWith(oldKey, Qt::CaseInsensitive))
            return newKey + key.mid(oldKey.size());
        return std::nullopt;
    }
    if (key.compare(oldKey, Qt::CaseInsensitive) == 0)
        return newKey;
    return std::nullopt;
}

} // namespace

int PictureSync::rewriteKeys(const QString &oldKey, const QString &newKey)
{
    int rows = 0;
    const std::pair<QString, QString> columns[] = {{QStringLiteral("Views"), QStringLiteral("Picture")},
                                                   {QStringLiteral("Chorus"), QStringLiteral("picturefile")}};
    for (const auto &[table, column] : columns) {
        const jet::Recordset rs = m_db->openRecordset(QStringLiteral("Select distinct %1 from %2 where %1 <> ''")
                                                          .arg(column, table),
                                                      {}, jet::Database::Snapshot);
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString key = rs.valueAt(i, 0).toString();
            if (const auto renamed = renamedKey(key, oldKey, newKey))
                rows += m_db->execute(QStringLiteral("Update %1 set %2 = ? where %2 = ?").arg(table, column),
                                      {*renamed, key});
        }
    }
    return rows;
}

bool PictureSync::renameEntry(const QString &dir, const QString &name, const QString &newName, const QString &oldKey,
                              const QString &newKey)
{
    if (!PicturePath::findEntry(dir, newName, false).isEmpty()
        || !PicturePath::findEntry(dir, newName, true).isEmpty()
        || QFileInfo::exists(QDir(dir).filePath(newName)))
        return false;
    int rows = 0;
    try {
        // The keys and the name change together: a refusal of either
        // leaves both as they were.
        jet::Transaction t(*m_db);
        rows = rewriteKeys(oldKey, newKey);
        if (!QDir(dir).rename(name, newName))
            return false;
        try {
            t.commit();
        } catch (const jet::Error &) {
            QDir(dir).rename(newName, name);
            return false;
        }
    } catch (const jet::Error &) {
        return false;
    }
    for (Row &row : m_rows) {
        if (row.picture)
            if (const auto renamed = renamedKey(*row.picture, oldKey, newKey))
                row.picture = *renamed;
    }
    const QString folder = oldKey.endsWith(QLatin1Char('\\')) ? QString() : oldKey.section(QLatin1Char('\\'), 0, 0)
                                                                          + QLatin1Char('\\');
    m_result.renamed.append(folder + name + QStringLiteral(" -> ") + folder + newName);
    if (rows > 0)
        m_result.keysRewritten = true;
    return true;
}

void PictureSync::syncPictureFolders()
{
    QStringList folders;
    const QStringList found =
        QDir(m_pictures).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (QString folder : found) {
        if (folder.contains(QLatin1Char('\''))) {
            const QString renamed = withGraveAccents(folder);
            if (!renameEntry(m_pictures, folder, renamed, folder + QLatin1Char('\\'), renamed + QLatin1Char('\\')))
                continue; // the new name is taken: leave this folder out
            folder = renamed;
        }
        folders.append(folder);
        if (folders.size() == 32767)
            break;
    }
    setStage(40);
    for (const QString &folder : std::as_const(folders))
        scanFolder(folder);
}

void PictureSync::scanFolder(const QString &folder)
{
    const QString dir = QDir(m_pictures).filePath(folder);
    const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
    for (QString name : files) {
        if (name.contains(QLatin1Char('\''))) {
            const QString renamed = withGraveAccents(name);
            if (!renameEntry(dir, name, renamed, folder + QLatin1Char('\\') + name,
                             folder + QLatin1Char('\\') + renamed))
                continue;
            name = renamed;
        }
        QString key = folder + QLatin1Char('\\') + name;
        if (key.size() > LongestKey) {
            m_result.longName = true;
            m_result.longNameFolder = folder;
            continue;
        }
        if (!isPictureKey(key))
            continue;
        if (key.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)) {
            const QString renamed = name.left(name.size() - 2) + QLatin1Char('g');
            if (!renameEntry(dir, name, renamed, key, folder + QLatin1Char('\\') + renamed))
                continue;
            name = renamed;
            key = folder + QLatin1Char('\\') + name;
        }
        if (Row *row = findPicture(key))
            clampRow(*row);
        else
            addRow(key);
    }
}

PictureSync::Row *PictureSync::findPicture(const QString &key)
{
    for (Row &row : m_rows) {
        if (row.picture && row.picture->compare(key, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

bool PictureSync::hasView(int view) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [view](const Row &row) { return row.view == view; });
}

void PictureSync::addRow(const QString &key)
{
    setStage(42);
    int view = 1;
    while (hasView(view))
        ++view;
    Row row;
    row.view = view;
    row.height = DefaultHeight;
    row.width = DefaultWidth;
    row.left = DefaultLeft;
    row.top = DefaultTop;
    row.justify = DefaultJustify;
    setStage(43);
    row.picture = key;
    row.font = displaySettings().defForeColour;

    m_db->execute(QStringLiteral("Insert into Views (View, Picture, Height, Width, Top, \"Left\", "
                                 "Justify, Font) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {row.view, key, DefaultHeight, DefaultWidth, DefaultTop, DefaultLeft,
                   DefaultJustify, displaySettings().defForeColour});
    m_rows.append(row);

    if (view > m_upperBound)
        allocateRegions(view);
    setStage(44);
}

void PictureSync::cleanUpViews()
{
    for (qsizetype i = 0; i < m_rows.size();) {
        const Row row = m_rows.at(i);
        if (!row.picture || !PicturePath::resolve(m_programDir, *row.picture).isEmpty()) {
            ++i;
            continue;
        }
        // The picture is gone: its entries fall back to View 1 without one.
        const int reset = m_db->execute(
            QStringLiteral("Update Chorus set View = 1, picturefile = '' where View = ?"), {row.view});
        if (reset > 0)
            setStage(47);

        if (row.view == 1) {
            ++i;
            continue;
        }
        m_db->execute(QStringLiteral("Delete from Views where View = ?"), {row.view});
        m_rows.removeAt(i);
        // Start again from the first row.
        i = 0;
        setStage(46);
    }
}

void PictureSync::fillViewRegions()
{
    for (const Row &row : std::as_const(m_rows)) {
        const int v = row.view;
        if (!row.height || !row.width || !row.top || !row.left || !row.justify)
            throw jet::Error(InvalidUseOfNull,
                             QStringLiteral("Invalid use of Null (view ") + QString::number(v) + ')');
        if (v < 0 || v > m_upperBound)
            continue;
        viewRegions().width[v] = ViewsTable::RegionTwips(*row.width, screenGeometry().screenW);
        viewRegions().height[v] = ViewsTable::RegionTwips(*row.height, screenGeometry().screenH);
        viewRegions().left[v] = ViewsTable::RegionTwips(*row.left, screenGeometry().screenW);
        viewRegions().top[v] = ViewsTable::RegionTwips(*row.top, screenGeometry().screenH);
        viewRegions().justify[v] = short(*row.justify);
        viewRegions().fontColour[v] = int(row.font.value_or(0));
    }
}

QString LongNameWarningText(const QString &folder)
{
    return QStringLiteral("Some file(s) in the 'Pictures\\") + folder
         + QStringLiteral("' folder have a name with too many characters,\r\n(")
         + QString::number(39 - folder.size())
         + QStringLiteral(" chars. max (including extension) for '") + folder
         + QStringLiteral("' folder), and have not been loaded.");
}

void ShowLongNameWarning(const PictureSync::Result &result)
{
    if (result.longName)
        MsgBox(LongNameWarningText(result.longNameFolder), MsgButtons::OK, MsgIcon::Exclamation);
}

QString BadViewWarningText(int rows)
{
    return QString::number(rows)
         + QStringLiteral(" picture view(s) in the 'Views' table have a view number outside 0 to 32767,\r\n"
                          "and have not been loaded.");
}

void ShowBadViewWarning(const PictureSync::Result &result)
{
    if (result.badViews > 0)
        MsgBox(BadViewWarningText(result.badViews), MsgButtons::OK, MsgIcon::Exclamation);
}

QString RenamedNoticeText(const QStringList &renamed)
{
    if (renamed.isEmpty())
        return QString();
    return QStringLiteral("Picture names cannot hold an apostrophe ('), and pictures end in \".jpg\" rather than "
                          "\".jpeg\".\r\nThese names in the 'Pictures' folder were changed; the entries and text "
                          "regions that used them keep their pictures:\r\n")
         + renamed.join(QStringLiteral("\r\n"));
}

void ShowRenamedNotice(const PictureSync::Result &result)
{
    if (!result.renamed.isEmpty())
        MsgBox(RenamedNoticeText(result.renamed), MsgButtons::OK, MsgIcon::Information);
}
