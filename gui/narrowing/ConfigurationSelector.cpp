/*
 * Sets the base class up as a pop-up with a ConfigurationIterator, fills it at once and hands a
 * chosen row's text to the shell host.
 */
#include "ConfigurationSelector.h"
#include "ConfigurationIterator.h"

#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/MatchListBoxItem.h>

ConfigurationSelector::ConfigurationSelector(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(new ConfigurationIterator, parent, name, flags, true)
{
    ensurePolished();
    searchBox()->setHintText(QStringLiteral("Search Build Configurations"));
    refreshMatches(true);
    // Has to follow refreshMatches, because only rows already in the list can be made current.
    selectText(ShellHost::current()->activeBuildConfiguration());
}

void ConfigurationSelector::itemClicked(Q3ListBoxItem *item)
{
    const auto *chosen = dynamic_cast<MatchListBoxItem *>(item);
    if (!chosen)
        return;
    // Copied out before close(), so nothing after it needs the row.
    const QString configuration = chosen->match().text;
    close();
    ShellHost::current()->setBuildConfiguration(configuration);
}
