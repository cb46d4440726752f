// Files written on a full disk: every writer fails instead of leaving a short file behind a
// "true", a replaced file stays as it was, and nothing half-written remains. The disk is a 64 KiB
// tmpfs of the test's own.
#include "core/files/car_file.h"
#include "core/files/kdd_file.h"
#include "core/files/protocol_file.h"
#include "core/files/whole_file.h"
#include "small_fs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TOrderHeader carHeader()
{
    TOrderHeader h;
    h.SetRecordType(2);
    h.SetCarNumber(QString::fromUtf8("А123ВС"));
    h.SetCarTank1Vol(400);
    h.Seal();
    return h;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The files of the test, without the filler that makes the disk full.
QStringList filesIn(const SmallFs& fs)
{
    QStringList names = QDir(fs.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(".filler");
    names.sort();
    return names;
}

const QDateTime kStart(QDate(2026, 3, 2), QTime(6, 0));

// Records that do not compress to nothing, so the archive needs its room.
TProtokolRecords noisyRecords(int n)
{
    TProtokolRecords records(static_cast<size_t>(n));
    uint32_t x = 12345;
    for (TProtokolRecord& r : records)
        for (uint8_t& byte : r.b)
            byte = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    return records;
}

} // namespace

// The symptom seen: a data file of 0, 4096 or 8192 bytes instead of 14,184 stored for success.
TEST(FullDisk, NewFilesFailWholeAndLeaveNothing)
{
    for (const qint64 room : {0, 4096, 8192}) {
        SCOPED_TRACE(room);
        SmallFs fs;
        SKIP_WITHOUT_SMALL_FS(fs);
        ASSERT_TRUE(fs.fill(room));
        QString path = "unchanged";
        EXPECT_FALSE(SaveDataFile(fs.path(), carHeader(), TKDDData(175), nullptr, kStart, kStart, &path));
        EXPECT_TRUE(path.isEmpty());
        EXPECT_FALSE(SaveProtocolFile(noisyRecords(1000), carHeader(), fs.path(), kpr::kOrder, &path));
        EXPECT_EQ(wholefile::CreateNew(fs.file("new.bin"), QByteArray(20000, 'x')), wholefile::CreateResult::Failed);
        EXPECT_EQ(filesIn(fs), QStringList());
    }
}

TEST(FullDisk, ReplacedFileStaysAsItWas)
{
    SmallFs fs;
    SKIP_WITHOUT_SMALL_FS(fs);
    const QString previous = fs.file("Fuel.txt"), car = fs.file("car.kcr");
    ASSERT_TRUE(wholefile::Replace(previous, "previous export\r\n"));
    ASSERT_TRUE(SaveCarFile(carHeader(), car));
    const QByteArray carBefore = contentOf(car);
    ASSERT_TRUE(fs.fill());

    QString reason;
    EXPECT_FALSE(wholefile::Replace(previous, QByteArray(5000, 'x'), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(contentOf(previous), QByteArray("previous export\r\n"));
    TOrderHeader other = carHeader();
    other.SetCarNumber("В777ОР");
    EXPECT_FALSE(SaveCarFile(other, car));
    EXPECT_EQ(contentOf(car), carBefore);
    EXPECT_EQ(filesIn(fs), QStringList({"Fuel.txt", "car.kcr"})); // no temporary file left
}

TEST(WholeFile, ReplaceKeepsPermissionsAndRefusesADirectory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(wholefile::Replace(path, "one"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(wholefile::Replace(path, "two"));
    EXPECT_EQ(contentOf(path), QByteArray("two"));
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    EXPECT_EQ(QFile::permissions(path) & 0x7077, kept); // owner, group and others; "user" repeats the owner
    EXPECT_FALSE(wholefile::Replace(dir.path(), "x"));
    EXPECT_EQ(wholefile::CreateNew(path, "three"), wholefile::CreateResult::Exists);
    EXPECT_EQ(contentOf(path), QByteArray("two"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}
