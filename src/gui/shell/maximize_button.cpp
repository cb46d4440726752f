#include "maximize_button.h"

#include <QMdiSubWindow>

void UpdateMaximizeButton(QMdiSubWindow& sub)
{
    const QWidget* content = sub.widget();
    if (!content)
        return;
    const QSize most = content->maximumSize();
    const bool canGrow = most.width() >= QWIDGETSIZE_MAX || most.height() >= QWIDGETSIZE_MAX;
    const Qt::WindowFlags flags = sub.windowFlags();
    const Qt::WindowFlags wanted =
        canGrow ? flags | Qt::WindowMaximizeButtonHint : flags & ~Qt::WindowMaximizeButtonHint;
    if (wanted == flags)
        return;
    const bool visible = sub.isVisible();
    sub.setWindowFlags(wanted); // hides the window
    if (visible)
        sub.show();
}
