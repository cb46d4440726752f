// The header check and every field getter on arbitrary bytes; a sealed header must stay intact.
#include "core/recorder/car_data.h"
#include "core/recorder/order_header.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOrderHeader h = TOrderHeader::FromBytes(data, qsizetype(size));
    (void)h.IsIntact();
    TCarData car;
    FillCarFromHeader(car, h);
    (void)h.GuidText();
    (void)h.OrderDescLong();
    (void)h.TempPoints();
    for (int i = 0; i < hdr::DriverCount; ++i)
        (void)h.DriverName(i);
    (void)h.OrderStartDate();
    (void)h.DocDate();
    h.Seal();
    if (!h.IsIntact())
        std::abort();
    // Storing a car read from a header is a fixed point after one round: a second round changes nothing.
    TOrderHeader once;
    StoreCarInHeader(car, once);
    TCarData back;
    FillCarFromHeader(back, once);
    TOrderHeader twice;
    StoreCarInHeader(back, twice);
    if (!(once == twice) || back.Tank1K != car.Tank1K)
        std::abort();
    return 0;
}
