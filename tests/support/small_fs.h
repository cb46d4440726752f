#pragma once
// A file system of its own, 64 KiB small, for tests of a full disk: a tmpfs mounted on a temporary
// directory and unmounted when the object ends. Mounting needs root; where it is not permitted the
// test is skipped (SKIP_WITHOUT_SMALL_FS).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallFs {
public:
    SmallFs() { mounted_ = dir_.isValid() && ::mount("tmpfs", name().constData(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallFs()
    {
        if (mounted_ && ::umount(name().constData()) != 0)
            ::umount2(name().constData(), MNT_DETACH); // never leave it mounted
    }
    SmallFs(const SmallFs&) = delete;
    SmallFs& operator=(const SmallFs&) = delete;

    bool mounted() const { return mounted_; }
    // The mount point, ending with a separator.
    QString path() const { return dir_.path() + '/'; }
    QString file(const QString& fileName) const { return path() + fileName; }

    // Fills the file system with a filler file until at most `room` bytes (whole pages) are left.
    bool fill(qint64 room = 0) const
    {
        const int fd = ::open(QFile::encodeName(file(".filler")).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'f');
        bool full = false;
        while (!full) {
            const ssize_t n = ::write(fd, page.constData(), size_t(page.size()));
            full = n < page.size();
        }
        ::close(fd);
        // Give back the room asked for: tmpfs counts whole pages.
        QFile filler(file(".filler"));
        return room == 0 || filler.resize(filler.size() - (room + 4095) / 4096 * 4096);
    }

private:
    QByteArray name() const { return QFile::encodeName(dir_.path()); }
    QTemporaryDir dir_;
    bool mounted_ = false;
};

#define SKIP_WITHOUT_SMALL_FS(fs)                                                                                      \
    if (!(fs).mounted())                                                                                               \
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)"
