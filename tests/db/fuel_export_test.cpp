// The fuel export file compared whole, byte for byte: Windows-1251, CR LF, "@@@" separators, the
// orders whose end date lies in the period, and an old file kept when the export fails.
#include "core/recorder/cp1251.h"
#include "db_fixture.h"
#include "order_rows_fixture.h"
#include "period/fuel_export.h"
#include "small_fs.h"

#include <QFile>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

OrderRow exported(const char* start, const char* end, const char* car, double litres, int state = 2)
{
    OrderRow r;
    r.state = state;
    r.orderStart = At(start);
    r.orderEnd = At(end);
    r.car = car;
    r.fuel = litres;
    return r;
}

// The period of the fixture: 01.02.2005 to 28.02.2005.
const QDate kFrom(2005, 2, 1), kTo(2005, 2, 28);

class FuelExportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        open(path);
        out = dir.file("Fuel.txt");
    }
    QString out;
};

TEST_F(FuelExportTest, FileHoldsOneBlockPerOrderEndingInThePeriod)
{
    InsertOrders(*data, {
                            exported("01.02.2005", "01.02.2005", "А123ВС", 12.5), // ends on the first day
                            exported("20.01.2005", "28.02.2005", "В777ОР", 12),   // ends on the last day
                            exported("10.02.2005", "01.03.2005", "Е001КХ", 30),   // starts in the period, ends after it
                            exported("05.01.2005", "31.01.2005", "К002МН", 40),   // ends before it
                            exported("03.02.2005", "09.02.2005", "М003ОР", 12.345, 0),     // any state is exported
                            exported("28.02.2005 08:00", "28.02.2005 18:00", "Н004СТ", 5), // after the last midnight
                            exported("04.02.2005", "05.02.2005", "Р005УФ", 0),             // no consumption stored
                        });
    ASSERT_TRUE(data->Exec("UPDATE T_Orders SET FuelExpTotal = NULL WHERE CarNumber = ?", {"Р005УФ"}));
    ASSERT_TRUE(data->Commit());
    ASSERT_TRUE(ExportFuel(*data, kFrom, kTo, out, ui));
    const QString expected = "@@@\r\n"
                             "НАЧ01022005;\r\nКОН01022005;\r\n12.5;\r\nА123ВС;\r\n@@@\r\n"
                             "НАЧ20012005;\r\nКОН28022005;\r\n12;\r\nВ777ОР;\r\n@@@\r\n"
                             "НАЧ03022005;\r\nКОН09022005;\r\n12.345;\r\nМ003ОР;\r\n@@@\r\n"
                             "НАЧ04022005;\r\nКОН05022005;\r\n;\r\nР005УФ;\r\n@@@\r\n";
    EXPECT_EQ(readAll(out), ToCp1251(expected));
    // The export ends with a word that it is done, and nothing else.
    EXPECT_EQ(ui.texts(), QStringList{"Экспорт топлива выполнен.\nФайл: " + out});
    EXPECT_EQ(ui.textsOf("information").size(), 1);
}

TEST_F(FuelExportTest, PeriodWithoutOrdersGivesTheSeparatorLineAlone)
{
    InsertOrders(*data, {exported("05.01.2005", "31.01.2005", "К002МН", 40)});
    ASSERT_TRUE(ExportFuel(*data, kFrom, kTo, out, ui));
    EXPECT_EQ(readAll(out), QByteArray("@@@\r\n"));
}

TEST_F(FuelExportTest, CharacterWithoutWindows1251CodeIsNamedInAWarning)
{
    InsertOrders(*data, {exported("01.02.2005", "02.02.2005", "Ā123", 1)});
    ASSERT_TRUE(ExportFuel(*data, kFrom, kTo, out, ui));
    EXPECT_EQ(readAll(out), ToCp1251("@@@\r\nНАЧ01022005;\r\nКОН02022005;\r\n1;\r\n?123;\r\n@@@\r\n"));
    ASSERT_EQ(ui.messages().size(), 2u); // the warning, then the word that the export is done
    EXPECT_EQ(ui.messages()[0].kind, "warning");
    EXPECT_EQ(ui.messages()[0].text, "Задание 1: гос.номер \"Ā123\" содержит символы, которых нет в кодировке "
                                     "Windows-1251; в файл они записаны знаком \"?\".");
}

TEST_F(FuelExportTest, FailedQueryKeepsThePreviousFile)
{
    ASSERT_TRUE(WriteFile(out, "previous export\r\n"));
    data->Close();
    EXPECT_FALSE(ExportFuel(*data, kFrom, kTo, out, ui));
    EXPECT_EQ(readAll(out), QByteArray("previous export\r\n"));
    const QStringList errors = ui.textsOf("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              "Экспорт топлива не выполнен: ошибка чтения заданий из базы данных. Файл \"" + out + "\" не изменен.");
}

TEST_F(FuelExportTest, FullDiskKeepsThePreviousFile)
{
    SmallFs fs;
    SKIP_WITHOUT_SMALL_FS(fs);
    InsertOrders(*data, {exported("01.02.2005", "10.02.2005", "А123ВС", 12.5)});
    out = fs.file("Fuel.txt");
    ASSERT_TRUE(WriteFile(out, "previous export\r\n"));
    ASSERT_TRUE(fs.fill());
    EXPECT_FALSE(ExportFuel(*data, kFrom, kTo, out, ui));
    EXPECT_EQ(readAll(out), QByteArray("previous export\r\n"));
    const QStringList errors = ui.textsOf("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Экспорт топлива не выполнен: ошибка записи файла \"" + out + "\""))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith("Файл не изменен.")) << errors[0].toStdString();
}

TEST_F(FuelExportTest, UnwritableTargetIsAnErrorAndCreatesNothing)
{
    const QString target = dir.file("missing/Fuel.txt");
    EXPECT_FALSE(ExportFuel(*data, kFrom, kTo, target, ui));
    EXPECT_FALSE(QFile::exists(target));
    const QStringList errors = ui.textsOf("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Экспорт топлива не выполнен: ошибка записи файла \"" + target + "\""))
        << errors[0].toStdString();
}

} // namespace
