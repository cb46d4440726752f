#pragma once
// A small file last modified a number of days (and a minute) before a given time, for tests of
// clean-ups by age.
#include <QDateTime>
#include <QFile>

inline bool WriteAgedFile(const QString& path, const QDateTime& now, int ageDays)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.flush())
        return false;
    return file.setFileTime(now.addSecs(-86400ll * ageDays - 60), QFileDevice::FileModificationTime);
}

// A file of a clean-up test: its name and how many days ago it was last written.
struct AgedFile {
    const char* name;
    int ageDays;
};
