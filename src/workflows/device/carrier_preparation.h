#pragma once
// The steps an order issue and a calibration order share: the carrier made empty before a header
// is written (cleared only when the user agrees), and the header written into pages 0 ... 15.
#include <QString>

class DeviceOperations;
class Interaction;
class TOrderHeader;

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
