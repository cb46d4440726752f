// The start-up clean-up of the data directory: data files that no order row names go (a save
// stopped between writing its file and storing its row, the files of earlier saves), and nothing
// else - never a file a row names, a file of another database, a file of someone else, a file just
// written, nor anything when the rows cannot be read.
#include "orders/data_file_cleanup.h"

#include "db_fixture.h"
#include "schema_upgrade.h"

#include "core/files/kdd_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QUuid kStored = QUuid::fromString(QStringLiteral("{0F3A1C52-9B1E-4C6D-8E2F-112233445566}"));
const QUuid kForeign = QUuid::fromString(QStringLiteral("{7D0E5B11-2222-4333-8444-555566667777}"));

class DataFileCleanupTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        UpgradeSchema(open(path));
        QDir().mkpath(dataPath);
    }

    // A data file of the order with that GUID, as a save writes it; its name.
    QString writeDataFile(const QUuid& guid, int ageSecs)
    {
        TOrderHeader h;
        h.SetCarNumber(QString::fromUtf8("А123ВС"));
        h.SetGuid(guid);
        QString path;
        EXPECT_TRUE(SaveDataFile(dataPath, h, TKDDData(5), nullptr, QDateTime(), QDateTime(), &path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(now.addSecs(-ageSecs), QFileDevice::FileModificationTime));
        return QFileInfo(path).fileName();
    }
    void storeRow(const QUuid& guid, const QString& fileName)
    {
        ASSERT_TRUE(data->RunOperation({"E", "E"}, [&] {
            return data->Exec("INSERT INTO T_Orders (GUID, OrderState, OrderFileName) VALUES (?, 3, ?)",
                              {guid.toString(QUuid::WithBraces).toUpper(), fileName});
        }));
    }
    QStringList files() const { return QDir(dataPath).entryList(QDir::Files, QDir::Name); }

    QString dataPath = dir.file("Data");
    const QDateTime now = QDateTime::currentDateTime();
    const int old = int(datafiles::kGraceSecs) + 60;
};

} // namespace

TEST_F(DataFileCleanupTest, RemovesOnlyOldFilesOfStoredOrdersThatNoRowNames)
{
    const QString named = writeDataFile(kStored, old);                          // the row names it
    const QString superseded = writeDataFile(kStored, old);                     // an earlier save of that order
    const QString stopped = writeDataFile(kStored, old + 600);                  // a save killed before its row
    const QString fresh = writeDataFile(kStored, 5);                            // a save under way elsewhere
    const QString foreign = writeDataFile(kForeign, old);                       // no order of this database
    const QString windowsRow = writeDataFile(kStored, old);                     // named by a row written on Windows
    ASSERT_TRUE(QFile::copy(dataPath + "/" + foreign, dataPath + "/mine.kdd")); // not a name of ours
    storeRow(kStored, named);
    storeRow(QUuid::createUuid(), "D:\\KEM\\Data\\" + windowsRow.toUpper());

    EXPECT_EQ(CleanOrphanDataFiles(*data, dataPath, now), 2);
    QStringList kept{named, fresh, foreign, windowsRow, "mine.kdd"};
    kept.sort();
    EXPECT_EQ(files(), kept);
    EXPECT_FALSE(kept.contains(superseded));
    EXPECT_FALSE(kept.contains(stopped));
}

TEST_F(DataFileCleanupTest, NothingGoesWhenTheRowsCannotBeRead)
{
    const QString orphan = writeDataFile(kStored, old);
    storeRow(kStored, "other.kdd");
    data->Close();
    EXPECT_EQ(CleanOrphanDataFiles(*data, dataPath, now), -1);
    EXPECT_EQ(files(), QStringList{orphan});
}
