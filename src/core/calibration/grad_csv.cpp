#include "core/calibration/grad_csv.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxPoints = 20;
// No tank holds more: the car record names a tank's volume in whole litres as a 16-bit number.
constexpr double kMaxLitres = 65535;
constexpr double kMaxCode = 65535; // the sensor's converter reading
const QStringList kColumns{"VAL", "U", "U_POWER", "U_REF"};

QString Number(long double v)
{
    return QString::number(double(v), 'g', 15);
}

QStringList Cells(const QString& line)
{
    static const QRegularExpression separators("[,;]");
    QStringList cells = line.split(separators);
    for (QString& c : cells)
        c = c.trimmed();
    return cells;
}

// One cell as a finite number; an empty VAL is allowed and means "no value".
bool ReadCell(const QString& cell, int column, long double& out, QString& error)
{
    if (cell.isEmpty() && column == 0) {
        out = -1;
        return true;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(cell, &ok);
    if (!ok || !std::isfinite(v)) {
        error = QString("столбец %1: \"%2\" не является числом").arg(kColumns[column], cell);
        return false;
    }
    if (column == 0 && v > kMaxLitres) {
        error = QString("%1 л больше, чем вмещает любой бак (%2 л)").arg(cell).arg(kMaxLitres);
        return false;
    }
    if (column == 1 && (v < 0 || v > kMaxCode)) {
        error = QString("код U \"%1\" вне диапазона 0..%2").arg(cell).arg(kMaxCode);
        return false;
    }
    out = v;
    return true;
}

// Why a sheet whose every line reads is still no table: no point has litres, or every point has
// the same code, so that no reading could ever be told from another. Empty when it is a table.
QString Meaningless(const TGrad& points)
{
    if (points.empty())
        return "в листе нет ни одной точки";
    if (std::none_of(points.begin(), points.end(), [](const TGradPoint& p) { return p.VAL >= 0; }))
        return "ни у одной точки нет значения VAL (литров)";
    if (points.size() > 1 &&
        std::all_of(points.begin(), points.end(), [&](const TGradPoint& p) { return p.U == points.front().U; }))
        return QString("у всех точек один и тот же код U (%1)").arg(Number(points.front().U));
    return {};
}

} // namespace

QByteArray GradToCsv(const TGrad& table)
{
    QByteArray out = kColumns.join(',').toUtf8() + "\n";
    for (const TGradPoint& p : table)
        out += QStringList{Number(p.VAL), Number(p.U), Number(p.U_POWER), Number(p.U_REF)}.join(',').toUtf8() + "\n";
    return out;
}

TGradCsv GradFromCsv(const QByteArray& text)
{
    TGradCsv result;
    const QStringList lines = QString::fromUtf8(text).split('\n');
    auto fail = [&result](int line, const QString& why) {
        result.points.clear();
        result.errorLine = line;
        result.error = why;
        return result;
    };
    int lastPointLine = 1;
    if (lines.isEmpty() || Cells(lines[0]).join(',').toUpper().remove('"') != kColumns.join(','))
        return fail(1, "ожидается заголовок " + kColumns.join(','));
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = Cells(line);
        if (cells.size() != kColumns.size())
            return fail(i + 1, QString("ожидается %1 значения, найдено %2").arg(kColumns.size()).arg(cells.size()));
        if (result.points.size() == kMaxPoints)
            return fail(i + 1, QString("больше %1 точек").arg(kMaxPoints));
        TGradPoint p;
        long double* fields[] = {&p.VAL, &p.U, &p.U_POWER, &p.U_REF};
        QString why;
        for (int c = 0; c < kColumns.size(); ++c)
            if (!ReadCell(cells[c], c, *fields[c], why))
                return fail(i + 1, why);
        result.points.push_back(p);
        lastPointLine = i + 1;
    }
    if (const QString why = Meaningless(result.points); !why.isEmpty())
        return fail(lastPointLine, why);
    return result;
}
