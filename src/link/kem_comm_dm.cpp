#include "kem_comm_dm.h"

#include "port_names.h"

#include "core/settings/config.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <exception>

using namespace std::chrono_literals;
using kemlink::kMaxPages;
using kemlink::kPageSize;

namespace {
const QString kNoLink = QStringLiteral("Нет связи с устройством");
const QString kNotStarted = QStringLiteral("Порт не инициализирован");
const QString kInternal = QStringLiteral("Внутренняя ошибка: ");
const QString kNoCommand = QStringLiteral("Внутренняя ошибка: Нет команды.");
const QString kNoWriteData = QStringLiteral("Нет данных для записи");
const QString kReadAborted = QStringLiteral("Операция прервана пользователем");
const QString kWriteAborted = QStringLiteral("Операция прервана пользователем.");
} // namespace

TKemCommDM::TKemCommDM(std::unique_ptr<TKemProtoLL> link, QObject* parent)
    : QObject(parent), link_(link ? std::move(link) : std::make_unique<TKemProtoLL>())
{
}

TKemCommDM::~TKemCommDM()
{
    StopLink();
    link_.reset(); // closes the port
}

// --- start and stop ------------------------------------------------------------------------

TKemCommDM::PortChoice TKemCommDM::ParsePort(const QString& configuredPort)
{
    if (IsDevicePath(configuredPort))
        return {1, configuredPort};
    return {PortNumberFromName(configuredPort), {}};
}

void TKemCommDM::UsePort(const PortChoice& choice)
{
    configuredPort_ = std::min(choice.number, 8);
    devicePath_ = choice.devicePath;
}

void TKemCommDM::StartLink(const QString& configuredPort)
{
    StartWorker(ParsePort(configuredPort));
}

void TKemCommDM::ChangePort(const QString& configuredPort)
{
    const PortChoice choice = ParsePort(configuredPort);
    if (!running_) {
        std::lock_guard lock(startStopLock_);
        UsePort(choice);
        return;
    }
    // On the worker, so that no idle scan of the old port runs in between.
    RunCommand([this, choice] {
        UsePort(choice);
        LinkLost();
        ScanStep();
    });
}

void TKemCommDM::StartLink(int port)
{
    StartWorker({port, {}});
}

void TKemCommDM::StartWorker(const PortChoice& port)
{
    std::lock_guard lock(startStopLock_);
    if (running_)
        return;
    if (worker_.joinable())
        worker_.join(); // a worker that left its loop by itself is gone
    UsePort(port);
    command_ = nullptr;
    outcome_ = {};
    terminate_ = false;
    abort_ = false;
    busy_ = true;
    commandEvent_.reset();
    doneEvent_.reset();
    worker_ = std::thread([this] { WorkerMain(); });
    doneEvent_.wait();
    connectPending_ = false;
    connected_ = false;
    running_ = true;
}

void TKemCommDM::StopLink()
{
    // The manager lock is not held while waiting: the worker takes it to finish its command.
    std::lock_guard stopLock(startStopLock_);
    if (!worker_.joinable())
        return;
    while (busy_ && running_)
        std::this_thread::sleep_for(10ms);
    bool signalled = false;
    {
        std::unique_lock lock = ClaimWorker();
        if (running_) {
            busy_ = true;
            abort_ = true;
            terminate_ = true;
            commandEvent_.set();
            signalled = true;
        }
    }
    // A worker that already left its loop by itself signals nothing more.
    if (signalled)
        doneEvent_.wait();
    worker_.join();
    running_ = false;
    busy_ = false;
    doneEvent_.set(); // commands given from now on fail at once instead of waiting
}

// --- the worker ----------------------------------------------------------------------------

void TKemCommDM::WorkerMain()
{
    try {
        busy_ = false;
        doneEvent_.set();
        while (!terminate_) {
            if (!commandEvent_.wait(100ms)) {
                IdleTick();
                continue;
            }
            if (terminate_)
                break;
            commandEvent_.reset();
            Procedure procedure;
            {
                std::lock_guard lock(lock_);
                procedure = std::move(command_);
                command_ = nullptr;
            }
            if (procedure) {
                SetOutcome({});
                try {
                    procedure();
                } catch (const std::exception& e) {
                    Fail(kInternal + QString::fromLocal8Bit(e.what()));
                } catch (...) {
                    Fail(kInternal + "unknown");
                }
            } else {
                Fail(kNoCommand);
            }
            busy_ = false;
            doneEvent_.set();
        }
    } catch (...) {
        // An unexpected error ends the worker like a stop request.
    }
    commandEvent_.reset();
    busy_ = false;
    running_ = false;
    doneEvent_.set();
}

void TKemCommDM::IdleTick()
{
    if (abort_)
        return; // a user abort suspends polling until the next command
    if (connected_) {
        CheckLink();
    } else {
        ScanStep();
    }
}

