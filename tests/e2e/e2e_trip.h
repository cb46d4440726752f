#pragma once
// What the end-to-end trip tests share: the order header an office would issue for the test car,
// and running a built program.
#include "core/recorder/order_header.h"
#include "trip_header.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The test car, and the recorder and carrier serial numbers the simulator plays.
inline const QString kCar = QStringLiteral("А123ВС");
inline const QString kRecorder = QStringLiteral("1.01.0001.9-0000001.2");
inline const QString kCarrier = QStringLiteral("1.02.0304.E-0000012.1");

// Runs a program of the build (KEM_BIN_DIR) with the arguments; stdout parsed as JSON into json
// when given. Returns the exit code (-1 when it did not run); stderr goes to errors.
int RunProgram(const QString& name, const QStringList& args, QJsonObject* json, QString* errors = nullptr,
               const QString& workDir = {});

// A scenario file of tests/data/scenarios.
QString ScenarioPath(const QString& name);

// The JSON object of a simulator answer ("ok {...}").
inline QJsonObject Truth(const QString& answer)
{
    return QJsonDocument::fromJson(answer.mid(answer.indexOf('{')).toUtf8()).object();
}

inline double Sum(const QJsonArray& a)
{
    double s = 0;
    for (const auto& v : a)
        s += v.toDouble();
    return s;
}
