#include "replay_transport.h"

namespace {
// "2026-12-11 04:40:18.123 > FE 00 00 01": the direction follows the 23 characters of the time.
constexpr int kDirectionAt = 24;
} // namespace

std::vector<ReplayTransport::Exchange> ReplayTransport::Parse(const QStringList& lines)
{
    std::vector<Exchange> out;
    for (const QString& line : lines) {
        if (line.size() < kDirectionAt + 2 || line[kDirectionAt + 1] != ' ')
            continue;
        const QChar direction = line[kDirectionAt];
        const QByteArray bytes = QByteArray::fromHex(line.mid(kDirectionAt + 2).toLatin1());
        if (direction == '>')
            out.push_back({bytes, {}});
        else if (direction == '<' && !out.empty())
            out.back().received.push_back(bytes);
    }
    return out;
}

ReplayTransport::ReplayTransport(std::vector<Exchange> exchanges)
    : exchanges_(std::move(exchanges)), thread_([this] { run(); })
{
}

ReplayTransport::~ReplayTransport()
{
    {
        std::lock_guard lock(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool ReplayTransport::open(const QString&, int)
{
    std::lock_guard lock(lock_);
    open_ = true;
    return true;
}

void ReplayTransport::close()
{
    drain();
    std::lock_guard lock(lock_);
    open_ = false;
}

bool ReplayTransport::isOpen() const
{
    std::lock_guard lock(lock_);
    return open_;
}

void ReplayTransport::clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm)
{
    std::vector<QByteArray> answer;
    {
        std::lock_guard lock(lock_);
        if (next_ < exchanges_.size() && exchanges_[next_].sent == bytes)
            answer = exchanges_[next_++].received;
        else
            ++unmatched_;
        // On the reading thread, as the serial port does: armed first, then the answer.
        work_.push_back([this, arm, answer] {
            arm();
            for (const QByteArray& chunk : answer)
                if (listener_)
                    listener_->received(reinterpret_cast<const uint8_t*>(chunk.constData()), size_t(chunk.size()));
        });
    }
    wake_.notify_all();
}

int ReplayTransport::unmatched() const
{
    std::lock_guard lock(lock_);
    return unmatched_;
}

int ReplayTransport::remaining() const
{
    std::lock_guard lock(lock_);
    return int(exchanges_.size() - next_);
}

void ReplayTransport::drain()
{
    std::unique_lock lock(lock_);
    wake_.wait(lock, [this] { return (work_.empty() && !busy_) || stop_; });
}

void ReplayTransport::run()
{
    std::unique_lock lock(lock_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !work_.empty(); });
        if (stop_)
            return;
        std::function<void()> job = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        wake_.notify_all();
    }
}
