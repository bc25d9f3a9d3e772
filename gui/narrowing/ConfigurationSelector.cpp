#include "ConfigurationSelector.h"

#include <gui/edits/SearchBox.h>
#include <gui/lists/MatchListBoxItem.h>

QStringList ConfigurationSelector::Names::matches(const QString &filter) const
{
    QStringList found;
    for (const QString &name : names)
        if (name.toLower().contains(filter.toLower()))
            found.append(name);
    return found;
}

ConfigurationSelector::ConfigurationSelector(const QStringList &names, const QString &active, QWidget *parent,
                                             const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(&configurations, parent, name, flags, true)
{
    configurations.names = names;
    ensurePolished();
    searchBox()->setHintText(QStringLiteral("Search Build Configurations"));
    refreshMatches(true);
    selectText(active);
}

void ConfigurationSelector::itemChosen(Q3ListBoxItem *item)
{
    if (!dynamic_cast<MatchListBoxItem *>(item))
        return;
    const QString configuration = item->text();
    close();
    emit configurationSelected(configuration);
}
