// The frame's layout as a user meets it: the navigation bar does not move the workspace, tiling
// keeps every window usable, and a window that cannot grow offers no maximise button.
#include "shell/main_window.h"
#include "shell/maximize_button.h"
#include "shell/window_arrangement.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBox>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TfrmMain> shownMain(QSize size)
{
    auto w = std::make_unique<TfrmMain>();
    w->resize(size);
    w->show();
    QApplication::processEvents();
    return w;
}

// A child whose content needs at least `minimum`.
QWidget* childNeeding(QSize minimum)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* content = new QLabel("Госномер");
    content->setMinimumSize(minimum);
    layout->addWidget(content);
    return w;
}

TEST(WindowLayout, NavigationBarKeepsItsWidthForEveryGroup)
{
    auto w = shownMain({1000, 700});
    auto* box = w->findChild<QToolBox*>("NavigationBar");
    auto* dock = w->findChild<QDockWidget*>("NavigationDock");
    ASSERT_TRUE(box && dock);
    const int width = dock->width();
    const QRect workspace = w->mdiArea()->geometry();
    for (int i = box->count() - 1; i >= 0; --i) {
        SCOPED_TRACE(box->itemText(i).toStdString());
        box->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(dock->width(), width);
        EXPECT_EQ(w->mdiArea()->geometry(), workspace);
        // Every caption of the group fits.
        for (QWidget* b : box->widget(i)->findChildren<QWidget*>())
            EXPECT_LE(b->sizeHint().width(), box->widget(i)->width()) << b->objectName().toStdString();
    }
}

TEST(WindowLayout, TilingNeverCrushesAWindowBelowItsMinimum)
{
    struct Case {
        const char* name;
        TileDirection direction;
    };
    for (const Case c :
         {Case{"Горизонтально", TileDirection::Horizontal}, Case{"Вертикально", TileDirection::Vertical}}) {
        SCOPED_TRACE(c.name);
        auto w = shownMain({1000, 700});
        QList<QMdiSubWindow*> subs;
        for (int i = 0; i < 4; ++i)
            subs << w->addChildWindow(childNeeding({360, 260}));
        subs << w->addChildWindow(new QWidget); // needs nothing: gets an even share
        TileChildWindows(*w->mdiArea(), c.direction);
        const QRect area = w->mdiArea()->viewport()->rect();
        int next = 0;
        for (QMdiSubWindow* s : subs) {
            const QSize minimum = s->minimumSizeHint().expandedTo(s->minimumSize());
            EXPECT_GE(s->width(), minimum.width());
            EXPECT_GE(s->height(), minimum.height());
            // Side by side along the tiling direction, each across the whole frame the other way.
            if (c.direction == TileDirection::Horizontal) {
                EXPECT_EQ(s->y(), next);
                EXPECT_EQ(s->width(), std::max(area.width(), minimum.width()));
                next = s->geometry().bottom() + 1;
            } else {
                EXPECT_EQ(s->x(), next);
                EXPECT_EQ(s->height(), std::max(area.height(), minimum.height()));
                next = s->geometry().right() + 1;
            }
        }
    }
}

TEST(WindowLayout, WindowThatCannotGrowHasNoMaximizeButton)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&)> size;
        bool maximize;
    };
    const Case cases[] = {
        {"fixed size", [](QWidget& c) { c.setFixedSize(400, 300); }, false},
        {"limited both ways", [](QWidget& c) { c.setMaximumSize(600, 500); }, false},
        {"resizable", [](QWidget& c) { c.setMinimumSize(400, 300); }, true},
        {"limited in height only", [](QWidget& c) { c.setMaximumHeight(500); }, true},
    };
    auto w = shownMain({1000, 700});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* content = new QWidget;
        c.size(*content);
        QMdiSubWindow* sub = w->addChildWindow(content);
        EXPECT_EQ(bool(sub->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximize);
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(sub->isVisible());
    }
    SCOPED_TRACE("size fixed after the window was added");
    QMdiSubWindow* sub = w->addChildWindow(new QWidget);
    ASSERT_TRUE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    sub->widget()->setFixedSize(300, 200);
    UpdateMaximizeButton(*sub);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->isVisible());
}

} // namespace
