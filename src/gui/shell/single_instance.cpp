#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <unistd.h>

namespace {

QString canonicalDir(const QString& dir)
{
    const QFileInfo fi(dir);
    const QString canonical = fi.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
}

// Lock and socket live in the user's runtime directory (else the temporary one, with the user's
// number in the name), named after the working directory.
QString instanceName(const QString& workDir)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalDir(workDir).toUtf8(), QCryptographicHash::Sha1);
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString user = dir.isEmpty() ? QString("%1-").arg(getuid()) : QString();
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + "/kemsys-" + user + QString::fromLatin1(hash.toHex().left(16));
}

constexpr int kNotifyTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString& workDir, QObject* parent) : QObject(parent), name_(instanceName(workDir))
{
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance()
{
    server_.close();
}

bool SingleInstance::claim()
{
    lock_ = std::make_unique<QLockFile>(name_ + ".lock");
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (lock_->tryLock(0)) {
        QLocalServer::removeServer(name_ + ".sock"); // left by a copy that was killed
        server_.listen(name_ + ".sock");
        return true;
    }
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(name_ + ".sock");
    if (socket.waitForConnected(kNotifyTimeoutMs)) {
        socket.write("activate\n");
        socket.waitForBytesWritten(kNotifyTimeoutMs);
        socket.disconnectFromServer();
    }
    return false;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        emit activationRequested();
    }
}
