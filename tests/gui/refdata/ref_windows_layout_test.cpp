// How the reference windows open and behave as windows: at their own size unless their content
// needs more, never below what their pages need, the list taking the extra room, every page tab in
// view, Tab leaving the list, the last column filling it after a refresh, and no maximise button on a
// window with a size limit.
#include "ref_db_fixture.h"
#include "refdata/frm_car_types.h"
#include "refdata/frm_carriers.h"
#include "refdata/frm_cars.h"
#include "refdata/frm_devices.h"
#include "refdata/frm_drivers.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"
#include "window_child.h"

#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

class RefWindowsLayoutTest : public RefDbTest {
protected:
    void fillTables()
    {
        sql("INSERT INTO T_CarTypes (TypeName, Description) VALUES ('КамАЗ-65115', 'Самосвал')");
        for (const char* number : {"А111АА", "Б222ББ", "В333ВВ", "Г444ГГ", "Д555ДД"})
            sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, CarDescLong) VALUES (?, 1, 1200, 'Описание')",
                {QString::fromUtf8(number)});
        for (int i = 1; i <= 5; ++i) {
            sql("INSERT INTO T_Registrators (RegSerNum, HWVersion, SWVersion, Calibrated) VALUES (?, 100, 100, 0)",
                {Serial(0x100 + i)});
            sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {Serial(0x200 + i)});
            sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES (?, 'Пётр', 'Сергеевич')",
                {QString("Иванов-%1").arg(i)});
        }
    }

    struct Window {
        const char* name;
        std::function<TRefWindow*(TData&)> make;
        QSize initial, least, most; // as the windows are specified; invalid where none is given
    };
    static std::vector<Window> windows()
    {
        return {
            {"cars", [](TData& d) { return new TfrmCars(d); }, {566, 420}, {566, 395}, {}},
            {"car types", [](TData& d) { return new TfrmCarTypes(d); }, {540, 477}, {540, 370}, {}},
            {"recorders", [](TData& d) { return new TfrmDevices(d); }, {540, 370}, {540, 340}, {}},
            {"carriers", [](TData& d) { return new TfrmCarriers(d); }, {305, 340}, {303, 340}, {}},
            {"drivers", [](TData& d) { return new TfrmDrivers(d); }, {540, 317}, {}, {541, 317}},
        };
    }
    // Opens and shows each window in turn.
    void forEachWindow(const std::function<void(const Window&, TRefWindow&)>& check)
    {
        for (const Window& k : windows()) {
            SCOPED_TRACE(k.name);
            std::unique_ptr<TRefWindow> w(k.make(*data_));
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            check(k, *w);
        }
    }
};

// Shows the pages that hold this widget, so that it is laid out.
void BringIntoView(QWidget* w)
{
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(p);
    QTest::qWait(20);
}

bool Covers(const QSize& outer, const QSize& inner)
{
    return outer.width() >= inner.width() && outer.height() >= inner.height();
}

TEST_F(RefWindowsLayoutTest, EachWindowOpensWhereItsContentFitsAndGivesExtraRoomToTheList)
{
    fillTables();
    forEachWindow([&](const Window& k, TRefWindow& window) {
        TRefWindow* w = &window;
        const QSize content = w->layout()->totalMinimumSize();
        // Every page of every page control at once decides the content's least size.
        EXPECT_TRUE(Covers(w->size(), content)) << w->width() << "x" << w->height();
        EXPECT_TRUE(Covers(w->minimumSize(), content) || k.most.isValid());
        if (k.least.isValid()) {
            EXPECT_TRUE(Covers(w->minimumSize(), k.least));
        }
        EXPECT_TRUE(Covers(w->size(), k.initial));
        // Where the content fits the specified size, the window opens at exactly that size.
        if (Covers(k.initial, content)) {
            EXPECT_EQ(w->size(), k.initial);
        }
        // The list shows several rows at once.
        EXPECT_GE(w->grid()->viewport()->height(), 3 * w->grid()->verticalHeader()->defaultSectionSize());

        if (k.most.isValid()) {
            EXPECT_EQ(w->maximumSize(), k.most);
            return;
        }
        const int listHeight = w->grid()->height();
        w->resize(w->width() + 100, w->height() + 120);
        QTest::qWait(20);
        EXPECT_EQ(w->grid()->height(), listHeight + 120);
    });
}

TEST_F(RefWindowsLayoutTest, EveryPageTabIsInViewWithoutScrolling)
{
    forEachWindow([](const Window&, TRefWindow& w) {
        for (QTabWidget* pages : w.findChildren<QTabWidget*>()) {
            BringIntoView(pages);
            const QTabBar* bar = pages->tabBar();
            EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << pages->tabText(0).toStdString();
        }
    });
}

TEST_F(RefWindowsLayoutTest, TabLeavesTheListWithoutChoosingAnotherRow)
{
    fillTables();
    TfrmCars w(*data_);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.ShowCar("Б222ББ");
    Child<QLineEdit>(w, "edtNumber")->setText("Б22");
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_Tab);
    EXPECT_EQ(w.grid()->selectedText(0), "Б222ББ");
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), "Б22");
    EXPECT_FALSE(w.grid()->hasFocus());
}

TEST_F(RefWindowsLayoutTest, TheLastColumnFillsTheListAfterARefresh)
{
    fillTables();
    forEachWindow([](const Window&, TRefWindow& w) {
        for (int round = 0; round < 2; ++round) {
            w.btnRefresh->click();
            QTest::qWait(20);
            const QHeaderView* header = w.grid()->horizontalHeader();
            const int last = header->count() - 1;
            EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), w.grid()->viewport()->width());
        }
    });
}

TEST_F(RefWindowsLayoutTest, OnlyAWindowWithASizeLimitLosesItsMaximiseButton)
{
    TfrmMain main;
    RegisterReferenceWindows(main, *data_);
    const std::pair<const char*, bool> commands[] = {{"actionCarsTable", true},
                                                     {"actionCarTypesTable", true},
                                                     {"actionDevicesTable", true},
                                                     {"actionCarriersTable", true},
                                                     {"actionDriversTable", false}};
    for (auto [action, maximisable] : commands) {
        QWidget* w = main.runCommand(action);
        ASSERT_NE(w, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maximisable) << action;
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << action;
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << action;
    }
}

} // namespace
