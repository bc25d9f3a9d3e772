#pragma once
// A search box over the targets window's list, in the Connect menu and in "Find Target
// Connection": typing narrows the targets by name, choosing one connects it.
#include <base/qtx/MatchIterator.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>

class TargetWindow;

// The targets of the targets window whose name holds the typed text, ignoring case, in list order.
class ConnectionIterator : public MatchIterator
{
public:
    // Each with the row's icon, "Connected" beside the connected target, and as its line the
    // row's position in the list.
    QList<MatchResult> match(const QString &text) const override;
};

class ConnectionSelector : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    ConnectionSelector(TargetWindow *window, QWidget *parent, Qt::WindowFlags flags);

public slots:
    // Closes the box; connects the chosen target unless the connected one is busy.
    void itemClicked(Q3ListBoxItem *item) override;

private:
    TargetWindow *window;
};
