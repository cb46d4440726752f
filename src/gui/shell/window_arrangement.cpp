#include "window_arrangement.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <algorithm>
#include <vector>

namespace {

QList<QMdiSubWindow*> normalWindows(QMdiArea& area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized())
            out << w;
    return out;
}

// Lengths along the tiling direction: equal shares of the frame, except that a window never gets
// less than it needs; the others share what is left. When the minimums alone exceed the frame,
// every window gets its minimum and the frame scrolls.
std::vector<int> tileLengths(const std::vector<int>& minimums, int total)
{
    const int n = int(minimums.size());
    std::vector<bool> atMinimum(n, false);
    int left = total;
    int shared = n;
    for (bool changed = true; changed && shared > 0;) {
        changed = false;
        const int share = std::max(0, left) / shared;
        for (int i = 0; i < n; ++i)
            if (!atMinimum[i] && minimums[i] > share) {
                atMinimum[i] = true;
                left -= minimums[i];
                --shared;
                changed = true;
            }
    }
    std::vector<int> lengths(n);
    const int share = shared > 0 ? std::max(0, left) / shared : 0;
    int lastShared = -1;
    for (int i = 0; i < n; ++i) {
        lengths[i] = atMinimum[i] ? minimums[i] : share;
        if (!atMinimum[i])
            lastShared = i;
    }
    if (lastShared >= 0)
        lengths[lastShared] += std::max(0, left) - share * shared; // the rounding rest
    return lengths;
}

} // namespace

void TileChildWindows(QMdiArea& area, TileDirection direction)
{
    const QList<QMdiSubWindow*> windows = normalWindows(area);
    if (windows.isEmpty())
        return;
    const QRect r = area.viewport()->rect();
    const bool horizontal = direction == TileDirection::Horizontal;
    std::vector<QSize> minimums;
    std::vector<int> along;
    for (QMdiSubWindow* w : windows) {
        if (w->isMaximized())
            w->showNormal();
        minimums.push_back(w->minimumSizeHint().expandedTo(w->minimumSize()));
        along.push_back(horizontal ? minimums.back().height() : minimums.back().width());
    }
    const std::vector<int> lengths = tileLengths(along, horizontal ? r.height() : r.width());
    int pos = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (horizontal)
            windows[i]->setGeometry(0, pos, std::max(r.width(), minimums[i].width()), lengths[i]);
        else
            windows[i]->setGeometry(pos, 0, lengths[i], std::max(r.height(), minimums[i].height()));
        pos += lengths[i];
    }
}

void MinimizeChildWindows(QMdiArea& area)
{
    for (QMdiSubWindow* w : area.subWindowList())
        if (w->isVisible())
            w->showMinimized();
}

void ArrangeMinimizedWindows(QMdiArea& area)
{
    const QRect r = area.viewport()->rect();
    int x = 0;
    int y = r.bottom();
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || !w->isMinimized())
            continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > r.width()) {
            x = 0;
            y -= s.height();
        }
        w->move(x, y - s.height() + 1);
        x += s.width();
    }
}

void RunClipboardCommand(ClipboardCommand command)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(target))
        target = target->findChild<QLineEdit*>();
    if (!target)
        return;
    const char* slot = command == ClipboardCommand::Cut ? "cut" : command == ClipboardCommand::Copy ? "copy" : "paste";
    // Line edits, text edits and plain text edits all offer these as slots.
    if (target->metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(target, slot);
}

void CloseChildWindow(QWidget& window)
{
    if (QWidget* w = window.parentWidget(); w && w->inherits("QMdiSubWindow"))
        w->close();
    else
        window.close();
}
