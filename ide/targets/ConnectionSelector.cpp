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
    icons.clear();
    connectedRows.clear();
    const QList<TargetInterfaceListViewItem *> rows = window->items();
    for (int i = 0; i < rows.size(); ++i) {
        TargetInterface *target = rows[i]->target();
        const QString name = target->targetName();
        if (name.contains(text, Qt::CaseInsensitive)) {
            names.append(name);
            positions.append(i);
            icons.append(rows[i]->icon() ? *rows[i]->icon() : QPixmap());
            connectedRows.append(target->connected());
        }
    }
    return names;
}

void ConnectionIterator::decoration(int index, QPixmap &icon, QString &badge) const
{
    icon = icons.value(index);
    if (connectedRows.value(index))
        badge = QStringLiteral("Connected");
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
