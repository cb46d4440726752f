// The link log: rotated past its size limit, and old logs removed at start-up.
#include "aged_file.h"
#include "logging_transport.h"
#include "temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A port that takes every write and answers nothing.
class NullTransport : public LinkTransport {
public:
    void setListener(TransportListener*) override {}
    bool open(const QString&, int) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    void clearAndWrite(const QByteArray&, const std::function<void()>&) override {}
    void clear() override {}
    QString errorText() const override { return {}; }
};

QStringList Lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(LinkLog, RotatesPastItsLimitKeepingAFewGenerations)
{
    TestDir dir;
    const QString path = dir.file("kemlink-261212-101010.log");
    constexpr qint64 kLimit = 1000;
    {
        LoggingTransport log(std::make_unique<NullTransport>(), path, kLimit, 3);
        for (int i = 0; i < 200; ++i)
            log.clearAndWrite(QByteArray(1, char(i)), {}); // about 40 bytes a line
    }
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"kemlink-261212-101010.log", "kemlink-261212-101010.log.1",
                                  "kemlink-261212-101010.log.2", "kemlink-261212-101010.log.3"}));
    for (const QString& f : files)
        EXPECT_LT(QFileInfo(dir.file(f)).size(), kLimit) << f.toStdString();
    // The newest bytes are in the current log, the ones before them in .1, and so on without a gap.
    QStringList all;
    for (const char* suffix : {".3", ".2", ".1", ""})
        all += Lines(path + suffix);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.last().endsWith("> C7")); // the 200th byte written
    for (int i = 1; i < all.size(); ++i) {
        const int a = all[i - 1].right(2).toInt(nullptr, 16), b = all[i].right(2).toInt(nullptr, 16);
        EXPECT_EQ(b, (a + 1) & 0xFF) << all[i].toStdString();
    }
}

TEST(LinkLog, OldLogsGoAtStartUpAndTodaysStays)
{
    TestDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0));
    const AgedFile files[] = {{"kemlink-261201-080000.log", 11},
                              {"kemlink-261201-080000.log.2", 11},
                              {"kemlink-261205-080000.log", 7},
                              {"kemlink-261206-080000.log", 6},
                              {"kemlink-261212-110000.log", 0},
                              {"old.kpr", 30},
                              {"kemlink.txt", 30}};
    auto create = [&] {
        for (const AgedFile& f : files)
            ASSERT_TRUE(WriteAgedFile(dir.file(f.name), now, f.ageDays));
    };
    create();
    LoggingTransport::CleanOldLogs(dir.path(), 7, now);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"kemlink-261206-080000.log", "kemlink-261212-110000.log", "kemlink.txt", "old.kpr"}));
    create();
    LoggingTransport::CleanOldLogs(dir.path(), 0, now); // every old log, but not today's
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"kemlink-261212-110000.log", "kemlink.txt", "old.kpr"}));
}
