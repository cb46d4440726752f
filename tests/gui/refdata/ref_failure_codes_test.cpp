// Every create, change and delete of the reference windows against a server that refuses it: the
// statement fails (a trigger raises) or the commit fails (a commit trigger raises once the table was
// touched). The user sees the operation's first or second code as an error, and the table keeps its
// rows.
#include "ref_db_fixture.h"
#include "refdata/equipment_fields.h"
#include "refdata/frm_car_types.h"
#include "refdata/frm_carriers.h"
#include "refdata/frm_cars.h"
#include "refdata/frm_devices.h"
#include "refdata/frm_drivers.h"
#include "refdata/serial_field.h"
#include "window_child.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace {

enum class Fault { Statement, Commit };

class RefFailureCodesTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        sql("CREATE EXCEPTION E_FAULT 'refused'");
        sql("CREATE TABLE T_TOUCHED (X INTEGER)");
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, CarFuelMeasureType, CarFuelMeasureRObr) "
            "VALUES ('А100АА', 1, 1200, 1, 47)");
        sql("INSERT INTO T_CarTypes (TypeName, DefaultUPower) VALUES ('Тип', 1200)");
        sql("INSERT INTO T_Registrators (RegSerNum, HWVersion, SWVersion, CarNumber, Calibrated) "
            "VALUES (?, 100, 100, 'А100АА', 1)",
            {Serial(0x301)});
        sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {Serial(0x401)});
        sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES ('Иванов', 'Пётр', 'Сергеевич')");
        ui_.clear();
    }

    void inject(const QString& table, Fault fault)
    {
        if (fault == Fault::Statement) {
            sql("CREATE TRIGGER T_FAULT FOR " + table +
                " BEFORE INSERT OR UPDATE OR DELETE AS BEGIN EXCEPTION E_FAULT; END");
            return;
        }
        sql("CREATE TRIGGER T_FAULT FOR " + table +
            " AFTER INSERT OR UPDATE OR DELETE AS BEGIN INSERT INTO T_TOUCHED VALUES (1); END");
        sql("CREATE TRIGGER T_FAULT_COMMIT ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS(SELECT 1 FROM T_TOUCHED)) THEN EXCEPTION E_FAULT; END");
    }
    void removeFault(Fault fault)
    {
        sql("DROP TRIGGER T_FAULT");
        if (fault == Fault::Commit)
            sql("DROP TRIGGER T_FAULT_COMMIT");
    }

    // The table's rows as texts, read in a transaction of their own.
    QStringList rows(const QString& table)
    {
        data_->Commit();
        std::vector<TDbRow> found;
        EXPECT_TRUE(data_->Select("SELECT * FROM " + table + " ORDER BY 1", {}, found));
        data_->Commit();
        QStringList out;
        for (const TDbRow& r : found) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << v.toString();
            out << cells.join('|');
        }
        return out;
    }
};

QString Added(const char* code)
{
    return QString(code) + ": Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию";
}
QString Changed(const char* code)
{
    return QString(code) + ": Ошибка при изменении: Информация не обновлена! Попробуйте повторить операцию";
}
QString Deleted(const char* code)
{
    return QString(code) + ": Ошибка при удалении: Информация не удалена! Попробуйте повторить операцию";
}
QString DeleteEnded(const char* code)
{
    return QString(code) + ": Ошибка при удалении! Попробуйте повторить операцию";
}
const QString kAsk = "yesno: Вы хотите удалить из базы данных?";

