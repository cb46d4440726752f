#include "kem_proto_ll.h"

#include "core/recorder/date_time.h"
#include "core/recorder/serial_number.h"
#include "flash_chip.h"
#include "link_frame.h"
#include "port_names.h"
#include "recorder_clock.h"
#include "serial_transport.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <thread>

using namespace kemlink;

namespace {
constexpr int kHighBaud = 230400;
constexpr int kNormalBaud = 115200;
} // namespace

TKemProtoLL::TKemProtoLL(std::unique_ptr<LinkTransport> transport)
    : transport_(transport ? std::move(transport) : std::make_unique<SerialTransport>())
{
    transport_->setListener(this);
    Close();
    ResetReceiver();
}

TKemProtoLL::~TKemProtoLL()
{
    {
        // A command still running on another thread ends by its time-out; wait a little for it.
        std::unique_lock lock(linkLock_, std::defer_lock);
        for (int i = 0; i < 100 && !lock.try_lock(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        currentPort_ = kClosedPort;
        transport_->close();
    }
    // The port thread must be gone before the locks it uses are.
    transport_.reset();
}

// --- receiving (port thread) ---------------------------------------------------------------

void TKemProtoLL::received(const uint8_t* data, size_t n)
{
    lastByteAt_ = Clock::now().time_since_epoch().count();
    std::lock_guard lock(receiveLock_);
    if (receiver_.feed(data, n))
        replied_.notify_all();
}

void TKemProtoLL::portLost()
{
    linkOk_ = false;
    std::lock_guard lock(receiveLock_);
    if (receiver_.failPending())
        replied_.notify_all();
}

void TKemProtoLL::statusReceived(const TRecorderStatus& status)
{
    std::lock_guard lock(statusLock_);
    status_ = status;
}

// --- transactions --------------------------------------------------------------------------

void TKemProtoLL::ResetReceiver()
{
    std::lock_guard lock(receiveLock_);
    receiver_.reset();
}

template <typename F> LinkResult TKemProtoLL::Locked(const QString& what, F&& operation)
{
    LinkStatus status = LinkStatus::Protocol;
    try {
        std::lock_guard lock(linkLock_);
        status = operation();
    } catch (...) {
        status = LinkStatus::Protocol;
    }
    if (status != LinkStatus::Ok && !what.isEmpty())
        transport_->note(what + ": " + LinkStatusName(status));
    return status;
}

LinkStatus TKemProtoLL::Transact(uint8_t code, const uint8_t* payload, int len, int sends, int timeoutMs, Expect expect)
{
    const QByteArray frame = BuildFrame(code, payload, len);
    if (frame.isEmpty())
        return LinkStatus::Protocol; // payload too long: nothing is sent
    sends = std::max(sends, 1);
    timeoutMs = std::max(timeoutMs, 100);
    if (!AwaitQuiet())
        return LinkStatus::Protocol;
    bool timedOut = false;
    Clock::time_point lastSend;
    std::unique_lock lock(receiveLock_);
    for (int i = 0; i < sends; ++i) {
        receiver_.reset();
        if (!transport_->isOpen())
            return LinkStatus::PortLost;
        // The port clears its buffers before the receiver is armed: bytes already on their way in
        // reach an idle receiver that drops them. A late reply to an earlier send of this command
        // may still complete this send: it carries the same answer.
        const uint64_t send = ++sendCount_;
        const auto arm = [this, send, expect] {
            std::lock_guard armLock(receiveLock_);
            if (send != sendCount_)
                return; // that send has been given up meanwhile
            receiver_.reset();
            receiver_.expect(expect);
        };
        lock.unlock();
        lastSend = Clock::now();
        transport_->clearAndWrite(frame, arm);
        lock.lock();
        if (replied_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return receiver_.state() == stComplete; }))
            break;
        timedOut = true;
    }
    ++sendCount_; // an arming still on its way must not start listening again
    const bool complete = receiver_.state() == stComplete;
    if (!complete)
        receiver_.reset(); // timed out: a late reply must not complete it
    const bool failed = receiver_.kind() == rkFailed;
    const LinkStatus failure = receiver_.refused() ? LinkStatus::Nak : LinkStatus::Protocol;
    lock.unlock();
    // The answer to a send that timed out may still be on its way: it must not be taken for the
    // reply to the next command.
    if (timedOut)
        RequireQuiet(timeoutMs, lastSend + std::chrono::milliseconds(timeoutMs));
    if (complete && !failed)
        return LinkStatus::Ok;
    if (!transport_->isOpen())
        return LinkStatus::PortLost;
    return failed ? failure : LinkStatus::Timeout;
}

