#include "platform/datacontrol.h"

#include "platform/resumenext.h"
#include "platform/timingprobe.h"

#include "platform/boxtext.h"
#include "platform/msgbox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <utility>

#include <sqlite3.h>

using jet::Error;
using jet::ErrorNumber::DataControlDuplicate;
using jet::ErrorNumber::DuplicateKey;

namespace {
// How long replaced rows are kept: past the paint of the list that
// replaced them (a frame or two), well before the next key of an operator.
constexpr int kLetGoAfterMs = 100;
// How long the list a refresh replaced is kept for being asked again: an
// operator's look at another tab and back, a search and its Esc.
constexpr int kEarlierKeptMs = 20000;
} // namespace

// ---- record set hooks ---------------------------------------------------

class DataControl::Observer : public jet::RecordsetObserver
{
public:
    explicit Observer(DataControl *dc) : m_dc(dc) {}
    bool recordsetBeforeLeave(int action) override { return m_dc->beforeLeave(action); }
    void recordsetAfterMove() override { m_dc->afterMove(); }
    void recordsetRowChanged(int position) override { emit m_dc->rowChanged(position); }
    void recordsetRowsChanged() override
    {
        emit m_dc->rowsAboutToReset();
        emit m_dc->rowsReset();
    }

private:
    DataControl *m_dc;
};

static std::function<void(int, const QString &)> &presenter()
{
    // Through the program's message box, which tests answer and record.
    static std::function<void(int, const QString &)> p = [](int, const QString &description) {
        MsgBox(description, MsgButtons::OK, MsgIcon::Critical);
    };
    return p;
}

void DataControl::setErrorPresenter(std::function<void(int, const QString &)> p)
{
    presenter() = p ? std::move(p) : [](int, const QString &) {};
}

DataControl::DataControl(QObject *parent) : QObject(parent), m_observer(std::make_unique<Observer>(this))
{
    m_rs.setObserver(m_observer.get());
}

DataControl::~DataControl()
{
    m_rs.setObserver(nullptr);
    for (Binding *b : std::as_const(m_bindings))
        delete b;
}

// ---- database and record source -----------------------------------------

void DataControl::setDatabaseName(const QString &path)
{
    if (m_db && m_db->name() != QFileInfo(path).absoluteFilePath())
        m_db.reset();
    m_databaseName = path;
}

void DataControl::setDatabase(std::shared_ptr<jet::Database> db)
{
    m_db = std::move(db);
    m_databaseName = m_db ? m_db->name() : QString();
}

std::shared_ptr<jet::Database> DataControl::resolveDatabase()
{
    if (m_db && m_db->isOpen())
        return m_db;
    if (m_databaseName.isEmpty())
        throw jet::makeError(jet::ErrorNumber::ObjectClosed);
    auto &ws = jet::Workspace::defaultWorkspace();
    m_db = ws.findOpen(m_databaseName);
    if (!m_db)
        m_db = ws.openDatabase(m_databaseName, m_exclusive, m_readOnly);
    return m_db;
}

void DataControl::setRecordSource(const QString &sql, const jet::SqlParams &params)
{
    m_parts = jet::SqlParts::split(sql);
    m_params = params;
}

void DataControl::setOrder(const QString &orderClause)
{
    m_parts.order = orderClause.trimmed();
}

void DataControl::prepare(const QString &sql, const jet::SqlParams &params)
{
    dropPrepared();
    auto db = resolveDatabase();
    const QString source = jet::SqlParts::split(sql).join();
    // Not inside a transaction: a rollback takes back rows read in it, and
    // the version does not go back with them.
    if (source.isEmpty() || !db->handle() || sqlite3_get_autocommit(db->handle()) == 0)
        return;
    const qint64 version = dataVersion(*db);
    jet::Recordset rs = jet::Recordset::open(db, source, params, m_readOnly);
    // And the values of the first rows, which a list shows first (read a
    // page of rows at a time).
    if (rs.recordCount() > 0 && rs.fieldCount() > 0)
        rs.valueAt(0, 0);
    if (version < 0 || dataVersion(*db) != version || sqlite3_get_autocommit(db->handle()) == 0)
        return;
    m_prepared = std::move(rs);
    m_preparedSql = source;
    m_preparedParams = params;
    m_preparedDb = db;
    m_preparedVersion = version;
}

