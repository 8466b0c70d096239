#pragma once
// DataControl: a window's link between a query of the entry database and
// the controls that show its current row.
//
//   datPrimaryRS->setDatabaseName(appState().databasePath);
//   datPrimaryRS->setRecordSource("Select C.*,C.Ref as Ref, P.Plannumber from Chorus C "
//                                 "left join Plan P on P.Ref=C.Ref order by C.TitleX");
//   datPrimaryRS->refresh();                       // first row current, recordChange()
//   datPrimaryRS->bind(txtTitle, "Title");
//   datPrimaryRS->recordset().findFirst("C.Ref=?", {lLastRef});
//
// The record source is kept as head, condition and order (SqlParts), so a
// heading sort can replace the order alone: setOrder("Order by Title Desc").
// Values for its parameters are given with setRecordSource() and stay with
// it until the next setRecordSource().
//
// Moving the record set (through recordset() or a refresh) works as the
// window expects:
//  - validate(action, save) is emitted before the current row is left or
//    the set is re-read, when there is a current or new row. save comes in
//    true when a bound control was changed since the row was shown; a
//    handler may set it false (drop the changes) or set action to 0 (stay).
//  - when save is still true, the changed controls are written into the
//    row and it is stored (Edit/Update, or the pending AddNew). When that
//    fails, error(number, response) is emitted, the message is shown unless
//    the handler set response to 0, and the row stays current and edited;
//    only a row deleted from its table meanwhile (3167) is left with its
//    changes dropped, since it can never be stored.
//  - after the move the bound controls are refilled (changed flags clear)
//    and recordChange() is emitted; also after addNew() and after a refresh
//    that found no rows.
//
// Bound controls: QLineEdit, QTextEdit, QPlainTextEdit and QLabel show the
// column's text form (Yes/No columns as "True"/"False"); QCheckBox is
// ticked for a True (-1) value and writes -1/0. Multi-line editors show
// line breaks as "\n" and write them back as CR LF, as the database keeps
// them. A label has no change signal: its changed flag is also set when its
// text differs from what was filled in.
//
// A value longer than kShownTextMax characters (a field of megabytes from a
// database made elsewhere) is shown cut to that length, so that no box lays
// out megabytes, and a multi-line box lays out only what it shows (the
// rest of the shown text follows when the operator comes to it, see
// BoxText); such a control is marked cut (isCut()). The cut never reaches
// the database: a changed multi-line box is written as its text followed
// by the stored rest, a one-line box (which may hold less than it was
// given) is not written.
#include "platform/recordset.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

class DataControl : public QObject
{
    Q_OBJECT
public:
    // Actions passed to validate().
    enum Action {
        ActionCancel = 0,
        ActionMove = 1,
        ActionAddNew = 5,
        ActionUpdate = 6,
        ActionDelete = 7,
        ActionFind = 8,
        ActionBookmark = 9,
        ActionClose = 10,
    };
    // Responses of error(): show the message (default) or stay silent.
    enum ErrorResponse { ErrorContinue = 0, ErrorDisplay = 1 };

    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    // Which database: by file name (found among the open databases of the
    // default workspace, else opened through it at the next refresh), or
    // directly.
    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }
    void setDatabase(std::shared_ptr<jet::Database> db);
    std::shared_ptr<jet::Database> database() const { return m_db; }
    // Used when the control opens the database itself.
    void setExclusive(bool on) { m_exclusive = on; }
    void setReadOnly(bool on) { m_readOnly = on; }

    // The query and its bound values.
    void setRecordSource(const QString &sql, const jet::SqlParams &params = {});
    QString recordSource() const { return m_parts.join(); }
    jet::SqlParams recordSourceParams() const { return m_params; }
    jet::SqlParts recordSourceParts() const { return m_parts; }
    QString recordSourceHead() const { return m_parts.head; }
    QString recordSourceCondition() const { return m_parts.condition; }
    QString recordSourceOrder() const { return m_parts.order; }
    // Replaces the ordering clause ("Order by Title Asc"); "" removes it.
    void setOrder(const QString &orderClause);

    // Re-runs the record source; the first row becomes current. On a failing
    // query the error is thrown and the rows read before stay. The same
    // query on a database unchanged since it was read keeps its rows.
    void refresh();

    // Reads the rows of the query `sql` with `params` ahead of a refresh
    // to it: the next refresh() whose record source and values are these,
    // on a database nothing has written to since the read, takes these
    // rows rather than reading them again. The next refresh lets them go
    // either way, and so does dropPrepared(). Errors of the read go on
    // (jet::Error), nothing kept then.
    void prepare(const QString &sql, const jet::SqlParams &params);
    void dropPrepared();
    bool hasPrepared() const { return m_prepared.isOpen(); }

    // The record set of the last refresh.
    jet::Recordset &recordset() { return m_rs; }
    const jet::Recordset &recordset() const { return m_rs; }

    // Bound controls.
    void bind(QWidget *control, const QString &column);
    void unbind(QWidget *control);
    QString boundColumn(QWidget *control) const;
    bool dataChanged(QWidget *control) const;
    static constexpr qsizetype kShownTextMax = 32767;
    bool isCut(QWidget *control) const;
    void setDataChanged(QWidget *control, bool changed);
    bool anyDataChanged() const;
    // Refills the bound controls from the current (or new) row; clears the
    // changed flags.
    void updateControls();
    // Writes the changed bound controls into the current (or new) row and
    // stores it, without validate(). A duplicate Title and Author is thrown
    // as 524 (ErrorNumber::DataControlDuplicate); other errors as they are.
    void updateRecord();

    // Runs validate() and the save of changed controls, then lets the record
    // set go (for a window that unloads). Returns false when refused.
    bool close();

    // While one lives, the record set's moves (a refresh's too) neither
    // fill the bound controls nor run recordChange(): the last one to go
    // runs them once, for the row the moves ended on (a database failure
    // of that record change is dropped, as a handler's step drops it).
    // Each move still runs validate() on the row it leaves; what the
    // controls still show of an earlier row counts as no change of the
    // row passed on the way.
    class HeldMoves
    {
    public:
        explicit HeldMoves(DataControl &control);
        ~HeldMoves();
        HeldMoves(const HeldMoves &) = delete;
        HeldMoves &operator=(const HeldMoves &) = delete;

    private:
        QPointer<DataControl> m_control;
    };

    // Replaces the message shown for an error() left at ErrorDisplay
    // (tests; the default is a message box).
    static void setErrorPresenter(std::function<void(int number, const QString &description)> presenter);

