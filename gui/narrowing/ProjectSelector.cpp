#include "ProjectSelector.h"

#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>

ProjectSelector::ProjectSelector(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(&projects, parent, name, flags, true)
{
    ensurePolished();
    searchBox()->setHintText(QStringLiteral("Search Projects"));
    refreshMatches(true);
    selectText(ProjectIterator::displayText(ShellHost::current()->activeProjectName()));
}

void ProjectSelector::itemChosen(Q3ListBoxItem *item)
{
    if (!dynamic_cast<MatchListBoxItem *>(item))
        return;
    const QString project = projects.projectName(listBox()->index(item));
    close();
    emit projectSelected(project);
}
