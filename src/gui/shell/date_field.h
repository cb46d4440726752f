#pragma once
// A date picker that takes a typed date: a digit typed at the start of a part (day, month, year)
// replaces that part instead of being refused as a third digit, a click selects the part under it,
// and the separator typed after a part that was filled (and left) by itself is not taken as a move
// past the next part. "13122026", "13.12.2026" and "1.2.2026" all give the day typed.
#include <QDateEdit>

class TDateField : public QDateEdit {
public:
    explicit TDateField(QWidget* parent = nullptr) : QDateEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Where part `index` starts in the text, and the part at a position.
    int sectionStart(int index) const;
    int sectionIndexAt(int position) const;
    void selectPartForTyping();

    bool advanced_ = false; // the last digit filled its part and moved on to the next
};
