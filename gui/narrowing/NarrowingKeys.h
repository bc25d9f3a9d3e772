#pragma once
// What every list that narrows while the user types shares (the choosers and the quick-open
// pop-up): the keys its field passes to the list, the row that follows the mouse, and closing.
class CorvelLineEdit;
class CorvelListBox;
class Q3ListBox;
class Q3ListBoxItem;
class QKeyEvent;
class QWidget;

enum class NarrowingKey { Ignored, Moved, Activate, Close };

// Up, Down, Page Up and Page Down move the current row, and so do Ctrl+Home and Ctrl+End (Home
// and End alone only while the field has not the focus), each clearing the field's badge; Return
// and Enter ask to activate the current row and Alt to close. The event is accepted, except for
// any other key, which is ignored.
NarrowingKey narrowingListKey(QKeyEvent *event, CorvelListBox *list, CorvelLineEdit *field);
// Tab and Backtab make the row after or before the current one current, round the ends, and give
// the new current row (-1 on an empty list); -2 for any other key, which moves nothing.
int narrowingTabStep(const QKeyEvent *event, CorvelListBox *list);
// A hovered match becomes the current row, so the highlight follows the mouse.
void followHoveredMatch(Q3ListBox *list, Q3ListBoxItem *item);
// Closes the pop-up and, when it sits in a pop-up menu, that menu too; whether the pop-up closed.
bool closeNarrowingPopup(QWidget *popup);