void TKemCommDM::ScanStep()
{
    if (connectPending_)
        return;
    int candidate = configuredPort_ > 0 ? configuredPort_.load() : scanPort_ + 1;
    if (candidate > 8 || candidate <= 0)
        candidate = 1;
    scanPort_ = candidate;
    const QString port = devicePath_.isEmpty() ? "COM" + QString::number(candidate) : devicePath_;
    if (link_->Open(port, true, true)) {
        if (!link_->Ping(true))
            return;
    } else {
        if (!link_->Open(port, false, true)) {
            LinkLost();
            return;
        }
        if (!link_->Ping(true))
            return;
        configuredPort_ = scanPort_.load(); // later scans stay on this port
    }
    connected_ = true;
    connectPending_ = true;
    Post(RecorderFound);
}

bool TKemCommDM::CheckLink()
{
    if (link_->Ping(true)) {
        connected_ = true;
        return true;
    }
    LinkLost();
    return false;
}

void TKemCommDM::LinkLost()
{
    if (!connected_.exchange(false))
        return;
    connectPending_ = false;
    Post(RecorderLost);
}

void TKemCommDM::Post(Notification n)
{
    QMetaObject::invokeMethod(
        this, [this, n] { Deliver(n); }, Qt::QueuedConnection);
}

void TKemCommDM::Deliver(Notification n)
{
    if (n == RecorderFound) {
        if (connectPending_ && onConnect_)
            onConnect_();
    } else if (onDisconnect_) {
        onDisconnect_();
    }
}

// --- handing commands over -----------------------------------------------------------------

void TKemCommDM::SetOutcome(const DeviceOutcome& outcome)
{
    std::lock_guard lock(lock_);
    outcome_ = outcome;
}

bool TKemCommDM::Fail(const QString& text)
{
    SetOutcome(DeviceOutcome::Failed(text));
    return false;
}

void TKemCommDM::FailLink(LinkResult result, const QString& text, const QString& abortText)
{
    if (result == LinkStatus::Cancelled)
        SetOutcome(DeviceOutcome::Aborted(abortText.isEmpty() ? kReadAborted : abortText));
    else
        SetOutcome(DeviceOutcome::Failed(text.isEmpty() ? kNoLink : text, result.status));
}

DeviceOutcome TKemCommDM::Outcome() const
{
    std::lock_guard lock(lock_);
    return outcome_;
}

std::unique_lock<std::mutex> TKemCommDM::ClaimWorker()
{
    for (;;) {
        doneEvent_.wait(); // the previous command has ended
        std::unique_lock lock(lock_);
        // Another thread may have handed its command over between the wait and the lock.
        if (!doneEvent_.isSet())
            continue;
        doneEvent_.reset();
        return lock;
    }
}

bool TKemCommDM::HandOver(Procedure procedure)
{
    if (!running_)
        return Fail(kNotStarted);
    {
        std::unique_lock lock = ClaimWorker();
        if (!running_) {
            doneEvent_.set(); // nothing was handed over: the next caller must not wait for it
            outcome_ = DeviceOutcome::Failed(kNotStarted);
            return false;
        }
        abort_ = false;
        busy_ = true;
        command_ = std::move(procedure);
    }
    commandEvent_.set();
    return true;
}

void TKemCommDM::WaitIdle()
{
    if (running_)
        doneEvent_.wait();
}

DeviceOutcome TKemCommDM::RunCommand(Procedure procedure)
{
    if (HandOver(std::move(procedure)))
        doneEvent_.wait();
    return Outcome();
}

bool TKemCommDM::PostCommand(Procedure procedure)
{
    return HandOver(std::move(procedure));
}

// --- device commands -----------------------------------------------------------------------

DeviceOutcome TKemCommDM::FetchDeviceState()
{
    DeviceOutcome outcome = RunCommand([this] {
        TRecorderStatus status;
        TKemProtoRegStateEx state;
        TRecorderRegisters registers;
        if (const LinkResult fetched = link_->GetState(true, &status, &state, &registers); !fetched) {
            FailLink(fetched);
            LinkLost();
            return;
        }
        std::lock_guard lock(lock_);
        status_ = status;
        stateEx_ = state;
        registers_ = registers;
    });
    connectPending_ = false;
    return outcome;
}

DeviceOutcome TKemCommDM::WriteRegisterGroup(const TRecorderRegisters& table, bool groupA, bool groupB, bool groupC)
{
    return RunCommand([=, this] {
        if (const LinkResult written = link_->WriteRegisters(table, groupA, groupB, groupC); !written)
            FailLink(written);
    });
}

DeviceOutcome TKemCommDM::SetRecorderClock(double time)
{
    return RunCommand([=, this] {
        if (const LinkResult set = link_->SetClock(time); !set)
            FailLink(set);
    });
}

DeviceOutcome TKemCommDM::SetRecorderMode(bool calibration, bool flag2)
{
    return RunCommand([=, this] {
        if (const LinkResult set = link_->SetCarrierMode(calibration, flag2); !set)
            FailLink(set);
    });
}