void TKemProtoLL::RequireQuiet(int ms, Clock::time_point from)
{
    ms = std::min(ms, kMaxQuietMs);
    if (quietMs_ > 0 && quietFrom_ + std::chrono::milliseconds(quietMs_) > from + std::chrono::milliseconds(ms))
        return; // an earlier, longer quiet is still owed
    quietMs_ = ms;
    quietFrom_ = from;
}

bool TKemProtoLL::AwaitQuiet()
{
    if (quietMs_ == 0)
        return true;
    const auto quiet = std::chrono::milliseconds(quietMs_);
    const Clock::time_point giveUp =
        std::max(Clock::now(), quietFrom_) + quiet + std::chrono::milliseconds(kChatterLimitMs);
    for (;;) {
        const Clock::time_point lastByte{Clock::duration(lastByteAt_.load())};
        const Clock::time_point until = std::max(quietFrom_, lastByte) + quiet;
        const Clock::time_point now = Clock::now();
        if (now >= until)
            break;
        if (now >= giveUp) {
            transport_->note(QString("the line did not go quiet for %1 ms: nothing sent").arg(quietMs_));
            return false;
        }
        std::this_thread::sleep_until(std::min(until, giveUp));
    }
    quietMs_ = 0;
    return true;
}

namespace {
// What a completed transaction that is not the expected reply counts as.
LinkStatus Unexpected(const TKemReceiver& receiver)
{
    return receiver.state() == stComplete && receiver.kind() == rkNak ? LinkStatus::Nak : LinkStatus::Protocol;
}
} // namespace

LinkStatus TKemProtoLL::EndWithKind(ReplyKind kind)
{
    std::lock_guard lock(receiveLock_);
    const LinkStatus status =
        receiver_.state() == stComplete && receiver_.kind() == kind ? LinkStatus::Ok : Unexpected(receiver_);
    // A transaction that timed out stops listening too, so stray bytes are not parsed meanwhile.
    receiver_.reset();
    return status;
}

LinkStatus TKemProtoLL::EndWithReply(uint8_t code, int dataLen, uint8_t* out)
{
    std::lock_guard lock(receiveLock_);
    const bool ok = receiver_.state() == stComplete && receiver_.kind() == rkOther && receiver_.replyCode() == code &&
                    receiver_.replyLen() == dataLen;
    if (ok)
        std::memcpy(out, receiver_.replyData(), size_t(dataLen));
    const LinkStatus status = ok ? LinkStatus::Ok : Unexpected(receiver_);
    receiver_.reset();
    return status;
}

LinkStatus TKemProtoLL::Acked(uint8_t code, const uint8_t* payload, int len, int sends, int timeoutMs)
{
    const LinkStatus sent = Transact(code, payload, len, sends, timeoutMs, expAck);
    return sent == LinkStatus::Ok ? EndWithKind(rkAck) : sent;
}

LinkStatus TKemProtoLL::Query(uint8_t code, const uint8_t* payload, int len, uint8_t reply, int dataLen, uint8_t* out)
{
    LinkStatus status = Transact(code, payload, len, 2, 200, expData);
    if (status == LinkStatus::Ok)
        status = EndWithReply(reply, dataLen, out);
    if (status != LinkStatus::Ok)
        ResetReceiver();
    return status;
}

// --- open and close ------------------------------------------------------------------------

LinkResult TKemProtoLL::Open(int port, bool highSpeed, bool verify)
{
    return Open("COM" + QString::number(std::min(port, 8)), highSpeed, verify);
}

