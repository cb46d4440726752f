#pragma once
// A tank table as a spreadsheet sheet: a header row "VAL,U,U_POWER,U_REF", then one point a line
// with the point as decimal separator. The derived values (U_REDUCED, R_SENSOR) are not written:
// they follow from the car, as for points read from a recorder.
#include "core/calibration/grad_point.h"

#include <QByteArray>
#include <QString>

QByteArray GradToCsv(const TGrad& table);

struct TGradCsv {
    TGrad points;      // U, VAL, U_POWER and U_REF filled
    int errorLine = 0; // 1-based line of the first fault; 0 when the file was read
    QString error;     // what is wrong on that line
    bool ok() const { return errorLine == 0; }
};

// At most 20 points; an empty VAL cell is a point without a value (-1). Commas or semicolons
// separate the cells.
TGradCsv GradFromCsv(const QByteArray& text);
