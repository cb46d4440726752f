#include "golden_files.h"

#include <QFile>
#include <QList>

GoldenRegeneration GoldenRegenerationRequested()
{
    const QByteArray value = qgetenv("KEM_REGENERATE_GOLDEN");
    if (value.isEmpty() || value == "0")
        return GoldenRegeneration::None;
    return value == "inputs" ? GoldenRegeneration::Inputs : GoldenRegeneration::Outputs;
}

QString FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n'), b = actual.split('\n');
    const auto quoted = [](const QByteArray& line) { return "'" + QString::fromUtf8(line) + "'"; };
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString where = QString("line %1: ").arg(i + 1);
        if (i >= a.size())
            return where + "expected the end, got " + quoted(b[i]);
        if (i >= b.size())
            return where + "expected " + quoted(a[i]) + ", got the end";
        if (a[i] != b[i])
            return where + "expected " + quoted(a[i]) + ", got " + quoted(b[i]);
    }
    return {};
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
