#pragma once
// TKemCommDM: owns the link and a worker thread. While idle the worker looks for a recorder (every
// 100 ms one scan step on the configured port, 230400 then 115200 baud) and, once one answers,
// keeps checking it; windows hand it device commands, one at a time. Recorder-found and
// recorder-lost notifications reach the main thread as queued calls, in the order they were posted.
#include "core/interfaces/progress_host.h"
#include "device_outcome.h"
#include "kem_proto_ll.h"
#include "manual_event.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TKemCommDM : public QObject {
    Q_OBJECT
public:
    using Procedure = std::function<void()>;
    static constexpr int kMaxPageBuffer = 16 * 1024 * 1024;

    // Without a link object the manager makes one on the machine's serial port. The manager lives
    // on the thread that creates it (the main thread), where the notifications arrive.
    explicit TKemCommDM(std::unique_ptr<TKemProtoLL> link = {}, QObject* parent = nullptr);
    ~TKemCommDM() override;

    // A configured port name: "COMn" (n = 0 or less scans ports 1 ... 8; above 8 means 8) or a
    // device path, which is the only port ever tried.
    void StartLink(const QString& configuredPort);
    void StartLink(int port);
    void StopLink();
    // A port chosen in the options: takes effect at once. A recorder on the old port counts as lost
    // (recorder-lost notification) and one scan step on the new port runs before this returns.
    // Without a running worker the port is only noted.
    void ChangePort(const QString& configuredPort);

    // Runs the procedure on the worker and returns the outcome it ended with.
    DeviceOutcome RunCommand(Procedure procedure);
    bool PostCommand(Procedure procedure);

    bool CheckLink();
    DeviceOutcome FetchDeviceState();
    DeviceOutcome WriteRegisterGroup(const TRecorderRegisters& table, bool groupA, bool groupB, bool groupC);
    DeviceOutcome SetRecorderClock(double time);
    DeviceOutcome SetRecorderMode(bool calibration, bool flag2);
    bool StartClearCarrier();
    bool StartRefreshAndClear();
    bool StartReadPages(int start, int count);
    bool StartWritePages(const uint8_t* data, int start, int count);
    void ReleasePageBuffer();
    void RequestAbort() { abort_ = true; }

    // How the last command ended; after a posted command, read it once Busy has gone.
    DeviceOutcome Outcome() const;

    bool Connected() const { return connected_.load(); }
    bool ConnectPending() const { return connectPending_.load(); }
    bool Running() const { return running_.load(); }
    bool Busy() const { return busy_.load(); }
    bool AbortRequested() const { return abort_.load(); }
    int Progress() const { return progress_.load(); }
    int Transferred() const { return transferred_.load(); }
    int ConfiguredPort() const { return configuredPort_.load(); }
    int ScanPort() const { return scanPort_.load(); }

    // The page buffer of the last transfer; read it only while no command runs.
    const std::vector<uint8_t>& PageBuffer() const { return pageBuffer_; }
    TRecorderStatus Status() const;
    TKemProtoRegStateEx StateEx() const;
    TRecorderRegisters Registers() const;

    // Handlers of the two notifications (run on the manager's thread).
    void SetOnConnect(std::function<void()> handler) { onConnect_ = std::move(handler); }
    void SetOnDisconnect(std::function<void()> handler) { onDisconnect_ = std::move(handler); }

    // What the progress window follows: Busy, Progress and the abort request.
    ProgressSource& progressSource() { return progressSource_; }
    TKemProtoLL& Link() { return *link_; }

protected:
    // What the worker does every 100 ms while no command comes.
    virtual void IdleTick();

private:
    enum Notification { RecorderFound = 1, RecorderLost = 2 };
    struct PortChoice {
        int number = 1;     // "COMn"
        QString devicePath; // or a device path, used as given
    };
    static PortChoice ParsePort(const QString& configuredPort);
    void UsePort(const PortChoice& choice);

    void StartWorker(const PortChoice& port);
    void WorkerMain();
    void ScanStep();
    void LinkLost();
    void Post(Notification n);
    void Deliver(Notification n);
    void SetOutcome(const DeviceOutcome& outcome);
    bool Fail(const QString& text);
    // A failed link operation: "no link" unless the text says more; an abort has its own text.
    void FailLink(LinkResult result, const QString& text = {}, const QString& abortText = {});
    // Waits until no command runs and takes the worker for the caller: done reset, lock held.
    std::unique_lock<std::mutex> ClaimWorker();
    bool HandOver(Procedure procedure);
    void WaitIdle();
    void FreePageBuffer();
    void ReadProcedure(int start, int count);
    void WriteProcedure(int start, int count);

    std::unique_ptr<TKemProtoLL> link_;
    std::thread worker_;
    std::mutex startStopLock_; // start and stop of the worker
    mutable std::mutex lock_;  // the manager lock: hand-over of a command, error, state copies
    ManualEvent commandEvent_;
    ManualEvent doneEvent_;
    Procedure command_;

    std::atomic<int> configuredPort_{0};
    QString devicePath_;
    std::atomic<int> scanPort_{0};
    DeviceOutcome outcome_; // guarded by lock_
    std::atomic<bool> connectPending_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> terminate_{false};
    std::atomic<bool> abort_{false};
    std::atomic<bool> busy_{false};
    std::atomic<int> progress_{0};
    std::atomic<int> transferred_{0};

    std::vector<uint8_t> pageBuffer_;
    TRecorderStatus status_;
    TKemProtoRegStateEx stateEx_;
    TRecorderRegisters registers_;

    std::function<void()> onConnect_;
    std::function<void()> onDisconnect_;
    FlagProgressSource progressSource_{busy_, progress_, abort_};
};
