// A database that could not be opened at start-up: the program goes on, and the reference windows
// open with empty lists and refresh without a message box per statement.
#include "data.h"
#include "refdata/ref_grid.h"
#include "refdata/ref_windows.h"
#include "scripted_interaction.h"
#include "shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(WithoutConnection, ReferenceWindowsOpenAndRefreshQuietly)
{
    ScriptedInteraction ui;
    TData data(ui); // never opened
    TfrmMain main;
    RegisterReferenceWindows(main, data);
    for (const char* command : {"actionCarsTable", "actionCarTypesTable", "actionDevicesTable", "actionCarriersTable",
                                "actionDriversTable"}) {
        SCOPED_TRACE(command);
        QWidget* w = main.runCommand(command);
        ASSERT_NE(w, nullptr);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == "Обновить")
                b->click();
        QApplication::processEvents();
        for (TRefGrid* list : w->findChildren<TRefGrid*>())
            EXPECT_EQ(list->rowCount(), 0);
        EXPECT_TRUE(ui.messages().empty()) << ui.texts().join('|').toStdString();
    }
}

} // namespace
