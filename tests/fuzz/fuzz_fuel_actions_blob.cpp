// The reader of stored refuel and drain lists on arbitrary blobs: nothing outside the blob is read,
// and whatever it takes is written back to the same bytes.
#include "core/fuel/fuel_actions_blob.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray blob(reinterpret_cast<const char*>(data), qsizetype(size));
    const TFuelActions actions = FuelActionsFromBlob(blob);
    if (!actions.empty() && FuelActionsToBlob(actions) != blob.left(4 + 20 * qsizetype(actions.size()))) std::abort();
    return 0;
}
