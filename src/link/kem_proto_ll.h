#pragma once
// TKemProtoLL: the low-level link to a recorder. It opens the port, frames and checksums commands,
// runs the receive state machine on the port's reading thread, matches replies to the command in
// flight, resends on time-out and offers one operation per recorder function. Every public
// operation holds the link lock for its whole run; inside, the receive lock comes before the
// status lock. Each returns why it ended (LinkResult) and writes the reason of a failure into the
// link log ("page 212: Nak").
#include "link_codes.h"
#include "link_receiver.h"
#include "link_status.h"
#include "link_transport.h"
#include "recorder_registers.h"
#include "recorder_status.h"
#include "reg_state_ex.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class TKemProtoLL : private TransportListener, private kemlink::StatusListener {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kClosedPort = 0xFF;
    // A page whose packets failed is read again this many times before the read fails.
    static constexpr int kPageRetries = 3;
    static constexpr int kPageTimeoutMs = 200;
    // A line that never stays quiet this long past the quiet it owes is broken: nothing is sent.
    static constexpr int kChatterLimitMs = 2000;
    // The erase command allows 10 s because erasing takes that long, not because an answer could
    // be on the line for so long: no quiet owed lasts longer than this.
    static constexpr int kMaxQuietMs = 1000;

    // Without a transport the link uses the machine's serial port.
    explicit TKemProtoLL(std::unique_ptr<LinkTransport> transport = {});
    ~TKemProtoLL() override;
    TKemProtoLL(const TKemProtoLL&) = delete;
    TKemProtoLL& operator=(const TKemProtoLL&) = delete;

    // Port n (above 8 taken as 8) at 230400 baud (high speed) or 115200 baud; with verify the
    // recorder must answer a ping and the register, flash type and clock reads.
    LinkResult Open(int port, bool highSpeed, bool verify);
    // A "COMn" name, or a device path opened as given.
    LinkResult Open(const QString& portName, bool highSpeed, bool verify);
    void Close();

    LinkResult Ping(bool readRegisters);
    LinkResult GetState(bool refresh, TRecorderStatus* status, TKemProtoRegStateEx* state,
                        TRecorderRegisters* registers);
    LinkResult SetClock(double time);
    LinkResult WriteRegisters(const TRecorderRegisters& table, bool groupA, bool groupB, bool groupC);
    LinkResult ClearCarrier(std::atomic<int>* progress);
    LinkResult SetCarrierMode(bool calibration, bool flag2);
    LinkResult ReadPage(int page, uint8_t* buffer);
    LinkResult WritePage(int page, const uint8_t* buffer);

    int CurrentPort() const { return currentPort_.load(); }
    QString CurrentPortName() const;
    bool LinkOk() const { return linkOk_.load(); }
    bool IsOpen() const { return transport_->isOpen(); }

    TRecorderStatus Status() const;
    TRecorderRegisters Registers() const;
    uint8_t FlashType() const;
    double DeviceTime() const;

    // How "COMn" becomes a system port; by default the n-th serial port of the machine.
    void SetPortResolver(std::function<QString(int)> resolver) { resolver_ = std::move(resolver); }

    // After acknowledging the clearing command the recorder erases for 10 x 300 ms more.
    static constexpr std::chrono::milliseconds kClearPause{300};
    static constexpr int kClearSteps = 10;

private:
    // TransportListener / StatusListener (reading thread, receive lock held for statusReceived).
    void received(const uint8_t* data, size_t n) override;
    void portLost() override;
    void statusReceived(const TRecorderStatus& status) override;

    // Runs a public operation under the link lock: an error raised inside becomes a protocol
    // failure, and a failure's reason goes to the link log after what ("page 212"), unless what is
    // empty.
    template <typename F> LinkResult Locked(const QString& what, F&& operation);
    LinkStatus Transact(uint8_t code, const uint8_t* payload, int len, int sends, int timeoutMs,
                        kemlink::Expect expect);
    // Ends the transaction and tells whether it met the command's success condition.
    LinkStatus EndWithKind(kemlink::ReplyKind kind);
    LinkStatus EndWithReply(uint8_t code, int dataLen, uint8_t* out);
    // A command the recorder acknowledges, and one it answers with dataLen bytes of reply code.
    LinkStatus Acked(uint8_t code, const uint8_t* payload, int len, int sends, int timeoutMs);
    LinkStatus Query(uint8_t code, const uint8_t* payload, int len, uint8_t reply, int dataLen, uint8_t* out);
    void ResetReceiver();

    LinkStatus OpenLocked(const QString& portName, int portNumber, bool highSpeed, bool verify);
    void CloseLocked();
    LinkStatus PingLocked(int sends, int timeoutMs);
    LinkStatus ReadAllRegisters();
    LinkStatus ReadFlashType();
    LinkStatus ReadClock();
    // The registers, the flash type and the clock, after a ping.
    LinkStatus RefreshRegisters();
    LinkStatus WriteRegister(int index, uint64_t value);
    LinkStatus ReadPageLocked(int page, uint8_t* buffer);
    // Damaged packets are the one failure of a page read that heals when the page is read again.
    struct PageAttempt {
        LinkStatus status;
        bool damaged;
    };
    PageAttempt ReadPageOnce(int page, uint8_t* buffer);
    // After a time-out the answer to a send that was given up may still be on its way, and page
    // packets carry no page number: the next send waits until the line has been quiet for a whole
    // reply time, counted from the end of the last send's reply time or from the last byte seen.
    void RequireQuiet(int ms, Clock::time_point from);
    // False when the line never went quiet (a chattering line): nothing may be sent then.
    bool AwaitQuiet();
    LinkStatus WritePageLocked(int page, const uint8_t* buffer);
    // The clearing's pauses, progress rising by 4 after each; false when one was cut short.
    bool PauseInSteps(std::atomic<int>* progress);

    std::unique_ptr<LinkTransport> transport_;
    std::mutex linkLock_;
    mutable std::mutex receiveLock_;
    std::condition_variable replied_;
    mutable std::mutex statusLock_;
    kemlink::TKemReceiver receiver_{this};
    uint64_t sendCount_ = 0;                // guarded by receiveLock_: which send an arming belongs to
    std::atomic<Clock::rep> lastByteAt_{0}; // when the last byte came in, whether awaited or not
    int quietMs_ = 0;                       // guarded by linkLock_: 0 when no quiet is owed
    Clock::time_point quietFrom_{};

    std::atomic<int> currentPort_{kClosedPort};
    QString currentPortName_; // guarded by linkLock_ (written) and statusLock_ (read)
    std::atomic<bool> linkOk_{false};

    TRecorderStatus status_;
    TRecorderRegisters registers_;
    uint8_t flashType_ = 0;
    double deviceTime_ = 0;
    std::function<QString(int)> resolver_;
};
