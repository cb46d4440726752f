#pragma once
// Wraps a transport and writes every byte sent and received as hex, with direction and time, to a
// link log, so that a problem in the field can be diagnosed from the log afterwards. With a
// recorder attached the log grows by about 50 MB an hour, so it is rotated: past its size limit
// the log becomes LOG.1 (LOG.1 becomes LOG.2, ...) and a new one begins; the oldest goes.
//   2026-12-11 04:40:18.123 > FE 00 00 01
//   2026-12-11 04:40:18.125 < FE 03 20 00 04 00 2A
#include "link_transport.h"

#include <QDateTime>
#include <QFile>
#include <memory>
#include <mutex>

class LoggingTransport : public LinkTransport, private TransportListener {
public:
    static constexpr qint64 kMaxLogBytes = 8 * 1024 * 1024;
    static constexpr int kOldLogs = 3; // rotated logs kept beside the current one

    LoggingTransport(std::unique_ptr<LinkTransport> inner, const QString& logPath, qint64 maxBytes = kMaxLogBytes,
                     int oldLogs = kOldLogs);

    void setListener(TransportListener* listener) override;
    bool open(const QString& systemName, int baud) override;
    void close() override;
    bool isOpen() const override { return inner_->isOpen(); }
    void clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm) override;
    void clear() override { inner_->clear(); }
    QString errorText() const override { return inner_->errorText(); }
    void note(const QString& text) override { line('*', text); }
    bool pause(std::chrono::milliseconds ms, const std::function<bool()>& cancelled) override
    {
        return inner_->pause(ms, cancelled);
    }

    QString logPath() const { return file_.fileName(); }

    // The link log of this run in the protocol directory: kemlink-yyMMdd-hhmmss.log.
    static QString LogPathIn(const QString& dir);
    // Removes the link logs of directory (rotated ones too) last written periodDays or more whole
    // days before now; a log written today stays, as it may be this run's. Errors are ignored.
    static void CleanOldLogs(const QString& dir, int periodDays, const QDateTime& now = QDateTime::currentDateTime());

private:
    void received(const uint8_t* data, size_t n) override;
    void portLost() override;
    void line(char direction, const QString& text);
    void rotate();

    std::unique_ptr<LinkTransport> inner_;
    TransportListener* listener_ = nullptr;
    std::mutex fileLock_;
    QFile file_;
    qint64 maxBytes_;
    int oldLogs_;
    qint64 size_ = 0; // of the log as written, so that a line needs no look at the file's size
};
