#pragma once
// Keyboard moves on any Qt 3 list box, used by the quick-open and narrowing dialogs.
class Q3ListBox;

void listBoxPageUp(Q3ListBox *box);
void listBoxPageDown(Q3ListBox *box);
bool listBoxAtTop(const Q3ListBox *box);
bool listBoxAtBottom(const Q3ListBox *box);
void listBoxSelectFirst(Q3ListBox *box);
void listBoxNext(Q3ListBox *box, bool wrap);
void listBoxSelectLast(Q3ListBox *box);
void listBoxPrevious(Q3ListBox *box, bool wrap);
