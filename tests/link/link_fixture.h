#pragma once
// A link over a pseudo-terminal to a fresh simulator, with the link log written to a temporary file.
#include "kem_proto_ll.h"
#include "logging_transport.h"
#include "quick_serial.h"
#include "sim_pages.h"
#include "sim_process.h"
#include "temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

class LinkOverPty : public ::testing::Test {
protected:
    explicit LinkOverPty(const QStringList& simArgs = {}) : sim(simArgs) {}

    void SetUp() override
    {
        ASSERT_TRUE(sim.started());
        link = MakeLink();
        ASSERT_TRUE(link->Open(sim.path(), true, true));
    }

    std::unique_ptr<TKemProtoLL> MakeLink()
    {
        auto port = std::make_unique<QuickSerialTransport>();
        quick = port.get();
        return std::make_unique<TKemProtoLL>(std::make_unique<LoggingTransport>(std::move(port), dir.file("link.log")));
    }

    // The link log's lines of one direction ('>' sent, '<' received), without their time stamps.
    QStringList LogLines(char direction) const
    {
        QFile f(dir.file("link.log"));
        f.open(QIODevice::ReadOnly);
        QStringList out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const int at = line.indexOf(QByteArray(" ") + direction + ' ');
            if (at == 23)
                out << QString::fromLatin1(line.mid(at + 3));
        }
        return out;
    }

    bool Load(int page, const std::vector<uint8_t>& bytes) { return LoadPages(sim, dir, page, bytes); }
    std::vector<uint8_t> Dump(int page, int count) { return DumpPages(sim, dir, page, count); }

    TestDir dir;
    SimProcess sim;
    QuickSerialTransport* quick = nullptr; // the port of the link made last
    std::unique_ptr<TKemProtoLL> link;
};
