#pragma once
// A search box over the targets window's list, in the Connect menu and in "Find Target
// Connection": typing narrows the targets by name, choosing one connects it.
#include <gui/combos/FileMatcher.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>

#include <QList>

class TargetWindow;

// The targets whose name holds the typed text, ignoring case, in list order.
class ConnectionIterator : public MatchIterator
{
public:
    explicit ConnectionIterator(TargetWindow *window) : window(window) {}

    QStringList matches(const QString &text) const override;
    // The row's icon, and "Connected" beside the connected target.
    void decoration(int index, QPixmap &icon, QString &badge) const override;
    // The list position of a row of the last matches given; -1 for none.
    int position(int row) const { return positions.value(row, -1); }

private:
    TargetWindow *window;
    mutable QList<int> positions;
    mutable QList<QPixmap> icons;
    mutable QList<bool> connectedRows;
};

class ConnectionSelector : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    ConnectionSelector(TargetWindow *window, QWidget *parent, Qt::WindowFlags flags);

protected:
    // Closes the box; connects the chosen target unless the connected one is busy.
    void itemChosen(Q3ListBoxItem *item) override;

private:
    TargetWindow *window;
    ConnectionIterator targets;
};