LinkResult TKemProtoLL::Open(const QString& portName, bool highSpeed, bool verify)
{
    int number = 0;
    QString name = portName;
    if (!IsDevicePath(portName)) {
        number = std::clamp(portName.mid(3).toInt(), 0, 8);
        name = "COM" + QString::number(number);
    }
    // Not logged: a scan tries ports without a recorder ten times a second.
    const LinkResult result = Locked({}, [&] { return OpenLocked(name, number, highSpeed, verify); });
    if (!result && !transport_->isOpen())
        currentPort_ = kClosedPort;
    linkOk_ = bool(result);
    return result;
}

LinkStatus TKemProtoLL::OpenLocked(const QString& name, int number, bool highSpeed, bool verify)
{
    if (transport_->isOpen())
        CloseLocked();
    const QString system = IsDevicePath(name) ? name : resolver_ ? resolver_(number) : SystemPortForNumber(number);
    if (system.isEmpty() || !transport_->open(system, highSpeed ? kHighBaud : kNormalBaud))
        return LinkStatus::PortLost;
    currentPort_ = number;
    {
        std::lock_guard lock(statusLock_);
        currentPortName_ = name;
    }
    if (!verify)
        return LinkStatus::Ok;
    {
        std::lock_guard lock(statusLock_);
        deviceTime_ = 0;
    }
    LinkStatus status = PingLocked(1, 100);
    if (status == LinkStatus::Ok)
        status = RefreshRegisters();
    if (status != LinkStatus::Ok)
        CloseLocked();
    return status;
}

void TKemProtoLL::Close()
{
    CloseLocked();
}

void TKemProtoLL::CloseLocked()
{
    transport_->close(); // clears both buffers and returns once the port is closed
    linkOk_ = false;
    currentPort_ = kClosedPort;
}

QString TKemProtoLL::CurrentPortName() const
{
    std::lock_guard lock(statusLock_);
    return currentPort_ == kClosedPort ? QString() : currentPortName_;
}

// --- commands ------------------------------------------------------------------------------

LinkStatus TKemProtoLL::PingLocked(int sends, int timeoutMs)
{
    return Acked(cmdPing, nullptr, 0, sends, timeoutMs);
}

LinkStatus TKemProtoLL::ReadAllRegisters()
{
    TRecorderRegisters table;
    for (int k = 0; k < kRegisterCount; ++k) {
        const uint8_t payload[4] = {uint8_t(k), 0, 0, 0};
        uint8_t value[8];
        if (const LinkStatus status = Query(cmdReadRegister, payload, 4, rpRegister, 8, value);
            status != LinkStatus::Ok)
            return status;
        table[k] = LoadLE64(value);
    }
    std::lock_guard lock(statusLock_);
    registers_ = table;
    return LinkStatus::Ok;
}

LinkStatus TKemProtoLL::ReadFlashType()
{
    {
        std::lock_guard lock(statusLock_);
        flashType_ = 0xFF;
    }
    uint8_t data[4];
    if (const LinkStatus status = Query(cmdFlashType, nullptr, 0, rpFlashType, 4, data); status != LinkStatus::Ok)
        return status;
    std::lock_guard lock(statusLock_);
    flashType_ = data[0];
    return LinkStatus::Ok;
}

LinkStatus TKemProtoLL::ReadClock()
{
    uint8_t data[8];
    if (const LinkStatus status = Query(cmdReadClock, nullptr, 0, rpClock, 8, data); status != LinkStatus::Ok)
        return status;
    std::lock_guard lock(statusLock_);
    deviceTime_ = DecodeClockReply(data);
    return LinkStatus::Ok;
}

LinkStatus TKemProtoLL::RefreshRegisters()
{
    LinkStatus status = ReadAllRegisters();
    if (status == LinkStatus::Ok)
        status = ReadFlashType();
    if (status == LinkStatus::Ok)
        status = ReadClock();
    return status;
}

LinkStatus TKemProtoLL::WriteRegister(int index, uint64_t value)
{
    uint8_t payload[16] = {};
    payload[0] = uint8_t(index);
    StoreLE64(payload + 1, value);
    return Acked(cmdWriteRegister, payload, 16, 2, 250);
}

