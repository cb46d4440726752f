#pragma once
// How the protocol files of tests/data/golden were made: the recipe of each case.
#include "core/decoding/protokol_record.h"
#include "core/recorder/order_header.h"

#include <QString>

struct TGoldenInput {
    TOrderHeader header;
    TProtokolRecords records;
};

// The header and records of a case of kGoldenCases.
TGoldenInput MakeGoldenInput(const QString& name);
