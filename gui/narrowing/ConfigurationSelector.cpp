#include "ConfigurationSelector.h"

#include <gui/edits/SearchBox.h>
#include <gui/lists/MatchListBoxItem.h>

ConfigurationSelector::ConfigurationSelector(const QStringList &names, const QString &active, QWidget *parent,
                                             const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(&configurations, parent, name, flags, true)
{
    configurations.setNames(names);
    ensurePolished();
    searchBox()->setHintText(QStringLiteral("Search Build Configurations"));
    refreshMatches(true);
    selectText(active);
}

void ConfigurationSelector::itemChosen(Q3ListBoxItem *item)
{
    const auto *chosen = dynamic_cast<MatchListBoxItem *>(item);
    if (!chosen)
        return;
    const QString configuration = chosen->match().text;
    close();
    emit configurationSelected(configuration);
}
