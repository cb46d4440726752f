#include "navigation_bar.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

NavigationBar::NavigationBar(QWidget* mainWindow) : QObject(mainWindow)
{
    dock_ = new QDockWidget(mainWindow);
    dock_->setObjectName("NavigationDock");
    dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock_->setTitleBarWidget(new QWidget(dock_)); // no title: the bar is part of the frame
    box_ = new QToolBox(dock_);
    box_->setObjectName("NavigationBar");
    dock_->setWidget(box_);
}

// The bar is as wide as its widest group needs, whichever group is open, so opening another
// group never moves the workspace.
void NavigationBar::fixWidth()
{
    const int current = box_->currentIndex();
    int width = kMinimumWidth;
    for (int i = 0; i < box_->count(); ++i) {
        box_->setCurrentIndex(i);
        width = std::max(width, box_->sizeHint().width());
    }
    box_->setCurrentIndex(current);
    box_->setFixedWidth(width);
}

void NavigationBar::addGroup(const QString& title, std::initializer_list<std::pair<QString, QAction*>> items)
{
    auto* page = new QWidget(box_);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(4);
    for (const auto& [caption, action] : items) {
        auto* b = new QToolButton(page);
        b->setObjectName("nav_" + action->objectName());
        b->setText(caption);
        b->setIcon(action->icon());
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolTip(action->toolTip());
        b->setStatusTip(action->statusTip());
        b->setEnabled(action->isEnabled());
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
        layout->addWidget(b);
    }
    layout->addStretch(1);
    box_->addItem(page, title);
    fixWidth();
}
