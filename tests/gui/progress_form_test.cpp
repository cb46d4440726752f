#include "shell/progress_form.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct FakeOperation : ProgressSource {
    bool running = true;
    int value = 0;
    int aborts = 0;
    bool busy() const override { return running; }
    int percent() const override { return value; }
    void requestAbort() override { ++aborts; }
};

} // namespace

TEST(ProgressForm, AbortOnlyRequestsAndTheWindowWaitsForTheOperation)
{
    TProgressForm form;
    FakeOperation op;
    op.value = 150;
    bool visibleAfterAbortAndClose = false;
    int barDuringRun = -1;
    bool enabledAfterClick = true;
    bool noteAfterClick = false;
    QTimer::singleShot(300, [&] {
        form.abortButton()->click();
        // Acknowledged at once, before the operation has ended.
        enabledAfterClick = form.abortButton()->isEnabled();
        noteAfterClick = form.abortNote()->isVisible();
        form.abortButton()->click(); // a disabled button asks no second time
        form.reject();               // Escape
        form.close();                // close box
    });
    QTimer::singleShot(500, [&] {
        visibleAfterAbortAndClose = form.isVisible();
        barDuringRun = form.bar()->value();
        op.running = false;
    });
    form.follow(op, "Чтение протокола");
    EXPECT_EQ(op.aborts, 1);
    EXPECT_FALSE(enabledAfterClick);
    EXPECT_TRUE(noteAfterClick);
    EXPECT_EQ(form.abortNote()->text(), QString("Прерывание…"));
    EXPECT_TRUE(visibleAfterAbortAndClose);
    EXPECT_EQ(barDuringRun, 100); // capped
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QString("Чтение протокола"));
    EXPECT_EQ(form.abortButton()->text(), QString("Abort"));
}

TEST(ProgressForm, FinishedOperationReturnsAtOnceAndTheFormIsReusable)
{
    TProgressForm form;
    FakeOperation done;
    done.running = false;
    form.follow(done, "Сброс носителя");
    EXPECT_FALSE(form.isVisible());

    FakeOperation second;
    QTimer::singleShot(200, [&] { second.value = 40; });
    QTimer::singleShot(400, [&] { second.running = false; });
    bool enabledOnShow = false;
    bool noteOnShow = true;
    QTimer::singleShot(100, [&] {
        enabledOnShow = form.abortButton()->isEnabled();
        noteOnShow = form.abortNote()->isVisible();
    });
    form.abortButton()->setEnabled(false); // as a previous abort left it
    form.follow(second, "Очистка носителя");
    EXPECT_TRUE(enabledOnShow); // a new operation can be aborted again
    EXPECT_FALSE(noteOnShow);
    EXPECT_EQ(form.bar()->value(), 40);
    EXPECT_EQ(form.windowTitle(), QString("Очистка носителя"));
}
