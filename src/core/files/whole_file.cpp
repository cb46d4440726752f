#include "core/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {
namespace {

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void setError(QString* error, int code)
{
    if (error)
        *error = errnoText(code);
}

// Every byte written, flushed to the disk and closed; errno tells why not. The descriptor is
// closed either way.
bool writeAndClose(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = code;
            return false;
        }
        at += n;
        left -= n;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) { // EINVAL: a file that cannot be synced (a pipe)
        const int code = errno;
        ::close(fd);
        errno = code;
        return false;
    }
    return ::close(fd) == 0;
}

// The new directory entry survives a power loss only once the directory itself is on the disk.
void syncDirectory(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int createExclusive(const QByteArray& path)
{
    int fd;
    do
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A file written through a link is the link's target, as an editor would keep the link.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

} // namespace

bool Replace(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        setError(error, EISDIR);
        return false;
    }
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = targetName + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = createExclusive(temp);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setError(error, errno); // errno of the last attempt
        return false;
    }
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777); // the replaced file keeps its permissions
    if (!writeAndClose(fd, bytes) || ::rename(temp.constData(), targetName.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        setError(error, code);
        return false;
    }
    syncDirectory(target);
    return true;
}

CreateResult CreateNew(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = createExclusive(name);
    if (fd < 0) {
        const int code = errno;
        setError(error, code);
        return code == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    }
    if (!writeAndClose(fd, bytes)) {
        const int code = errno;
        ::unlink(name.constData());
        setError(error, code);
        return CreateResult::Failed;
    }
    syncDirectory(path);
    return CreateResult::Created;
}

} // namespace wholefile