void DataControl::dropPrepared()
{
    m_prepared = jet::Recordset();
    m_preparedSql.clear();
    m_preparedParams = jet::SqlParams();
    m_preparedDb.reset();
    m_preparedVersion = -1;
}

// A timing mark of a refresh, with the control's name.
void DataControl::markRefresh(const char *step) const
{
    if (TimingProbe::enabled())
        TimingProbe::mark(QByteArray("refresh " + objectName().toUtf8() + ": " + step).constData());
}

void DataControl::refresh()
{
    // Rows read ahead serve this refresh or none.
    jet::Recordset prepared = std::move(m_prepared);
    const QString preparedSql = m_preparedSql;
    const jet::SqlParams preparedParams = m_preparedParams;
    const std::shared_ptr<jet::Database> preparedDb = m_preparedDb;
    const qint64 preparedVersion = m_preparedVersion;
    dropPrepared();
    markRefresh("begins");
    auto db = resolveDatabase();
    if (!beforeLeave(ActionClose))
        return;
    if (m_parts.head.isEmpty()) {
        emit rowsAboutToReset();
        m_rs.setObserver(nullptr);
        m_rs.close();
        m_rs.setObserver(m_observer.get());
        emit rowsReset();
        afterMove();
        return;
    }
    // Rows read from the same query on a database nothing has written to
    // since are the ones held: a new cursor on them does.
    const QString sql = recordSource();
    const qint64 version = dataVersion(*db);
    // Rows read from this query, with these values, on this database at
    // its version now.
    const auto sameRows = [&](const std::shared_ptr<jet::Database> &readOn, const QString &readSql,
                              const jet::SqlParams &readWith, qint64 readAt) {
        return readOn == db && readSql == sql && readWith.positional() == m_params.positional()
            && readWith.named() == m_params.named() && readAt >= 0 && version == readAt;
    };
    const bool unchanged = m_rs.isOpen() && sameRows(m_rs.database(), m_rs.sql(), m_rs.params(), m_readVersion);
    const bool outsideTransaction = sqlite3_get_autocommit(db->handle()) != 0;
    const bool readAhead = !unchanged && prepared.isOpen() && outsideTransaction
        && sameRows(preparedDb, preparedSql, preparedParams, preparedVersion);
    // The list this one replaced, when it is asked for again (a tab, a
    // search and back).
    const bool earlier = !unchanged && !readAhead && m_earlier.isOpen() && outsideTransaction
        && sameRows(m_earlier.database(), m_earlier.sql(), m_earlier.params(), m_earlierVersion);
    jet::Recordset rs = unchanged ? m_rs.clone()
        : readAhead               ? std::move(prepared)
        : earlier                 ? std::exchange(m_earlier, jet::Recordset())
                                  : jet::Recordset::open(db, sql, m_params, m_readOnly);
    markRefresh("rows read");
    // Rows read in a transaction may be taken back with it: they are not
    // kept for another refresh.
    const bool previousKept = !unchanged && m_rs.isOpen() && m_rs.database() == db && m_readOutside
        && m_readVersion >= 0 && version == m_readVersion && outsideTransaction
        && m_rs.editMode() == jet::Recordset::EditNone;
    m_readVersion = version;
    m_readOutside = outsideTransaction;
    emit rowsAboutToReset();
    markRefresh("told");
    m_rs.setObserver(nullptr);
    jet::Recordset previous = std::exchange(m_rs, std::move(rs));
    if (previousKept) {
        letGoLater(std::exchange(m_earlier, previous.clone()));
        m_earlierVersion = version;
        keepEarlierForAWhile();
    }
    letGoLater(std::move(previous));
    // Rows read ahead for another query go too.
    letGoLater(std::move(prepared));
    markRefresh("previous rows let go");
    m_rs.setObserver(m_observer.get());
    emit rowsReset();
    markRefresh("rows reset");
    afterMove();
    markRefresh("record change run");
}

