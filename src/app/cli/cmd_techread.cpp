// kemsys-cli techread FILE [--csv OUT.csv]: the technological read of a protocol file (.kpr, .kpg)
// as the window "Технологические данные" shows it: the counts as JSON, and with --csv every row
// with the window's columns (a point as the decimal, "Кн" as 1 or 0, then the row's colour).
#include "cli_registry.h"

#include "core/decoding/tech_read.h"
#include "core/files/protocol_file.h"

using namespace techread;

namespace {

const char* const kColourNames[] = {"", "green", "yellow", "grey"};

QByteArray RowsCsv(const std::vector<TTechRow>& rows)
{
    QStringList captions = Headings().mid(colNumber, colEmpty);
    captions << "colour";
    QString text = captions.join(',') + '\n';
    for (size_t i = 0; i < rows.size(); ++i) {
        QStringList cells;
        for (int column = colNumber; column < colEmpty; ++column)
            cells << (column == colButton ? QString(rows[i].button() ? "1" : "0")
                                          : TechCellText(rows[i], int(i), column, '.'));
        cells << kColourNames[int(rows[i].Colour)];
        text += cells.join(',') + '\n';
    }
    return text.toUtf8();
}

int CountColour(const std::vector<TTechRow>& rows, RowColour colour)
{
    return int(std::count_if(rows.begin(), rows.end(), [colour](const TTechRow& r) { return r.Colour == colour; }));
}

int RunTechRead(const CliArgs& args, Interaction& ui)
{
    if (args.positional.size() != 1)
        return CliUsage(args);
    TOrderHeader header;
    TProtokolRecords records;
    if (!LoadProtocolFile(args.positional[0], &header, &records, ui))
        return CliFail("cannot read the protocol file " + args.positional[0]);
    const TTechRead read = BuildTechRead(records);
    const QString csvPath = args.option("--csv");
    if (!csvPath.isEmpty() && !CliWriteFile(csvPath, RowsCsv(read.Rows)))
        return 1;
    const auto buttons =
        std::count_if(read.Rows.begin(), read.Rows.end(), [](const TTechRow& r) { return r.button(); });
    PrintJson({{"file", args.positional[0]},
               {"records", qint64(records.size())},
               {"rows", qint64(read.Rows.size())},
               {"buttonRows", qint64(buttons)},
               {"statusRows", CountColour(read.Rows, RowColour::Status)},
               {"switchOffRows", CountColour(read.Rows, RowColour::SwitchOff)}});
    return 0;
}

const CliCommand reg("techread", "techread FILE [--csv OUT.csv]", RunTechRead, {"--csv"});

} // namespace