signals:
    void recordChange();
    void validate(int &action, bool &save);
    void error(int number, int &response);
    // For list views: the rows were read again / a row's values changed /
    // rows were added or deleted.
    void rowsAboutToReset();
    void rowsReset();
    void rowChanged(int position);

private:
    class Observer;
    struct Binding {
        QPointer<QWidget> control;
        QString column;
        bool changed = false;
        QString filledText;   // labels: what the last fill put there
        bool filling = false;
        bool cut = false;     // shows only the start of a longer value
        qsizetype cutAt = -1; // when cut: the characters of the stored value shown
    };
    // The start of a cut text just written, for the boxes of its column.
    struct CutWrite {
        QString column;
        QString start;
        bool whole = false;   // the box's text is the value written
    };
    bool beforeLeave(int action);
    void afterMove();
    void fillControls();
    void fillOne(Binding &b);
    QVariant controlValue(const Binding &b) const;
    QList<CutWrite> writeControls();
    void saveChanges(bool raiseDuplicateAs524);
    void connectChange(Binding &b);
    Binding *findBinding(QWidget *control);
    const Binding *findBinding(QWidget *control) const;
    std::shared_ptr<jet::Database> resolveDatabase();
    static qint64 dataVersion(jet::Database &db);
    void markRefresh(const char *step) const;

    QString m_databaseName;
    std::shared_ptr<jet::Database> m_db;
    bool m_exclusive = false;
    bool m_readOnly = false;
    jet::SqlParts m_parts;
    jet::SqlParams m_params;
    jet::Recordset m_rs;
    qint64 m_readVersion = -1;   // the database's version when m_rs was read
    bool m_readOutside = false;  // ... and read outside a transaction
    // Read ahead by prepare(): the rows, their query and values, the
    // database and its version when they were read.
    jet::Recordset m_prepared;
    QString m_preparedSql;
    jet::SqlParams m_preparedParams;
    std::shared_ptr<jet::Database> m_preparedDb;
    qint64 m_preparedVersion = -1;
    // Rows a refresh replaced, let go a moment later: freeing a long list
    // takes milliseconds, which the new list's paint comes before.
    std::vector<jet::Recordset> m_lettingGo;
    bool m_letGoPending = false;
    void letGoLater(jet::Recordset &&rows);
    // The list the last refresh replaced, a fresh cursor on its rows, and
    // the database's version then; let go after a while.
    jet::Recordset m_earlier;
    qint64 m_earlierVersion = -1;
    QTimer *m_earlierTimer = nullptr;
    void keepEarlierForAWhile();
    std::unique_ptr<Observer> m_observer;
    QList<Binding *> m_bindings;
    int m_movesHeld = 0;      // HeldMoves alive
    bool m_moveHeld = false;  // a move made while they live
};

// A table model over a data control's rows, one column per listed field,
// for a QTableView list. Display shows the text form; Qt::UserRole gives
// the stored value. It follows refreshes and changes of the rows.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(DataControl *source, QObject *parent = nullptr);

    // Fields shown, in column order, with their captions.
    void setColumns(const QStringList &fields, const QStringList &captions = {});
    QStringList columns() const { return m_fields; }
    void setCaption(int column, const QString &caption);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The value of a cell as far as it can be shown: a text cut to
    // maxChars characters (the display role cuts at kShownTextMax).
    QVariant shownValue(int row, int column, qsizetype maxChars) const;

private:
    void remap();
    QPointer<DataControl> m_source;
    QStringList m_fields;
    QStringList m_captions;
    QVector<int> m_fieldIndex;
};