void DataControl::letGoLater(jet::Recordset &&rows)
{
    if (!rows.isOpen())
        return;
    m_lettingGo.push_back(std::move(rows));
    if (m_letGoPending)
        return;
    m_letGoPending = true;
    // Once the window has painted what the refresh changed.
    QTimer::singleShot(kLetGoAfterMs, this, [this] {
        m_letGoPending = false;
        m_lettingGo.clear();
    });
}

void DataControl::keepEarlierForAWhile()
{
    if (!m_earlierTimer) {
        m_earlierTimer = new QTimer(this);
        m_earlierTimer->setSingleShot(true);
        connect(m_earlierTimer, &QTimer::timeout, this, [this] {
            letGoLater(std::exchange(m_earlier, jet::Recordset()));
            m_earlierVersion = -1;
        });
    }
    m_earlierTimer->start(kEarlierKeptMs);
}

qint64 DataControl::dataVersion(jet::Database &db)
{
    // Writes of this connection, and commits of any other one.
    sqlite3 *h = db.handle();
    if (!h)
        return -1;
    try {
        const QVariant others = db.scalar(QStringLiteral("PRAGMA data_version"));
        return (sqlite3_total_changes64(h) << 20) ^ others.toLongLong();
    } catch (const jet::Error &) {
        return -1;
    }
}

// ---- moving -------------------------------------------------------------

bool DataControl::beforeLeave(int action)
{
    const bool pendingNew = m_rs.editMode() == jet::Recordset::EditAdd;
    if (!m_rs.hasCurrent() && !pendingNew)
        return true;
    // Rows of a database that has been closed cannot be saved any more.
    auto db = m_rs.database();
    if (!db || !db->isOpen())
        return true;
    int act = action;
    bool save = anyDataChanged();
    emit validate(act, save);
    if (act == ActionCancel)
        return false;
    if (!save)
        return true;
    try {
        saveChanges(false);
    } catch (const Error &e) {
        int response = ErrorDisplay;
        emit error(e.number(), response);
        if (response != ErrorContinue)
            presenter()(e.number(), e.description());
        // A row that has left its table can never be stored: staying on it
        // would hold the list there for good. Its changes go with it.
        if (e.number() == jet::ErrorNumber::RecordDeleted) {
            if (m_rs.editMode() != jet::Recordset::EditNone)
                m_rs.cancelUpdate();
            for (Binding *b : std::as_const(m_bindings))
                if (b->control)
                    setDataChanged(b->control, false);
            return true;
        }
        return false;
    }
    return true;
}

void DataControl::afterMove()
{
    if (m_movesHeld > 0) {
        m_moveHeld = true;
        // What the controls show is not the current row's: none of it is
        // to be written into that row when the next move leaves it.
        for (Binding *b : std::as_const(m_bindings))
            if (b->control)
                setDataChanged(b->control, false);
        return;
    }
    markRefresh("filling");
    fillControls();
    markRefresh("filled");
    emit recordChange();
}

DataControl::HeldMoves::HeldMoves(DataControl &control)
    : m_control(&control)
{
    ++control.m_movesHeld;
}

DataControl::HeldMoves::~HeldMoves()
{
    if (!m_control || --m_control->m_movesHeld > 0 || !m_control->m_moveHeld)
        return;
    m_control->m_moveHeld = false;
    dbStep([&] { m_control->afterMove(); });
}

bool DataControl::close()
{
    if (!beforeLeave(ActionClose))
        return false;
    emit rowsAboutToReset();
    m_rs.setObserver(nullptr);
    m_rs.close();
    m_rs.setObserver(m_observer.get());
    emit rowsReset();
    return true;
}

// ---- bound controls -----------------------------------------------------

static bool isMultiLine(QWidget *w)
{
    return qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
}

DataControl::Binding *DataControl::findBinding(QWidget *control)
{
    for (Binding *b : std::as_const(m_bindings))
        if (b->control == control)
            return b;
    return nullptr;
}

const DataControl::Binding *DataControl::findBinding(QWidget *control) const
{
    for (const Binding *b : m_bindings)
        if (b->control == control)
            return b;
    return nullptr;
}