LinkResult TKemProtoLL::Ping(bool readRegisters)
{
    return Locked("ping", [&] {
        const LinkStatus status = PingLocked(2, 150);
        return status == LinkStatus::Ok && readRegisters ? ReadAllRegisters() : status;
    });
}

LinkResult TKemProtoLL::GetState(bool refresh, TRecorderStatus* status, TKemProtoRegStateEx* state,
                                 TRecorderRegisters* registers)
{
    return Locked("state", [&] {
        if (refresh) {
            LinkStatus fetched = PingLocked(2, 150);
            if (fetched == LinkStatus::Ok)
                fetched = RefreshRegisters();
            if (fetched != LinkStatus::Ok)
                return fetched;
        }
        std::lock_guard statusLock(statusLock_);
        if (registers)
            *registers = registers_;
        if (status)
            *status = status_;
        if (state) {
            const FlashChip chip = FlashChipByCode(flashType_);
            state->CarrierSerial = registers_[regs::CarrierSerial];
            state->CarrierSerialValid = SerialIsValid(0, state->CarrierSerial);
            state->FlashType = flashType_;
            state->FlashName = chip.name;
            state->FlashKnown = chip.known;
            state->FlashSize = chip.size;
            state->PageSize = chip.pageSize;
            state->DeviceTime = deviceTime_;
        }
        return LinkStatus::Ok;
    });
}

LinkResult TKemProtoLL::SetClock(double time)
{
    return Locked("clock", [&] {
        // A time before 1908-03-18 stands for "now".
        const QDateTime t = time < 3000.0 ? QDateTime::currentDateTime() : DateTimeFromDays(time);
        if (!t.isValid())
            return LinkStatus::Protocol; // NaN or beyond the calendar: nothing sensible to set
        const auto payload = SetClockPayload(t);
        return Acked(cmdSetClock, payload.data(), int(payload.size()), 2, 200);
    });
}

LinkResult TKemProtoLL::WriteRegisters(const TRecorderRegisters& table, bool groupA, bool groupB, bool groupC)
{
    int failedAt = -1;
    const LinkResult result = Locked({}, [&] {
        std::vector<int> order;
        if (groupA)
            order.insert(order.end(), {7, 8, 9, 10});
        if (groupB)
            order.insert(order.end(), {5, 6});
        if (groupC)
            order.insert(order.end(), {0, 1, 2, 3, 4});
        for (int k : order) {
            if (const LinkStatus status = WriteRegister(k, table[k]); status != LinkStatus::Ok) {
                failedAt = k;
                return status;
            }
        }
        return LinkStatus::Ok;
    });
    if (!result)
        transport_->note(QString("register %1: %2").arg(failedAt).arg(LinkStatusName(result.status)));
    return result;
}

LinkResult TKemProtoLL::ClearCarrier(std::atomic<int>* progress)
{
    const LinkResult result = Locked("clearing", [&] {
        if (progress)
            *progress = 60;
        if (const LinkStatus status = Acked(cmdClearCarrier, nullptr, 0, 1, 10000); status != LinkStatus::Ok)
            return status;
        // The recorder goes on erasing after its acknowledgement.
        const bool waited = progress ? PauseInSteps(progress) : transport_->pause(kClearSteps * kClearPause, {});
        ResetReceiver();
        return waited ? LinkStatus::Ok : LinkStatus::Cancelled;
    });
    if (progress)
        *progress = 100;
    return result;
}

bool TKemProtoLL::PauseInSteps(std::atomic<int>* progress)
{
    for (int i = 0; i < kClearSteps; ++i) {
        if (!transport_->pause(kClearPause, {}))
            return false;
        *progress += 4;
    }
    return true;
}

LinkResult TKemProtoLL::SetCarrierMode(bool calibration, bool flag2)
{
    return Locked("mode", [&] {
        const uint8_t payload[4] = {uint8_t((calibration ? 1 : 0) | (flag2 ? 2 : 0)), 0, 0, 0};
        const LinkStatus status = Acked(cmdSetMode, payload, 4, 1, 200);
        if (status == LinkStatus::Ok)
            ResetReceiver();
        return status;
    });
}

