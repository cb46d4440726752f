#include "core/calibration/grad_csv.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

constexpr int kMaxPoints = 20;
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
    out = v;
    return true;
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
    }
    return result;
}