void DataControl::connectChange(Binding &b)
{
    Binding *bp = &b;
    auto mark = [bp] {
        if (!bp->filling)
            bp->changed = true;
    };
    QWidget *w = b.control;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        connect(e, &QLineEdit::textChanged, this, mark);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        connect(t, &QTextEdit::textChanged, this, mark);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        connect(p, &QPlainTextEdit::textChanged, this, mark);
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        connect(c, &QCheckBox::stateChanged, this, mark);
    connect(w, &QObject::destroyed, this, [this, bp] {
        m_bindings.removeOne(bp);
        delete bp;
    });
}

void DataControl::bind(QWidget *control, const QString &column)
{
    if (!control)
        return;
    if (Binding *b = findBinding(control)) {
        b->column = column;
        fillOne(*b);
        return;
    }
    auto *b = new Binding;
    b->control = control;
    b->column = column;
    m_bindings.append(b);
    connectChange(*b);
    fillOne(*b);
}

void DataControl::unbind(QWidget *control)
{
    Binding *b = findBinding(control);
    if (!b)
        return;
    disconnect(control, nullptr, this, nullptr);
    m_bindings.removeOne(b);
    delete b;
}

QString DataControl::boundColumn(QWidget *control) const
{
    const Binding *b = findBinding(control);
    return b ? b->column : QString();
}

bool DataControl::isCut(QWidget *control) const
{
    const Binding *b = findBinding(control);
    return b && b->cut;
}

bool DataControl::dataChanged(QWidget *control) const
{
    const Binding *b = findBinding(control);
    if (!b)
        return false;
    if (b->changed)
        return true;
    if (auto *l = qobject_cast<QLabel *>(b->control.data()))
        return l->text() != b->filledText;
    return false;
}

void DataControl::setDataChanged(QWidget *control, bool changed)
{
    if (Binding *b = findBinding(control)) {
        b->changed = changed;
        if (!changed)
            if (auto *l = qobject_cast<QLabel *>(b->control.data()))
                b->filledText = l->text();
    }
}

bool DataControl::anyDataChanged() const
{
    for (const Binding *b : m_bindings)
        if (b->control && dataChanged(b->control))
            return true;
    return false;
}

