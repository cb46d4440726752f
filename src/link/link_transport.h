#pragma once
// The byte pipe under the link. The serial port is one transport; a logging wrapper that writes a
// hex dump of every byte is another, and tests may add their own. Received bytes are delivered on
// the transport's own reading thread, in chunks of any size.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

struct TransportListener {
    virtual ~TransportListener() = default;
    virtual void received(const uint8_t* data, size_t n) = 0;
    // The port went away under the link (adapter unplugged): it is closed now.
    virtual void portLost() = 0;
};

class LinkTransport {
public:
    // How often a wait of the link looks whether the user has aborted.
    static constexpr std::chrono::milliseconds kPollStep{20};

    virtual ~LinkTransport() = default;

    // Set once, before the first open.
    virtual void setListener(TransportListener* listener) = 0;
    // Opens the port (8N1, no flow control) and returns when it is open or has failed.
    virtual bool open(const QString& systemName, int baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever both driver buffers hold, runs arm, then writes the bytes in one write, all in
    // the order of the reading thread: bytes it took in before reach the listener before arm runs,
    // so they can never be taken for the answer to these bytes.
    virtual void clearAndWrite(const QByteArray& bytes, const std::function<void()>& arm) = 0;
    virtual void clear() = 0;
    virtual QString errorText() const = 0;
    // A line for the link log (a retry and its reason); transports without a log ignore it.
    virtual void note(const QString&) {}
    // The time the recorder is given to work on its own (erasing after the clearing command).
    // Sleeps in poll steps and stops early, returning false, once cancelled says so. A transport
    // that plays a recorder back may shorten the pause or skip it.
    virtual bool pause(std::chrono::milliseconds ms, const std::function<bool()>& cancelled);
};
