#include "data.h"

#include "core/interfaces/interaction.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <exception>

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QString("kemdb-%1").arg(counter.fetchAndAddRelaxed(1));
}

std::function<void()>& attachObserver()
{
    static std::function<void()> observer;
    return observer;
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t.trimmed();
}
} // namespace

TData::TData(Interaction& ui, QString user, QString password) : ui_(ui), connectionName_(nextConnectionName())
{
    db_ = QSqlDatabase::addDatabase("QIBASE", connectionName_);
    setLogin(user, password);
    // Texts travel as UTF-8; the server converts to and from a database's own character set.
    db_.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
}

TData::~TData()
{
    Close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void TData::setLogin(const QString& user, const QString& password)
{
    db_.setUserName(user);
    db_.setPassword(password);
}

void TData::SetAttachObserver(std::function<void()> observer)
{
    attachObserver() = std::move(observer);
}

bool TData::Open(const QString& location)
{
    Close();
    location_ = location;
    db_.setDatabaseName(location);
    const bool opened = db_.open() && db_.isOpen();
    if (attachObserver())
        attachObserver()();
    if (!opened) {
        lastError_ = errorText(db_.lastError());
        return false;
    }
    lastError_.clear();
    attachmentId_ = currentAttachment();
    return true;
}

void TData::Close()
{
    if (db_.isOpen()) {
        if (inTransaction_)
            db_.rollback();
        db_.close();
    }
    inTransaction_ = false;
}

bool TData::IsConnected() const
{
    return db_.isOpen();
}

bool TData::StartTransaction()
{
    if (inTransaction_)
        return true;
    if (!db_.isOpen() || !db_.transaction()) {
        lastError_ = db_.isOpen() ? errorText(db_.lastError()) : QString("database is not open");
        return false;
    }
    inTransaction_ = true;
    hasRead_ = hasWritten_ = false;
    return true;
}

// The engine starts the driver's transactions as snapshots (Qt's driver passes it no other
// parameters), so a transaction that has only read is ended and started again instead.
bool TData::renewReadOnlyTransaction()
{
    if (!inTransaction_ || !hasRead_ || hasWritten_ || inOperation_)
        return true;
    return Commit() && StartTransaction();
}

bool TData::Commit()
{
    if (!inTransaction_)
        return true;
    inTransaction_ = false;
    if (db_.commit())
        return true;
    lastError_ = errorText(db_.lastError());
    dropAfterFailedEnd();
    return false;
}

bool TData::Rollback()
{
    if (!inTransaction_)
        return true;
    inTransaction_ = false;
    if (db_.rollback())
        return true;
    lastError_ = errorText(db_.lastError());
    dropAfterFailedEnd();
    return false;
}

qlonglong TData::currentAttachment()
{
    QSqlQuery q(db_);
    if (q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next())
        return q.value(0).toLongLong();
    return 0;
}

// The driver forgets a transaction whose commit or rollback failed, although the engine keeps it
// with its changes and locks, and the engine refuses to detach a connection with an open
// transaction. So the connection is opened again and the old attachment is ended through the
// monitoring tables, which rolls its transaction back and frees its locks.
void TData::dropAfterFailedEnd()
{
    const QString keep = lastError_;
    const qlonglong old = attachmentId_;
    db_.close();
    db_.setDatabaseName(location_);
    if (db_.open()) {
        if (old > 0) {
            QSqlQuery q(db_);
            q.prepare("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?");
            q.addBindValue(old);
            q.exec();
        }
        attachmentId_ = currentAttachment();
    }
    lastError_ = keep;
}

void TData::reportStatement(const QString& sql, const QString& error)
{
    lastError_ = error;
    ui_.plain(sql + "\n\n" + error);
}

bool TData::Exec(const QString& sql, const QVariantList& values)
{
    std::vector<TDbRow> none;
    return Select(sql, values, none);
}

bool TData::ExecCounted(const QString& sql, const QVariantList& values, int& changedRows)
{
    changedRows = 0;
    return run(
        sql, values, [](const QSqlQuery&) { return false; }, &changedRows);
}

bool TData::Select(const QString& sql, const QVariantList& values, std::vector<TDbRow>& rows, qsizetype maxRows)
{
    rows.clear();
    QStringList names;
    if (maxRows == 0)
        return SelectEach(sql, values, [](const QSqlQuery&) { return false; });
    return SelectEach(sql, values, [&](const QSqlQuery& q) {
        const QSqlRecord rec = q.record();
        if (names.isEmpty())
            for (int i = 0; i < rec.count(); ++i)
                names << rec.fieldName(i).toUpper();
        QVariantMap m;
        for (int i = 0; i < names.size(); ++i)
            m.insert(names[i], q.value(i));
        rows.emplace_back(std::move(m));
        // Stop without asking for another row: the driver repeats the one row of a RETURNING.
        return maxRows < 0 || qsizetype(rows.size()) < maxRows;
    });
}

bool TData::SelectEach(const QString& sql, const QVariantList& values,
                       const std::function<bool(const QSqlQuery&)>& visit)
{
    return run(sql, values, visit, nullptr);
}

bool TData::run(const QString& sql, const QVariantList& values, const std::function<bool(const QSqlQuery&)>& visit,
                int* changedRows)
{
    if (!db_.isOpen()) {
        lastError_ = "database is not open";
        return false;
    }
    if (!renewReadOnlyTransaction() || !StartTransaction()) {
        reportStatement(sql, lastError_);
        return false;
    }
    static const QRegularExpression query("^\\s*(SELECT|WITH)\\b", QRegularExpression::CaseInsensitiveOption);
    (query.match(sql).hasMatch() ? hasRead_ : hasWritten_) = true;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        reportStatement(sql, errorText(q.lastError()));
        return false;
    }
    if (changedRows)
        *changedRows = q.numRowsAffected();
    if (!q.isSelect())
        return true;
    while (q.next())
        if (!visit(q))
            break;
    if (q.lastError().isValid()) {
        reportStatement(sql, errorText(q.lastError()));
        return false;
    }
    return true;
}

bool TData::SelectOne(const QString& sql, const QVariantList& values, std::optional<TDbRow>& row)
{
    std::vector<TDbRow> rows;
    row.reset();
    if (!Select(sql, values, rows, 1))
        return false;
    if (!rows.empty())
        row = std::move(rows.front());
    return true;
}

bool TData::RunOperation(const TOpCodes& codes, const std::function<bool()>& body)
{
    bool ok = false;
    try {
        ok = renewReadOnlyTransaction() && StartTransaction();
        inOperation_ = true;
        ok = ok && body();
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
        ok = false;
    }
    inOperation_ = false;
    if (!inTransaction_) {
        // Nothing to end (the transaction could not start): the statement part failed.
        if (!ok)
            ui_.error(codes.statementFailed);
        return ok;
    }
    if (ok) {
        if (Commit())
            return true;
        ui_.error(codes.endFailed);
        return false;
    }
    const bool rolledBack = Rollback();
    ui_.error(codes.statementFailed);
    if (!rolledBack)
        ui_.error(codes.endFailed);
    return false;
}

bool TData::UserTables(QStringList& names)
{
    names.clear();
    std::vector<TDbRow> rows;
    if (!Select("SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS "
                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL",
                {}, rows))
        return false;
    for (const TDbRow& r : rows)
        names << r.text("NAME").toUpper();
    return true;
}
