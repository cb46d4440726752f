#pragma once
// Reading the protocol from a carrier: what to read (from the recording position, register 5),
// how to turn the pages into records, and what to tell the user when it fails. The transfer
// itself belongs to the communication manager.
#include "core/decoding/protokol_record.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class Interaction;

// Result codes of the read: as for the read workflow.
enum TProtocolReadResult : int { prDone = 0, prReadError = 1, prCancelled = 3 };

struct TProtocolReadPlan {
    int Result = prDone; // prDone: read Pages pages from page 128 and keep Records records
    uint32_t Pages = 0;  // pages to request (the page being written included)
    uint32_t Records = 0;
};

// What an empty protocol tells the user: each reading names its own purpose.
struct TEmptyProtocolMessage {
    QString Text = QStringLiteral("E1735: Протокол пуст! Невозможно закрыть задание");
    bool Warning = false; // a warning rather than an error
};

// P (bytes 0-1) is the page being written, c (byte 2) the records already in it. More than 44
// records in a page ask whether to go on without them; an empty protocol is reported as told.
TProtocolReadPlan PlanProtocolRead(uint64_t recordingPosition, Interaction& ui,
                                   const TEmptyProtocolMessage& empty = {});

// True when the manager delivered exactly the pages asked for.
bool ProtocolPagesComplete(const QByteArray& bytes, const TProtocolReadPlan& plan);

// The first plan.Records records of the pages read.
TProtokolRecords RecordsFromPages(const QByteArray& bytes, uint32_t records);
