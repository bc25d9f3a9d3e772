/*
 * Fills a project pop-up on construction and, on a choice, closes it before emitting the signal.
 */
#include "ProjectSelector.h"
#include "ProjectIterator.h"

#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>

ProjectSelector::ProjectSelector(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(new ProjectIterator, parent, name, flags, true)
{
    ensurePolished();
    searchBox()->setHintText(QStringLiteral("Search Projects"));
    refreshMatches(true);
    // The rows hold display texts, so the active name needs the same conversion or it would match
    // none with brackets.
    selectText(ProjectIterator::displayText(ShellHost::current()->activeProjectName()));
}

void ProjectSelector::itemClicked(Q3ListBoxItem *item)
{
    const auto *chosen = dynamic_cast<MatchListBoxItem *>(item);
    if (!chosen)
        return;
    // The path holds the raw project name, unlike the text.
    const QString project = chosen->match().path;
    close();
    emit projectSelected(project);
}
