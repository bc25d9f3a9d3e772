/*
 * Finds the connections that match the typed text and connects the one clicked. match stores a
 * row's index in the result's line, and itemClicked passes it to connectTargetInterfaceByIndex, so
 * the index must count all rows and not only the matches.
 */
#include "ConnectionSelector.h"
#include "TargetInterfaceListViewItem.h"
#include "TargetWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <target/core/TargetInterface.h>

QList<MatchResult> ConnectionIterator::match(const QString &text) const
{
    // Both sides are lower-cased. Empty text is contained in every name, so it lists all targets.
    const QString wanted = text.toLower();
    QList<MatchResult> results;
    if (!targetWindow)
        return results;
    const QList<TargetInterfaceListViewItem *> rows = targetWindow->items();
    for (int i = 0; i < rows.size(); ++i) {
        TargetInterface *target = rows[i]->target();
        MatchResult result;
        result.text = target->targetName();
        if (!result.text.toLower().contains(wanted))
            continue;
        highlightFilter(result, wanted);
        if (rows[i]->icon())
            result.icon = *rows[i]->icon();
        if (target->connected())
            result.annotation = QStringLiteral("Connected");
        result.line = i;
        results.append(result);
    }
    return results;
}

ConnectionSelector::ConnectionSelector(TargetWindow *window, QWidget *parent, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(new ConnectionIterator, parent, "ConnectionSelector", flags, true), window(window)
{
    searchBox()->setHintText(QStringLiteral("Search Target Connections"));
    refreshMatches(true);
}

void ConnectionSelector::itemClicked(Q3ListBoxItem *item)
{
    const auto *chosen = dynamic_cast<MatchListBoxItem *>(item);
    if (!chosen)
        return;
    // Copied before close(), so the clicked item is not needed once the box has gone.
    const int position = chosen->match().line;
    close();
    if (corvelWindow && corvelWindow->targetBusy())
        return;
    window->connectTargetInterfaceByIndex(position);
}
