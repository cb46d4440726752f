#pragma once
// A recorder on a scripted line, for the link's own tests: it answers pages, registers and the
// other commands at once, except that a chosen run of replies goes out late. The line is serial:
// a reply never overtakes an earlier one, so replies queue behind a late one as on a real cable,
// and a port clear cannot take back bytes still on the wire.
#include "link_codes.h"
#include "link_frame.h"
#include "link_transport.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class LateLine : public LinkTransport {
public:
    using Clock = std::chrono::steady_clock;

    LateLine()
    {
        for (int k = 0; k < kemlink::kRegisterCount; ++k)
            registers_[size_t(k)] = InitialRegister(k);
        thread_ = std::thread([this] { run(); });
    }
    ~LateLine() override
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // The bytes the recorder holds on page p until it is written: differs from every other page.
    static std::array<uint8_t, kemlink::kPageSize> Pattern(int page)
    {
        std::array<uint8_t, kemlink::kPageSize> bytes{};
        for (int i = 0; i < kemlink::kPageSize; ++i)
            bytes[size_t(i)] = uint8_t(i * 31 + page * 7 + 3);
        return bytes;
    }

    // From the command with this code whose first payload byte is arg on, the replies go out with
    // these delays (from the moment their command was sent), one after the other.
    void lateFrom(uint8_t code, int arg, std::vector<int> delaysMs)
    {
        std::lock_guard lock(mutex_);
        trigger_ = {code, arg};
        armed_ = true;
        delays_.assign(delaysMs.begin(), delaysMs.end());
    }

    static uint64_t InitialRegister(int k) { return 0x0101010101010101ull * uint64_t(k + 1); }

    std::array<uint8_t, kemlink::kPageSize> page(int p)
    {
        std::lock_guard lock(mutex_);
        return pageLocked(p);
    }

    uint64_t reg(int k)
    {
        std::lock_guard lock(mutex_);
        return registers_[size_t(k)];
    }

    // LinkTransport
    void setListener(TransportListener* l) override { listener_ = l; }
    bool open(const QString&, int) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clear() override {}
    QString errorText() const override { return {}; }
    void clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm) override
    {
        if (arm)
            arm();
        std::lock_guard lock(mutex_);
        answer(Unescape(bytes), Clock::now());
        wake_.notify_all();
    }

private:
    struct Pending {
        Clock::time_point due;
        QByteArray bytes;
    };

    static std::vector<uint8_t> Unescape(const QByteArray& frame)
    {
        std::vector<uint8_t> out;
        for (qsizetype i = 1; i < frame.size(); ++i) {
            uint8_t b = uint8_t(frame[i]);
            if (b == kemlink::kFrameEscape && i + 1 < frame.size())
                b = uint8_t(uint8_t(frame[++i]) - 0x10);
            out.push_back(b);
        }
        return out; // LEN, CODE, DATA..., CS
    }

    static QByteArray Ack() { return Reply(kemlink::rpAck, std::vector<uint8_t>{0, 0x00, 0}); }
    static QByteArray Reply(uint8_t code, const std::vector<uint8_t>& data)
    {
        QByteArray out(1, char(kemlink::kFrameStart));
        kemlink::AppendEscaped(out, uint8_t(data.size()));
        kemlink::AppendEscaped(out, code);
        for (uint8_t b : data)
            kemlink::AppendEscaped(out, b);
        kemlink::AppendEscaped(out, kemlink::FrameChecksum(code, data.data(), int(data.size())));
        return out;
    }

    // Runs the command (late or not, the recorder carries it out) and queues its reply.
    void answer(const std::vector<uint8_t>& f, Clock::time_point sent)
    {
        using namespace kemlink;
        const uint8_t code = f[1];
        const uint8_t* d = f.data() + 2;
        QByteArray reply = Ack();
        if (code == cmdReadPage) {
            const auto bytes = pageLocked(d[0] | (d[1] << 8));
            reply.clear();
            for (int i = 0; i < kPacketsPerPage; ++i) {
                std::vector<uint8_t> packet{uint8_t(i)};
                packet.insert(packet.end(), bytes.begin() + i * kPacketData, bytes.begin() + (i + 1) * kPacketData);
                reply += Reply(rpPageData, packet);
            }
            reply += Ack();
        } else if (code == cmdReadRegister) {
            std::vector<uint8_t> value(8);
            std::memcpy(value.data(), &registers_[d[0] % kRegisterCount], 8); // little-endian machine
            reply = Reply(rpRegister, value);
        } else if (code == cmdFlashType) {
            reply = Reply(rpFlashType, {0x2C, 0, 0, 0});
        } else if (code == cmdReadClock) {
            reply = Reply(rpClock, std::vector<uint8_t>(8, 0));
        } else if (code == cmdWriteRegister) {
            std::memcpy(&registers_[d[0] % kRegisterCount], d + 1, 8);
        } else if (code == cmdWritePageStart) {
            writePage_ = d[0] | (d[1] << 8);
            pages_.try_emplace(writePage_, Pattern(writePage_));
        } else if (code == cmdWritePageData && writePage_ >= 0 && d[12] < kWriteChunks) {
            std::memcpy(pages_[writePage_].data() + d[12] * kWriteChunk, d, kWriteChunk);
        }
        if (armed_ && code == trigger_.first && d[0] == trigger_.second)
            armed_ = false, late_ = true;
        int delay = 1;
        if (late_ && !delays_.empty()) {
            delay = delays_.front();
            delays_.pop_front();
        }
        Clock::time_point due = sent + std::chrono::milliseconds(delay);
        if (!queue_.empty() && queue_.back().due > due)
            due = queue_.back().due; // a serial line: no reply overtakes another
        queue_.push_back({due, reply});
    }

    std::array<uint8_t, kemlink::kPageSize> pageLocked(int p) const
    {
        const auto it = pages_.find(p);
        return it == pages_.end() ? Pattern(p) : it->second;
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (queue_.empty()) {
                wake_.wait(lock);
                continue;
            }
            if (Clock::now() < queue_.front().due) {
                wake_.wait_until(lock, queue_.front().due);
                continue;
            }
            const QByteArray bytes = queue_.front().bytes;
            queue_.pop_front();
            lock.unlock();
            if (open_ && listener_)
                listener_->received(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            lock.lock();
        }
    }

    TransportListener* listener_ = nullptr;
    std::atomic<bool> open_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::map<int, std::array<uint8_t, kemlink::kPageSize>> pages_;
    std::array<uint64_t, kemlink::kRegisterCount> registers_{};
    int writePage_ = -1;
    std::pair<uint8_t, int> trigger_{0, -1};
    bool armed_ = false;
    bool late_ = false;
    std::deque<int> delays_;
    bool stop_ = false;
    std::thread thread_;
};
