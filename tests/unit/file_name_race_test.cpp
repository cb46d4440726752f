// Two writers saving data files of one car into one directory at the same moment (two
// workstations on one server, or the command line beside the window): every save gets a file of
// its own, and every file holds the samples of the save that named it.
#include "core/files/kdd_file.h"
#include "temp_dir.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(DataFileNames, WritersAtOnceNeverShareAFile)
{
    TestDir dir;
    TOrderHeader header;
    header.SetCarNumber(QString::fromUtf8("А123ВС"));
    constexpr int kWriters = 4, kSaves = 20;
    const QDateTime start(QDate(2026, 3, 2), QTime(6, 0));
    std::vector<std::vector<QString>> paths(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kSaves; ++i) {
                TKDDData samples(400);
                samples[0].Path = uint32_t(w * 1000 + i); // which save wrote the file
                QString path;
                if (SaveDataFile(dir.path(), header, samples, nullptr, start, start, &path))
                    paths[size_t(w)].push_back(path);
            }
        });
    for (std::thread& t : writers)
        t.join();

    QSet<QString> distinct;
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_EQ(paths[size_t(w)].size(), size_t(kSaves)) << "writer " << w;
        for (int i = 0; i < kSaves; ++i) {
            const QString& path = paths[size_t(w)][size_t(i)];
            distinct.insert(path);
            const TKDDFile file(path);
            ASSERT_TRUE(file.Loaded()) << path.toStdString();
            EXPECT_EQ(file.Sample(0).Path, uint32_t(w * 1000 + i)) << path.toStdString();
        }
    }
    EXPECT_EQ(distinct.size(), kWriters * kSaves);
}