LinkResult TKemProtoLL::ReadPage(int page, uint8_t* buffer)
{
    return Locked(QString("page %1").arg(page), [&] { return ReadPageLocked(page, buffer); });
}

LinkStatus TKemProtoLL::ReadPageLocked(int page, uint8_t* buffer)
{
    if (page < 0 || page >= kMaxPages)
        return LinkStatus::Protocol;
    // Reading a page is harmless to repeat, so a page whose packets were damaged on the line is
    // read again after a quiet period instead of failing the whole carrier read.
    for (int retry = 0;; ++retry) {
        const PageAttempt attempt = ReadPageOnce(page, buffer);
        if (!attempt.damaged || !transport_->isOpen())
            return attempt.status;
        const QString why =
            attempt.status == LinkStatus::Nak ? QStringLiteral("Nak") : QStringLiteral("packets failed");
        if (retry == kPageRetries) {
            transport_->note(QString("page %1: %2, giving up after %3 retries").arg(page).arg(why).arg(retry));
            return attempt.status;
        }
        transport_->note(QString("page %1: %2, retry %3 of %4").arg(page).arg(why).arg(retry + 1).arg(kPageRetries));
        RequireQuiet(kPageTimeoutMs, Clock::now());
    }
}

TKemProtoLL::PageAttempt TKemProtoLL::ReadPageOnce(int page, uint8_t* buffer)
{
    const uint8_t payload[2] = {uint8_t(page), uint8_t(page >> 8)};
    const LinkStatus sent = Transact(cmdReadPage, payload, 2, 2, kPageTimeoutMs, expPage);
    std::lock_guard lock(receiveLock_);
    const bool complete = receiver_.state() == stComplete;
    PageAttempt attempt{sent, false};
    if (complete && receiver_.kind() == rkFailed) {
        attempt = {receiver_.refused() ? LinkStatus::Nak : LinkStatus::Protocol, true};
    } else if (sent == LinkStatus::Ok) {
        if (complete && receiver_.kind() == rkPageDone && receiver_.pagePosition() == kPageSize)
            std::memcpy(buffer, receiver_.page(), kPageSize);
        else
            attempt.status = Unexpected(receiver_);
    }
    receiver_.reset();
    return attempt;
}

LinkResult TKemProtoLL::WritePage(int page, const uint8_t* buffer)
{
    return Locked(QString("write page %1").arg(page), [&] { return WritePageLocked(page, buffer); });
}

LinkStatus TKemProtoLL::WritePageLocked(int page, const uint8_t* buffer)
{
    if (page < 0 || page >= kMaxPages)
        return LinkStatus::Protocol;
    const uint8_t start[4] = {uint8_t(page), uint8_t(page >> 8), 0, 0};
    if (const LinkStatus status = Acked(cmdWritePageStart, start, 4, 2, 150); status != LinkStatus::Ok)
        return status;
    for (int k = 0; k < kWriteChunks; ++k) {
        uint8_t chunk[16] = {};
        std::memcpy(chunk, buffer + k * kWriteChunk, kWriteChunk);
        chunk[12] = uint8_t(k);
        if (const LinkStatus status = Acked(cmdWritePageData, chunk, 16, 2, 300); status != LinkStatus::Ok)
            return status;
    }
    return LinkStatus::Ok;
}

// --- copies --------------------------------------------------------------------------------

TRecorderStatus TKemProtoLL::Status() const
{
    std::lock_guard lock(statusLock_);
    return status_;
}

TRecorderRegisters TKemProtoLL::Registers() const
{
    std::lock_guard lock(statusLock_);
    return registers_;
}

uint8_t TKemProtoLL::FlashType() const
{
    std::lock_guard lock(statusLock_);
    return flashType_;
}

double TKemProtoLL::DeviceTime() const
{
    std::lock_guard lock(statusLock_);
    return deviceTime_;
}
