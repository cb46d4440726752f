#pragma once
// One running copy of the workstation per working directory: the embedded database file allows
// one program at a time, and a second copy would only meet a locked file. The first copy holds a
// lock and listens; a later copy on the same directory asks it to come forward and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // workDir: the configured working directory (compared by its canonical path).
    explicit SingleInstance(const QString& workDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the only one on the directory and now holds it; false when another
    // copy runs there (it has been asked to bring its window forward).
    bool claim();

signals:
    // Another copy was started on the same directory.
    void activationRequested();

private:
    void onConnection();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

// The text the second copy shows (warning, OK) before it ends.
inline constexpr const char* kAlreadyRunningMessage = "Программа уже запущена.";
