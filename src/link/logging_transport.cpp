#include "logging_transport.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>

LoggingTransport::LoggingTransport(std::unique_ptr<LinkTransport> inner, const QString& logPath, qint64 maxBytes,
                                   int oldLogs)
    : inner_(std::move(inner)), file_(logPath), maxBytes_(maxBytes), oldLogs_(oldLogs)
{
    QDir().mkpath(QFileInfo(logPath).absolutePath());
    file_.open(QIODevice::Append | QIODevice::Text); // a log that cannot be opened just stays empty
    size_ = file_.isOpen() ? file_.size() : 0;
    inner_->setListener(this);
}

QString LoggingTransport::LogPathIn(const QString& dir)
{
    return QDir(dir).filePath("kemlink-" + QDateTime::currentDateTime().toString("yyMMdd-hhmmss") + ".log");
}

void LoggingTransport::CleanOldLogs(const QString& dir, int periodDays, const QDateTime& now)
{
    if (dir.isEmpty())
        return;
    const int keepDays = std::max(periodDays, 1);
    const QFileInfoList logs = QDir(dir).entryInfoList({"kemlink-*.log", "kemlink-*.log.*"}, QDir::Files);
    for (const QFileInfo& f : logs)
        if (f.lastModified().secsTo(now) / 86400 >= keepDays)
            QFile::remove(f.filePath());
}

void LoggingTransport::setListener(TransportListener* listener)
{
    listener_ = listener;
}

bool LoggingTransport::open(const QString& systemName, int baud)
{
    const bool ok = inner_->open(systemName, baud);
    line('*', QString("open %1 %2 baud: %3").arg(systemName).arg(baud).arg(ok ? "ok" : inner_->errorText()));
    return ok;
}

void LoggingTransport::close()
{
    inner_->close();
    line('*', "close");
}

void LoggingTransport::clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm)
{
    line('>', QString::fromLatin1(bytes.toHex(' ').toUpper()));
    inner_->clearAndWrite(bytes, arm);
}

void LoggingTransport::received(const uint8_t* data, size_t n)
{
    line('<', QString::fromLatin1(
                  QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(n)).toHex(' ').toUpper()));
    if (listener_)
        listener_->received(data, n);
}

void LoggingTransport::portLost()
{
    line('*', "port lost: " + inner_->errorText());
    if (listener_)
        listener_->portLost();
}

void LoggingTransport::line(char direction, const QString& text)
{
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz");
    std::lock_guard lock(fileLock_);
    if (!file_.isOpen())
        return;
    const QByteArray bytes = (stamp + ' ' + QChar(direction) + ' ' + text + '\n').toUtf8();
    if (size_ > 0 && size_ + bytes.size() > maxBytes_)
        rotate();
    const qint64 written = file_.write(bytes);
    if (written > 0)
        size_ += written;
    file_.flush();
}

void LoggingTransport::rotate()
{
    const QString path = file_.fileName();
    file_.close();
    const auto old = [&](int n) { return path + '.' + QString::number(n); };
    QFile::remove(old(oldLogs_));
    for (int n = oldLogs_ - 1; n >= 1; --n)
        QFile::rename(old(n), old(n + 1));
    if (oldLogs_ > 0) {
        QFile::rename(path, old(1));
    } else {
        QFile::remove(path);
    }
    file_.open(QIODevice::Append | QIODevice::Text); // a log that cannot be opened stays empty
    size_ = file_.isOpen() ? file_.size() : 0;       // not 0 when the old log could not be moved
}
