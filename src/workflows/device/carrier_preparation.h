#pragma once
// The carrier steps the device workflows share: the carrier made empty before a header is written
// (cleared only when the user agrees), the header written into pages 0 ... 15 or read from them,
// and the recorder's register group written.
#include "device_outcome.h"

#include <QString>

class DeviceOperations;
class Interaction;
class TOrderHeader;
struct TRecorderRegisters;

// Each writer reports with its own codes.
struct TCarrierMessages {
    QString pollFailed; // the state fetch failed
    QString wrongState; // the carrier is still not empty after three rounds
    QString writeFailed;
};

// Up to three rounds: an empty carrier (mode 4) ends them; a carrier holding data (mode 2) is
// cleared after the warning question, whose default button is No; any other mode is polled
// again. False after the answer No (without a message) or after a message.
bool PrepareEmptyCarrier(DeviceOperations& device, Interaction& ui, const TCarrierMessages& messages);

// The header into carrier pages 0 ... 15 with the progress window "Запись заголовка". The user's
// abort gives the warning "Прервано пользователем!", any other failure messages.writeFailed.
bool WriteHeaderPages(DeviceOperations& device, const TOrderHeader& header, Interaction& ui,
                      const TCarrierMessages& messages);

// The header from carrier pages 0 ... 15 with the progress window "Чтение заголовка". The user's
// abort gives the warning "Прервано пользователем!", any other failure E1307; the header is then
// left as it was.
DeviceOutcome ReadHeaderPages(DeviceOperations& device, Interaction& ui, TOrderHeader& header);

// The register group written as the issue and the calibration order write it; true when the
// recorder took it without an error.
bool WriteRegisters(DeviceOperations& device, const TRecorderRegisters& table);