TEST_F(RefFailureCodesTest, EveryChangeShowsItsCodesAndLeavesTheTableAsItWas)
{
    TData& d = *data_;
    const auto cars = [&](const std::function<void(TfrmCars&)>& act) {
        TfrmCars w(d);
        w.ShowCar("А100АА");
        act(w);
    };
    const auto types = [&](const std::function<void(TfrmCarTypes&)>& act) {
        TfrmCarTypes w(d);
        act(w);
    };
    const auto recorders = [&](const std::function<void(TfrmDevices&)>& act) {
        TfrmDevices w(d);
        act(w);
    };
    const auto carriers = [&](const std::function<void(TfrmCarriers&)>& act) {
        TfrmCarriers w(d);
        act(w);
    };
    const auto drivers = [&](const std::function<void(TfrmDrivers&)>& act) {
        TfrmDrivers w(d);
        act(w);
    };
    const struct {
        const char* what;
        QString table;
        std::function<void()> act;
        QString asked; // the question before the change, if any
        QString statementFailed, commitFailed;
    } cases[] = {
        {"car create",
         "T_Cars",
         [&] {
             cars([](TfrmCars& w) {
                 w.btnCreate->click();
                 Child<QLineEdit>(w, "edtNumber")->setText("Н900НН");
                 w.btnCreate->click();
             });
         },
         {},
         Added("E1104"),
         Added("E1105")},
        {"car change",
         "T_Cars",
         [&] {
             cars([](TfrmCars& w) {
                 Child<TEquipmentFields>(w, "fields")->edtGSM->setText("9");
                 Child<QPushButton>(w, "btnChange")->click();
             });
         },
         {},
         Changed("E1113"),
         Changed("E1114")},
        {"car delete", "T_Cars",
         [&] {
             ui_.queueYes();
             cars([](TfrmCars& w) { Child<QPushButton>(w, "btnDelete")->click(); });
         },
         "yesno: Вы хотите удалить автомобиль А100АА из базы данных?", Deleted("E1107"), DeleteEnded("E1108")},
        {"car type create",
         "T_CarTypes",
         [&] {
             types([](TfrmCarTypes& w) {
                 w.btnCreate->click();
                 w.edtName->setText("Новый");
                 w.btnCreate->click();
             });
         },
         {},
         Added("E1202"),
         Added("E1203")},
        {"car type change",
         "T_CarTypes",
         [&] {
             types([](TfrmCarTypes& w) {
                 w.fields->spnTank1->setValue(77);
                 w.btnChange->click();
             });
         },
         {},
         Changed("E1206"),
         Changed("E1207")},
        {"car type delete", "T_CarTypes",
         [&] {
             ui_.queueYes();
             types([](TfrmCarTypes& w) { w.btnDelete->click(); });
         },
         kAsk, Deleted("E1204"), DeleteEnded("E1205")},
        {"recorder create",
         "T_Registrators",
         [&] {
             recorders([](TfrmDevices& w) {
                 w.btnCreate->click();
                 w.edtSerial->setText(Serial(0x302));
                 w.edtHW->setText("1");
                 w.edtSW->setText("1");
                 w.btnCreate->click();
             });
         },
         {},
         Added("E1401"),
         Added("E1402")},
        {"recorder change",
         "T_Registrators",
         [&] {
             recorders([](TfrmDevices& w) {
                 w.edtHW->setText("2");
                 w.btnChange->click();
             });
         },
         {},
         Changed("E1407"),
         Changed("E1408")},
        {"recorder free",
         "T_Registrators",
         [&] { recorders([](TfrmDevices& w) { w.btnFree->click(); }); },
         {},
         "E1411: Ошибка при изменении данных: Информация не изменена! Попробуйте повторить операцию",
         "E1412: Ошибка при изменении данных: Информация не изменена! Попробуйте повторить операцию"},
        {"recorder delete", "T_Registrators",
         [&] {
             ui_.queueYes();
             recorders([](TfrmDevices& w) { w.btnDelete->click(); });
         },
         kAsk, Deleted("E1405"), DeleteEnded("E1406")},
        {"carrier create",
         "T_Carriers",
         [&] {
             carriers([](TfrmCarriers& w) {
                 w.btnCreate->click();
                 w.edtSerial->setText(Serial(0x402));
                 w.btnCreate->click();
             });
         },
         {},
         Added("E1001"),
         Added("E1002")},
        {"carrier change",
         "T_Carriers",
         [&] {
             carriers([](TfrmCarriers& w) {
                 w.chkInUse->setChecked(false);
                 w.btnChange->click();
             });
         },
         {},
         "E1007: Ошибка при изменении данных: Информация не обновлена! Попробуйте повторить операцию",
         "E1008: Ошибка при изменении данных: Информация не обновлена! Попробуйте повторить операцию"},
        {"carrier delete", "T_Carriers",
         [&] {
             ui_.queueYes();
             carriers([](TfrmCarriers& w) { w.btnDelete->click(); });
         },
         kAsk, Deleted("E1005"), DeleteEnded("E1006")},
        {"driver add",
         "T_Drivers",
         [&] {
             drivers([](TfrmDrivers& w) {
                 w.edtSurname->setText("Петров");
                 w.btnCreate->click();
             });
         },
         {},
         Added("E1501"),
         Added("E1502")},
        {"driver change",
         "T_Drivers",
         [&] {
             drivers([](TfrmDrivers& w) {
                 w.edtName->setText("Иван");
                 w.btnChange->click();
             });
         },
         {},
         Changed("E1505"),
         Changed("E1506")},
        {"driver delete", "T_Drivers",
         [&] {
             ui_.queueYes();
             drivers([](TfrmDrivers& w) { w.btnDelete->click(); });
         },
         kAsk, Deleted("E1503"), DeleteEnded("E1504")},
    };
    for (const auto& c : cases) {
        for (const Fault fault : {Fault::Statement, Fault::Commit}) {
            const bool statement = fault == Fault::Statement;
            SCOPED_TRACE(std::string(c.what) + (statement ? ", statement refused" : ", commit refused"));
            const QStringList before = rows(c.table);
            inject(c.table, fault);
            ui_.clear();
            c.act();
            QStringList expected;
            if (!c.asked.isEmpty())
                expected << c.asked;
            expected << Error(statement ? c.statementFailed : c.commitFailed);
            EXPECT_EQ(shownKinds(), expected);
            removeFault(fault);
            EXPECT_EQ(rows(c.table), before);
        }
    }
}

} // namespace