void DataControl::fillOne(Binding &b)
{
    QWidget *w = b.control;
    if (!w)
        return;
    QVariant value;
    bool yesNo = false;
    const int index = m_rs.fieldIndex(b.column);
    if (index >= 0 && (m_rs.hasCurrent() || m_rs.editMode() != jet::Recordset::EditNone)) {
        // One character more than is shown tells where the cut may fall.
        value = m_rs.value(index, kShownTextMax + 1, nullptr);
        yesNo = m_rs.isYesNoField(index);
    }
    QString text = jet::displayText(value, yesNo);
    b.cutAt = -1;
    if (text.size() > kShownTextMax) {
        // Not between the halves of a character or of a CR LF.
        qsizetype at = kShownTextMax;
        while (at > 0
               && (text.at(at - 1).isHighSurrogate()
                   || (text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n'))))
            --at;
        text.truncate(at);
        b.cutAt = at;
    }
    b.cut = b.cutAt >= 0;
    // While a row is shown its controls carry no change, also for
    // handlers of their change signals that run during the fill.
    b.changed = false;
    b.filling = true;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (isMultiLine(w)) {
        // A long text goes in as far as the box shows it, the rest when
        // the operator comes to it.
        BoxText::set(w, text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        c->setChecked(value.isValid() && !value.isNull() && value.toLongLong() != 0);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
        b.filledText = l->text();
    }
    b.filling = false;
    b.changed = false;
}

void DataControl::fillControls()
{
    const auto list = m_bindings;
    for (Binding *b : list)
        fillOne(*b);
}

void DataControl::updateControls()
{
    fillControls();
}

QVariant DataControl::controlValue(const Binding &b) const
{
    QWidget *w = b.control;
    QString text;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        text = e->text();
    else if (isMultiLine(w))
        text = BoxText::text(w);
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? -1 : 0;
    else if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    if (isMultiLine(w)) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    return text;
}

QList<DataControl::CutWrite> DataControl::writeControls()
{
    // Every value first, then the writes: the stored rest of a cut text is
    // read before any value of the row changes.
    QList<std::pair<const Binding *, QVariant>> values;
    QList<CutWrite> cutWrites;
    for (const Binding *b : std::as_const(m_bindings)) {
        if (!b->control || !dataChanged(b->control))
            continue;
        QVariant v = controlValue(*b);
        if (b->cut && !isMultiLine(b->control)) {
            // A one-line box may hold less than it was given (its length
            // limit), so what it holds cannot say where the stored rest
            // goes: like any value longer than its box, the changed box is
            // the value.
            cutWrites.append({b->column, v.toString(), true});
        } else if (b->cut) {
            // The box shows the start of the stored text: the edited start
            // and the stored rest are the text.
            const QString start = v.toString();
            cutWrites.append({b->column, start});
            v = start + m_rs.value(b->column).toString().mid(b->cutAt);
        }
        values.append({b, v});
    }
    for (const auto &[b, v] : std::as_const(values))
        m_rs.setValue(b->column, v);
    return cutWrites;
}

void DataControl::saveChanges(bool raiseDuplicateAs524)
{
    if (m_rs.editMode() == jet::Recordset::EditNone)
        m_rs.edit();
    QList<CutWrite> cutWrites;
    try {
        cutWrites = writeControls();
        m_rs.update();
    } catch (const Error &e) {
        if (raiseDuplicateAs524 && e.number() == DuplicateKey)
            throw Error(DataControlDuplicate, e.description());
        throw;
    }
    // The stored rest of a cut text now follows the start just written.
    // A box of the same column showing another start shows the stored
    // text again, as do the boxes of a cut value written whole.
    for (const CutWrite &w : std::as_const(cutWrites)) {
        const auto list = m_bindings;
        for (Binding *b : list) {
            if (!b->control || !b->cut || b->column.compare(w.column, Qt::CaseInsensitive) != 0)
                continue;
            if (!w.whole && controlValue(*b).toString() == w.start)
                b->cutAt = w.start.size();
            else
                fillOne(*b);
        }
    }
    for (Binding *b : std::as_const(m_bindings))
        if (b->control)
            setDataChanged(b->control, false);
}

void DataControl::updateRecord()
{
    if (!m_rs.isOpen())
        throw jet::makeError(jet::ErrorNumber::ObjectClosed);
    if (!m_rs.hasCurrent() && m_rs.editMode() == jet::Recordset::EditNone)
        throw jet::makeError(jet::ErrorNumber::NoCurrentRecord);
    saveChanges(true);
}

// ---- RecordsetModel -----------------------------------------------------

RecordsetModel::RecordsetModel(DataControl *source, QObject *parent) : QAbstractTableModel(parent), m_source(source)
{
    connect(source, &DataControl::rowsAboutToReset, this, [this] { beginResetModel(); });
    connect(source, &DataControl::rowsReset, this, [this] {
        remap();
        endResetModel();
    });
    connect(source, &DataControl::rowChanged, this, [this](int position) {
        if (position >= 0 && !m_fields.isEmpty())
            emit dataChanged(index(position, 0), index(position, int(m_fields.size()) - 1));
    });
    remap();
}

void RecordsetModel::setColumns(const QStringList &fields, const QStringList &captions)
{
    beginResetModel();
    m_fields = fields;
    m_captions = captions;
    while (m_captions.size() < m_fields.size())
        m_captions << m_fields.at(m_captions.size());
    remap();
    endResetModel();
}

void RecordsetModel::setCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::remap()
{
    m_fieldIndex.clear();
    for (const QString &f : std::as_const(m_fields))
        m_fieldIndex << (m_source ? m_source->recordset().fieldIndex(f) : -1);
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return m_source->recordset().recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!m_source || !index.isValid() || index.column() >= m_fieldIndex.size())
        return QVariant();
    const int field = m_fieldIndex.at(index.column());
    if (field < 0)
        return QVariant();
    const jet::Recordset &rs = m_source->recordset();
    if (role == Qt::DisplayRole)
        return jet::displayText(rs.valueAt(index.row(), field, DataControl::kShownTextMax), rs.isYesNoField(field));
    if (role == Qt::UserRole)
        return rs.valueAt(index.row(), field);
    return QVariant();
}

QVariant RecordsetModel::shownValue(int row, int column, qsizetype maxChars) const
{
    const int field = m_source && column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex.at(column) : -1;
    if (field < 0)
        return QVariant();
    return m_source->recordset().valueAt(row, field, maxChars);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
