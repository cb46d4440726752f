#pragma once
// TData, the database module: the one connection, the one main transaction that every window
// shares, and the helper through which every operation runs its statements. All values are bound
// as parameters; a failed statement is shown as it was sent (the SQL monitor) before the
// operation's own message.
#include "db_row.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class Interaction;

// The pair of messages an operation owns: the first for a failed statement (after the rollback),
// the second for a failed commit or rollback. Full texts ("E1104: ...").
struct TOpCodes {
    QString statementFailed;
    QString endFailed;
};

class TData {
public:
    // user/password: the connection's login (SYSDBA / plumbline unless configured otherwise).
    TData(Interaction& ui, QString user = "SYSDBA", QString password = "plumbline");
    ~TData();
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    Interaction& ui() const { return ui_; }
    void setLogin(const QString& user, const QString& password);

    // Connection. location: a file path (embedded engine) or a server location "host:/path".
    bool Open(const QString& location);
    // Called after every attempt to attach a database, successful or not: the embedded engine
    // installs its own handlers of SIGTERM and SIGINT then, and the program puts its own back.
    static void SetAttachObserver(std::function<void()> observer);
    void Close();
    bool IsConnected() const;
    QString Location() const { return location_; }
    QString LastErrorText() const { return lastError_; }
    QSqlDatabase& Connection() { return db_; }

    // The main transaction. Reads see what other connections (workstations on a server) have
    // committed: a transaction that has only read so far is renewed before the next statement,
    // so a refresh never shows an old snapshot and a change never conflicts with a row another
    // workstation committed before it. A transaction that has written keeps its snapshot until
    // its commit or rollback.
    bool InTransaction() const { return inTransaction_; }
    bool StartTransaction(); // starts it when it is not active
    bool Commit();           // false when the commit failed (the transaction is then ended)
    bool Rollback();

    // Runs one statement in the main transaction (started when inactive) with its values bound
    // positionally ("?"). A failure shows the statement text and returns false; without a
    // connection nothing is sent and nothing is shown (the operation's own message follows).
    bool Exec(const QString& sql, const QVariantList& values = {});
    // As Exec, and how many rows an UPDATE or DELETE changed (a change meant for one row that
    // changed none is a failure of its own, which the caller reports).
    bool ExecCounted(const QString& sql, const QVariantList& values, int& changedRows);
    // As Exec, then collects the rows of a query (column names upper case), at most maxRows
    // when that is not negative.
    bool Select(const QString& sql, const QVariantList& values, std::vector<TDbRow>& rows, qsizetype maxRows = -1);
    // As Select, but hands each row to visit as the query delivers it (values by column position),
    // for long lists that keep only a few columns; visit returns false to stop early.
    bool SelectEach(const QString& sql, const QVariantList& values, const std::function<bool(const QSqlQuery&)>& visit);
    // The first row of a query; false when the statement failed, an empty row when none matched.
    // Also for INSERT ... RETURNING, whose single row the driver would repeat without end.
    bool SelectOne(const QString& sql, const QVariantList& values, std::optional<TDbRow>& row);

    // The pattern every changing operation follows: start the transaction when inactive, run the
    // body (false or an exception = failed), then commit; on failure roll back and show the first
    // message; a failed commit or rollback shows the second. True when everything succeeded.
    bool RunOperation(const TOpCodes& codes, const std::function<bool()>& body);

    // Names of the user tables (upper case), system tables excluded.
    bool UserTables(QStringList& names);

private:
    bool run(const QString& sql, const QVariantList& values, const std::function<bool(const QSqlQuery&)>& visit,
             int* changedRows);
    void reportStatement(const QString& sql, const QString& error);
    bool renewReadOnlyTransaction();
    void dropAfterFailedEnd();
    qlonglong currentAttachment();

    Interaction& ui_;
    QString connectionName_;
    QSqlDatabase db_;
    QString location_;
    QString lastError_;
    bool inTransaction_ = false;
    bool hasRead_ = false;       // the main transaction has run a query
    bool hasWritten_ = false;    // ... and a statement that may change data
    bool inOperation_ = false;   // RunOperation's statements share one snapshot
    qlonglong attachmentId_ = 0; // the engine's number of this connection
};
