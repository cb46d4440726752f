#include "child_frame.h"

#include "maximize_button.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace {

// The least size a frame (or window) can take: what its content needs.
QSize leastSize(const QWidget& w)
{
    return w.minimumSizeHint().expandedTo(w.minimumSize());
}

// The rectangle `size` takes at `wanted` when moved as little as needed to lie inside `room`
// (at room's top or left edge when it is larger).
QPoint keptInside(QPoint wanted, QSize size, const QRect& room)
{
    const int x = std::clamp(wanted.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int y = std::clamp(wanted.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    return {x, y};
}

// A frame follows its content: a content that hides while its frame is shown normally has closed
// itself ("Закрыть"), and the frame closes with it. Minimising and shading hide the content on
// purpose and are left alone. Each time the frame is shown (also a reused window brought back),
// it is fitted into the workspace once the area has placed it.
class FrameFollowsContent : public QObject {
public:
    FrameFollowsContent(QMdiSubWindow& frame, QWidget& content) : QObject(&frame), frame_(frame), content_(content)
    {
        content.installEventFilter(this);
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &content_ && event->type() == QEvent::HideToParent && frame_.widget() == &content_ &&
            !frame_.isHidden() && !frame_.isMinimized() && !frame_.isShaded())
            frame_.close();
        else if (watched == &frame_ && event->type() == QEvent::Show && !event->spontaneous())
            QTimer::singleShot(0, &frame_, [f = &frame_] {
                if (QMdiArea* area = f->mdiArea())
                    FitIntoWorkspace(*area, *f);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow& frame_;
    QWidget& content_;
};

// The frame size around a content of the given size.
QSize frameAround(const QMdiSubWindow& frame, QSize content)
{
    const int border = frame.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
    const int title = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
    return {content.width() + 2 * border, content.height() + title + border};
}

// The part of a window where its children open, in global coordinates.
QRect workspaceOf(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget* area = main && main->centralWidget() ? main->centralWidget() : &window;
    return {area->mapToGlobal(QPoint(0, 0)), area->size()};
}

} // namespace

QMdiSubWindow* AddChildFrame(QMdiArea& area, QWidget* content)
{
    auto* frame = new QMdiSubWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    const bool sized = content->testAttribute(Qt::WA_Resized);
    const QSize wanted = content->size();
    frame->setWidget(content);
    // Sized before the area places it, so that the place found is one where it fits.
    if (sized) {
        QSize size = frameAround(*frame, wanted).expandedTo(leastSize(*frame));
        if (area.isVisible())
            size = size.boundedTo(area.viewport()->size()).expandedTo(leastSize(*frame));
        frame->resize(size);
    }
    area.addSubWindow(frame);
    UpdateMaximizeButton(*frame);
    new FrameFollowsContent(*frame, *content);
    FitIntoWorkspace(area, *frame);
    return frame;
}

QMdiSubWindow* BringChildForward(QWidget* content)
{
    auto* frame = content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
    if (!frame)
        return nullptr;
    if (frame->isMinimized())
        frame->showNormal();
    else
        frame->show();
    content->show();
    if (QMdiArea* area = frame->mdiArea())
        area->setActiveSubWindow(frame);
    frame->raise();
    return frame;
}

void FitIntoWorkspace(QMdiArea& area, QMdiSubWindow& frame)
{
    if (!area.isVisible() || frame.isMinimized() || frame.isMaximized() || frame.isShaded())
        return;
    const QRect room = area.viewport()->rect();
    const QSize size = frame.size().boundedTo(room.size()).expandedTo(leastSize(frame));
    if (size != frame.size())
        frame.resize(size);
    const QPoint pos = keptInside(frame.pos(), size, room);
    if (pos != frame.pos())
        frame.move(pos);
}

void ShowOwnedWindow(QWidget& window, QWidget& owner)
{
    QWidget* main = owner.window();
    if (window.parentWidget() != main)
        window.setParent(main, window.windowFlags() | Qt::Window);
    const QRect room = workspaceOf(*main);
    const QSize size = window.size().boundedTo(room.size()).expandedTo(leastSize(window));
    window.resize(size);
    QRect placed(QPoint(), size);
    placed.moveCenter(room.center());
    window.move(keptInside(placed.topLeft(), size, room));
    window.show();
}
