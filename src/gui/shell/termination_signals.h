#pragma once
// SIGTERM and SIGINT end the workstation cleanly: the handler only writes to a pipe, and the
// event loop turns that into terminationRequested(), where the program rolls back, closes its
// database and quits.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Installs the handlers; call again after a library that sets its own has been loaded (the
    // embedded database engine takes both signals when it attaches a database).
    void install();
    // A signal arrived (also before the event loop ran).
    bool received() const { return received_; }

signals:
    void terminationRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* notifier_ = nullptr;
    bool received_ = false;
};