bool TKemCommDM::StartClearCarrier()
{
    progress_ = 0;
    PostCommand([this] {
        if (const LinkResult cleared = link_->ClearCarrier(&progress_); !cleared)
            FailLink(cleared);
    });
    return true;
}

bool TKemCommDM::StartRefreshAndClear()
{
    return FetchDeviceState() && StartClearCarrier();
}

void TKemCommDM::FreePageBuffer()
{
    std::vector<uint8_t>().swap(pageBuffer_); // gives the memory back, not only the size
    transferred_ = 0;
}

void TKemCommDM::ReleasePageBuffer()
{
    if (!running_) {
        std::lock_guard lock(lock_);
        FreePageBuffer();
        return;
    }
    {
        std::unique_lock lock = ClaimWorker();
        FreePageBuffer();
        if (!running_) {
            doneEvent_.set();
            return;
        }
        busy_ = true;
    }
    // The worker wakes without a command, answers "Нет команды." and signals done.
    commandEvent_.set();
    doneEvent_.wait();
}

bool TKemCommDM::StartReadPages(int start, int count)
{
    if (count == 0) {
        ReleasePageBuffer();
        return true;
    }
    WaitIdle();
    if (!pageBuffer_.empty())
        ReleasePageBuffer();
    const qint64 bytes = qint64(count) * kPageSize;
    if (count > 0 && bytes <= kMaxPageBuffer)
        pageBuffer_.assign(size_t(bytes), 0);
    transferred_ = 0;
    if (pageBuffer_.empty())
        return Fail(QStringLiteral("Нет данных для чтения"));
    if (start < 0 || start >= kMaxPages || start + count > kMaxPages)
        return Fail(QStringLiteral("Ошибка в параметрах при чтении FLASH-памяти."));
    progress_ = 0;
    return PostCommand([=, this] { ReadProcedure(start, count); });
}

void TKemCommDM::ReadProcedure(int start, int count)
{
    const int step = 6553600 / count;
    int accumulator = 0;
    for (int i = 0; i < count; ++i) {
        if (const LinkResult read = link_->ReadPage(start + i, pageBuffer_.data() + size_t(i) * kPageSize); !read) {
            FailLink(read, QStringLiteral("Ошибка в параметрах чтения FLASH-памяти"), kReadAborted);
            return;
        }
        transferred_ += kPageSize;
        if (abort_) {
            SetOutcome(DeviceOutcome::Aborted(kReadAborted));
            return;
        }
        accumulator += step;
        progress_ = accumulator / 65536;
    }
}

bool TKemCommDM::StartWritePages(const uint8_t* data, int start, int count)
{
    if (count == 0) {
        ReleasePageBuffer();
        return false;
    }
    WaitIdle();
    const qint64 bytes = qint64(count) * kPageSize;
    if (!data || count < 0 || bytes > kMaxPageBuffer)
        return Fail(kNoWriteData);
    if (data != pageBuffer_.data() || qint64(pageBuffer_.size()) < bytes) {
        // The data may lie inside the own buffer: take the copy before that buffer goes.
        const uint8_t* own = pageBuffer_.data();
        const bool inside = !pageBuffer_.empty() && data >= own && data < own + pageBuffer_.size();
        if (inside && data + bytes > own + pageBuffer_.size())
            return Fail(kNoWriteData);
        std::vector<uint8_t> copy(data, data + bytes);
        if (!pageBuffer_.empty())
            ReleasePageBuffer();
        pageBuffer_ = std::move(copy);
    }
    if (start < 0 || start > kMaxPages - 1 || start + count > kMaxPages)
        return Fail(QStringLiteral("Ошибка в параметрах при записи FLASH-памяти."));
    transferred_ = int(bytes);
    progress_ = 0;
    return PostCommand([=, this] { WriteProcedure(start, count); });
}

void TKemCommDM::WriteProcedure(int start, int count)
{
    const int step = 6553600 / count;
    int accumulator = 0;
    for (int i = 0; i < count; ++i) {
        if (const LinkResult written = link_->WritePage(start + i, pageBuffer_.data() + size_t(i) * kPageSize);
            !written) {
            FailLink(written, QStringLiteral("Ошибка в параметрах записи FLASH-памяти"), kWriteAborted);
            return;
        }
        if (abort_) {
            SetOutcome(DeviceOutcome::Aborted(kWriteAborted));
            return;
        }
        accumulator += step;
        progress_ = accumulator / 65536;
    }
}

// --- copies --------------------------------------------------------------------------------

TRecorderStatus TKemCommDM::Status() const
{
    std::lock_guard lock(lock_);
    return status_;
}

TKemProtoRegStateEx TKemCommDM::StateEx() const
{
    std::lock_guard lock(lock_);
    return stateEx_;
}

TRecorderRegisters TKemCommDM::Registers() const
{
    std::lock_guard lock(lock_);
    return registers_;
}
