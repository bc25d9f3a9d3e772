#pragma once
// List operations that the IDE windows offer on their CorvelListView: collapsing to one kind of
// project node, showing the rows an overlay changes, toggling a check box by double click and the
// message shown in place of an empty list.
class CorvelListView;
class Q3ListViewItem;
class QString;

// Collapses everything, then opens the ancestors of every project node of the kind, so that those
// nodes show and nothing below them is open; the first row becomes current.
void collapseToProjectKind(CorvelListView *view, int kind);
// Closes every row; with on, opens every bold row with its ancestors, else only the first row.
void showBoldRows(CorvelListView *view, bool on);
// Closes every row, then opens the rows whose first column holds the text (case-sensitive) with
// the rows above them; an empty text opens the first row only.
void showRowsContaining(CorvelListView *view, const QString &text);
// Inverts the check box of a row that has one; other rows are left alone.
void toggleCheckBox(Q3ListViewItem *item);
// The badge of an empty list (style 33 with all four borders, no progress).
void showListMessage(CorvelListView *view, const QString &text);
// The same badge as a progress bar.
void showListProgress(CorvelListView *view, const QString &text, float progress);
