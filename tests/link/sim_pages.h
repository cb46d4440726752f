#pragma once
// Carrier pages of the simulator for tests: a recognisable pattern, loaded before and dumped after.
#include "link_codes.h"
#include "sim_process.h"
#include "temp_dir.h"

#include <cstdint>
#include <vector>

// Every page differs from its neighbours, so a page taken for another shows.
inline std::vector<uint8_t> PagePattern(int pages, int seed)
{
    std::vector<uint8_t> bytes(size_t(pages) * kemlink::kPageSize);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 31 + i / kemlink::kPageSize * 7 + seed);
    return bytes;
}

inline std::vector<uint8_t> PagesOf(const std::vector<uint8_t>& bytes, int first, int count)
{
    const auto from = bytes.begin() + ptrdiff_t(first) * kemlink::kPageSize;
    return {from, from + ptrdiff_t(count) * kemlink::kPageSize};
}

inline bool LoadPages(SimProcess& sim, const TestDir& dir, int page, const std::vector<uint8_t>& bytes)
{
    return sim.load(dir.file("load.bin"), bytes.data(), qint64(bytes.size()), page);
}

inline std::vector<uint8_t> DumpPages(SimProcess& sim, const TestDir& dir, int page, int count)
{
    const QByteArray bytes = sim.dump(dir.file("dump.bin"), page, count);
    return {bytes.begin(), bytes.end()};
}
