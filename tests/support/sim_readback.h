#pragma once
// What a test reads back from the simulator's carrier after a workflow wrote to it.
#include "sim_process.h"
#include "temp_dir.h"

#include "core/recorder/order_header.h"

// The order header on carrier pages 0 ... 15 (dumped through a file in dir).
inline TOrderHeader SimCarrierHeader(SimProcess& sim, const TestDir& dir)
{
    return TOrderHeader::FromBytes(sim.dump(dir.file("header-pages.bin"), 0, 16));
}

// Register k of the carrier ("reg K" answers "ok 0x...").
inline uint64_t SimRegister(SimProcess& sim, int k)
{
    return sim.command(QString("reg %1").arg(k)).mid(3).toULongLong(nullptr, 16);
}
