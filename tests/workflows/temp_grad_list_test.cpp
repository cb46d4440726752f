// Temperature calibration points of a recorder: every change committed at once, changes found by
// their key, only the columns typed written, at the precision typed.
#include "calibration/temp_grad_list.h"
#include "current_db.h"

namespace {

class TempGradListTest : public CurrentDbTest {
protected:
    void SetUp() override
    {
        CurrentDbTest::SetUp();
        sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, U_POWER, VAL) VALUES ('R1', 1, 1.25, 12.125, 40.0625)");
        sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, U_POWER, VAL) VALUES ('R1', 1, 3.5, NULL, NULL)");
        sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES ('R1', 2, 3.5, 7)");
    }
    int points() { return row("SELECT COUNT(*) AS N FROM T_GRAD WHERE TYPE_GRAD = 1").integer("N"); }
    void expectOnlyError(const QString& text)
    {
        QStringList shown;
        for (const auto& m : ui_.messages())
            if (m.kind != "plain")
                shown << m.kind + ": " + m.text;
        EXPECT_EQ(shown, QStringList{"error: " + text});
    }
};

TEST_F(TempGradListTest, ListsInAscendingUAndDrawsOnlyPointsWithValues)
{
    TGradTempList list(*data_, ui_);
    ASSERT_TRUE(list.open("R1", 1));
    ASSERT_EQ(list.points().size(), 2u);
    EXPECT_EQ(list.points()[0].u, 1.25);
    EXPECT_FALSE(list.points()[1].val.has_value());
    const auto curve = list.chartPoints();
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0], std::make_pair(1.25, 40.0625));
}

TEST_F(TempGradListTest, EveryChangeSurvivesALaterRollback)
{
    TGradTempList list(*data_, ui_);
    list.open("R1", 1);
    ASSERT_TRUE(list.insert({0.5, std::nullopt, 100.0}));
    data_->Rollback();
    EXPECT_EQ(points(), 3);
    ASSERT_TRUE(list.remove(1)); // ascending U: 0.5, 1.25, 3.5
    data_->Rollback();
    EXPECT_EQ(points(), 2);
    EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_GRAD WHERE TYPE_GRAD = 1 AND U = 1.25").integer("N"), 0);
    EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_GRAD WHERE TYPE_GRAD = 2").integer("N"), 1);
}

TEST_F(TempGradListTest, AnEditWritesOnlyTheTypedColumns)
{
    TGradTempList list(*data_, ui_);
    list.open("R1", 1);
    TTempGradPointEdit e;
    e.values = {1.3, 13.0, 41.0}; // what the grid shows; only U_POWER was typed
    e.uPowerChanged = true;
    ASSERT_TRUE(list.update(0, e));
    const TDbRow r = row("SELECT U, U_POWER, VAL FROM T_GRAD WHERE TYPE_GRAD = 1 ORDER BY U");
    EXPECT_EQ(r.real("U"), 1.25);
    EXPECT_EQ(r.real("U_POWER"), 13.0);
    EXPECT_EQ(r.real("VAL"), 40.0625);

    e = {};
    e.values.u = 1.75;
    e.uChanged = true;
    ASSERT_TRUE(list.update(0, e)); // the row is found by the U it was read with
    EXPECT_EQ(row("SELECT MIN(U) AS U FROM T_GRAD WHERE TYPE_GRAD = 1").real("U"), 1.75);
}

TEST_F(TempGradListTest, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<bool(TGradTempList&)> change;
        QString error;
    } cases[] = {
        {"insert without U",
         [](TGradTempList& l) {
             return l.insert({std::nullopt, 12.0, 5.0});
         },
         "Field 'U' must have a value"},
        {"update clearing U",
         [](TGradTempList& l) {
             TTempGradPointEdit e;
             e.uChanged = true;
             return l.update(0, e);
         },
         "Field 'U' must have a value"},
        // The delete finds a point by U and VAL as read: one without VAL matches nothing and stays.
        {"point without VAL", [](TGradTempList& l) { return l.remove(1); }, "Точка градуировки не удалена!"},
        {"point deleted meanwhile",
         [this](TGradTempList& l) {
             sql("DELETE FROM T_GRAD WHERE U = 1.25");
             ui_.clear();
             return l.remove(0);
         },
         "Точка градуировки не удалена!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGradTempList list(*data_, ui_);
        list.open("R1", 1);
        ui_.clear();
        EXPECT_FALSE(c.change(list));
        expectOnlyError(c.error);
        EXPECT_EQ(list.points().size(), 2u); // the list as read; the database is untouched by the refusal
    }
    EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_GRAD WHERE TYPE_GRAD = 1 AND U = 3.5").integer("N"), 1);

    TGradTempList list(*data_, ui_);
    ui_.clear();
    EXPECT_FALSE(list.open("", 1));
    expectOnlyError("Не задан регистратор автомобиля!");
}

TEST_F(TempGradListTest, ASecondPointWithTheSameVoltageShowsTheDatabaseText)
{
    TGradTempList list(*data_, ui_);
    list.open("R1", 1);
    ui_.clear();
    EXPECT_FALSE(list.insert({1.25, std::nullopt, 1.0}));
    ASSERT_FALSE(ui_.textsOf("error").isEmpty());
    EXPECT_TRUE(ui_.textsOf("error")[0].contains("PK_T_GRAD")) << ui_.textsOf("error")[0].toStdString();
    EXPECT_EQ(points(), 2);
}

} // namespace
