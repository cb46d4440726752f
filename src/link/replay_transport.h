#pragma once
// Plays a link log back as the recorder: when the link sends the bytes the log shows were sent
// next, it answers, from its own thread, with the bytes the log shows were received after them.
// A send that is not the next one of the log gets no answer and is counted, so a test sees at
// once where a run left the recorded one. A field problem becomes a regression test this way,
// without a recorder or the simulator. Pauses are skipped: the log holds no erasing.
#include "link_transport.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class ReplayTransport : public LinkTransport {
public:
    struct Exchange {
        QByteArray sent;
        std::vector<QByteArray> received; // in the chunks the port delivered them
    };
    // The exchanges of a link log's lines ("... > FE 00 00 01", "... < FE 03 20 ..."); notes
    // ("*") are skipped.
    static std::vector<Exchange> Parse(const QStringList& lines);

    explicit ReplayTransport(std::vector<Exchange> exchanges);
    ~ReplayTransport() override;

    void setListener(TransportListener* listener) override { listener_ = listener; }
    bool open(const QString&, int) override;
    void close() override;
    bool isOpen() const override;
    void clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm) override;
    void clear() override {}
    QString errorText() const override { return {}; }
    bool pause(std::chrono::milliseconds, const std::function<bool()>& cancelled) override
    {
        return !(cancelled && cancelled());
    }

    int unmatched() const; // sends the log did not show next
    int remaining() const; // exchanges of the log not played
    // Waits until every answer handed to the reading thread has been delivered.
    void drain();

private:
    void run();

    std::vector<Exchange> exchanges_;
    TransportListener* listener_ = nullptr;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stop_ = false;
    bool open_ = false;
    size_t next_ = 0;
    int unmatched_ = 0;
    std::thread thread_; // last: started when everything above exists
};
