#pragma once
// A temporary directory removed when the test ends; path() ends with a separator.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class TestDir {
public:
    TestDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path() + '/'; }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

// Writes bytes as the whole content of the file at path; false when it could not be written.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
