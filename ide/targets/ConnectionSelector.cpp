#include "ConnectionSelector.h"
#include "TargetInterfaceListViewItem.h"
#include "TargetWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <target/core/TargetInterface.h>

QStringList ConnectionIterator::matches(const QString &text) const
{
    QStringList names;
    positions.clear();
    const QList<TargetInterfaceListViewItem *> rows = window->items();
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = rows[i]->target()->targetName();
        if (name.contains(text, Qt::CaseInsensitive)) {
            names.append(name);
            positions.append(i);
        }
    }
    return names;
}

ConnectionSelector::ConnectionSelector(TargetWindow *window, QWidget *parent, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(&targets, parent, "ConnectionSelector", flags, true), window(window), targets(window)
{
    searchBox()->setHintText(QStringLiteral("Search Target Connections"));
    refreshMatches(true);
}

void ConnectionSelector::itemChosen(Q3ListBoxItem *item)
{
    if (!dynamic_cast<MatchListBoxItem *>(item))
        return;
    const int position = targets.position(listBox()->index(item));
    close();
    if (corvelWindow && corvelWindow->targetBusy())
        return;
    window->connectTargetInterfaceByIndex(position);
}
