#include "date_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsSeparator(const QString& text)
{
    return text.size() == 1 && QStringLiteral("./-,").contains(text[0]);
}

} // namespace

int TDateField::sectionStart(int index) const
{
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += int(sectionText(sectionAt(i)).size()) + 1; // one separator character between parts
    return start;
}

int TDateField::sectionIndexAt(int position) const
{
    int index = 0;
    while (index + 1 < sectionCount() && sectionStart(index + 1) <= position)
        ++index;
    return index;
}

// A digit typed at the start of a part, or over a selection that is not one whole part, goes into
// the part where the typing starts, replacing it.
void TDateField::selectPartForTyping()
{
    QLineEdit* edit = lineEdit();
    const bool onePart = edit->hasSelectedText() && edit->selectionStart() == sectionStart(currentSectionIndex()) &&
                         edit->selectedText() == sectionText(currentSection());
    if (onePart)
        return;
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int index = sectionIndexAt(at);
    if (!edit->hasSelectedText() && at != sectionStart(index))
        return; // inside a part: typed as the editor types it
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

void TDateField::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text[0].isDigit();
    if (IsSeparator(text) && advanced_) {
        advanced_ = false;
        event->accept();
        return;
    }
    if (digit)
        selectPartForTyping();
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    advanced_ = digit && currentSectionIndex() != before;
}

void TDateField::mouseReleaseEvent(QMouseEvent* event)
{
    QDateEdit::mouseReleaseEvent(event);
    advanced_ = false;
    if (!lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
}

void TDateField::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    advanced_ = false;
}
