// kemsys-cli order new / show / list through the built program on a real embedded database.
#include "cli_run.h"
#include "db_fixture.h"
#include "schema_upgrade.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

class OrderCliTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepare(path, {"INSERT INTO T_CarTypes (UID, TypeName) VALUES (3, 'ГАЗель')",
                       "INSERT INTO T_Cars (CarNumber, CarTypeRef, CarTank1Vol, CarGSM) VALUES ('В777ОР', 3, 80, 12.5)",
                       "INSERT INTO T_Cars (CarNumber, CarTypeRef) VALUES ('А123ВС77', 3)",
                       "INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES ('1.11.1111.1-1111111.1', 'В777ОР')"});
    }
    CliRun run(QStringList args)
    {
        args << "--db" << path;
        return RunCli(args);
    }
};

TEST_F(OrderCliTest, NewOrderIsStoredAndShownWithEveryColumn)
{
    const CliRun made = run({"order", "new", "--car", "в777ор", "--start", "01.03.2026", "--end", "05.03.2026",
                             "--route", "Склад — \"Магазин\"", "--driver", "Иванов Иван", "--driver", "Сидоров",
                             "--doc", "17", "--description", "строка 1\nстрока 2"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const int number = made.json().value("OrderUID").toInt();
    const QString guid = made.json().value("GUID").toString();
    EXPECT_GT(number, 0);
    EXPECT_TRUE(guid.startsWith('{') && guid == guid.toUpper()) << guid.toStdString();

    const CliRun shown = run({"order", "show", QString::number(number)});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QJsonObject o = shown.json();
    EXPECT_EQ(o.value("CarNumber").toString(), "В777ОР");
    EXPECT_EQ(o.value("CarTypeName").toString(), "ГАЗель");
    EXPECT_EQ(o.value("RegSerNum").toString(), "1.11.1111.1-1111111.1");
    EXPECT_EQ(o.value("OrderStartDate").toString(), "2026-03-01 00:00:00");
    EXPECT_EQ(o.value("OrderEndDate").toString(), "2026-03-05 00:00:00");
    EXPECT_EQ(o.value("PathName").toString(), "Склад — \"Магазин\"");
    EXPECT_EQ(o.value("Driver2Name").toString(), "Сидоров");
    EXPECT_EQ(o.value("Driver3Name").toString(), "");
    EXPECT_EQ(o.value("DocNum").toString(), "17");
    EXPECT_EQ(o.value("OrderDescLong").toString(), "строка 1\r\nстрока 2\r\n");
    EXPECT_EQ(o.value("OrderState").toInt(-1), 0);
    EXPECT_EQ(o.value("CarTank1Vol").toInt(), 80);
    EXPECT_DOUBLE_EQ(o.value("CarTypGSM").toDouble(), 12.5);
    EXPECT_EQ(o.value("GUID").toString(), guid);
    EXPECT_EQ(o.value("blobSizes").toObject().value("FuelActions").toInt(), 4);
    EXPECT_EQ(o.value("blobSizes").toObject().value("FuelGraph").toInt(-1), 0);
    EXPECT_TRUE(o.value("fuelEvents").toArray().isEmpty());

    const CliRun listed = run({"order", "list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray orders = listed.json().value("orders").toArray();
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].toObject().value("OrderUID").toInt(), number);
    EXPECT_EQ(orders[0].toObject().value("GUID").toString(), guid);
    EXPECT_EQ(orders[0].toObject().value("CarNumber").toString(), "В777ОР");
}

TEST_F(OrderCliTest, QuestionsAreAnsweredByFlagsAndRefusalsFail)
{
    struct Case {
        QStringList args;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {{"--car", "Н000"}, 1, "отсутствует автомобиль"},
        {{"--car", "Н000", "--no"}, 1, "-> no"},
        {{"--car", "Н000", "--yes"}, 0, "Все равно сохранить? -> yes"},
        {{"--car", ""}, 1, "Не указан госномер автомобиля"},
        {{"--car", "В777ОР", "--start", "1.3.26"}, 1, "--start"},
        {{"--car", "В777ОР", "--start", "05.03.2026", "--end", "01.03.2026"},
         1,
         "warning: Неверно задан интервал отчетного периода!"},
        {{"--car", "В777ОР", "--driver", "1", "--driver", "2", "--driver", "3", "--driver", "4", "--driver", "5"},
         1,
         "at most 4"},
        {{"--car", "中"}, 1, "Windows-1251"},
        // Texts that go onto the carrier are refused, never cut: a longer number is no other car.
        {{"--car", "А123ВС777777", "--yes"}, 1, "Госномер автомобиля длиннее 8 символов"},
        {{"--car", "В777\tОР", "--yes"}, 1, "управляющие символы"},
        {{"--car", "В777ОР", "--route", QString(256, u'М')}, 1, "Маршрут длиннее 255 символов"},
        {{"--car", "В777ОР", "--driver", QString(65, u'И')}, 1, "Имя водителя длиннее 64 символов"},
        {{"--car", "В777ОР", "--route", "Склад → Магазин"}, 1, "\"→\" не входят в кодировку Windows-1251"},
        {{"--car", "В777ОР", "--driver", "Иванов\nПётр"}, 1, "управляющие символы"},
        {{"--car", "В777ОР", "--route", QString(255, u'М'), "--driver", QString(64, u'И')}, 0, ""},
        {{"--car", "В777ОР"}, 0, ""},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(QStringList{"order", "new"} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        if (r.exitCode == 0)
            ++stored;
    }
    EXPECT_EQ(run({"order", "list"}).json().value("orders").toArray().size(), stored);
    EXPECT_EQ(run({"order", "show", "999"}).exitCode, 1);
    EXPECT_EQ(run({"order", "show", "x"}).exitCode, 2); // a wrong call, not a failure
}

TEST_F(OrderCliTest, OuterBlanksOfTheCarNumberAreTrimmed)
{
    const CliRun made = run({"order", "new", "--car", "  в777ор "});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QJsonObject o = run({"order", "show", QString::number(made.json().value("OrderUID").toInt())}).json();
    EXPECT_EQ(o.value("CarNumber").toString(), "В777ОР");
    EXPECT_EQ(o.value("RegSerNum").toString(), "1.11.1111.1-1111111.1"); // bound to the car
}

// The order commands of the command line follow the order's state as the window's buttons do:
// nothing is stored or touched when the state does not offer the command.
TEST_F(OrderCliTest, OrderCommandsFollowTheOrderState)
{
    const CliRun made = run({"order", "new", "--car", "В777ОР"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString n = QString::number(made.json().value("OrderUID").toInt());
    struct Case {
        int state;
        QStringList command;
        const char* reason;
    };
    const Case cases[] = {
        {0, {"close"}, "state 0 \"Создано\", where \"Выполнено\" is not offered"},
        {0, {"read", "--file", "none.kpr"}, "state 0 \"Создано\", where \"Чтение\" is not offered"},
        {1, {"close"}, "state 1 \"Выдано\", where \"Выполнено\" is not offered"},
        {1, {"issue", "--port", "/dev/null"}, "state 1 \"Выдано\", where \"Выдать\" is not offered"},
        {2, {"read", "--file", "none.kpr"}, "state 2 \"Выполнено\", where \"Чтение\" is not offered"},
        {2, {"close"}, "state 2 \"Выполнено\", where \"Выполнено\" is not offered"},
        {3, {"issue", "--port", "/dev/null"}, "state 3 \"Считано\", where \"Выдать\" is not offered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.join(' ').toStdString());
        prepare(path, {QString("UPDATE T_Orders SET OrderState = %1, OrderComplete = 0").arg(c.state)});
        QStringList args{"order", c.command[0], n};
        const CliRun r = run(args + c.command.mid(1) + QStringList{"--workdir", dir.file("work")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.reason))) << r.err.toStdString();
        const QJsonObject shown = run({"order", "show", n}).json();
        EXPECT_EQ(shown.value("OrderState").toInt(-1), c.state);
        EXPECT_EQ(shown.value("OrderComplete").toInt(-1), 0);
    }
}

} // namespace
