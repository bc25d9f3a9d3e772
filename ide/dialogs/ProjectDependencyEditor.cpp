/*
 * Offers the solution's projects, except the edited one, as possible dependencies and can mark
 * those that already lead back to it. The base class turns the names into rows, the checked ones
 * first.
 */
#include "ProjectDependencyEditor.h"
#include "ProjectValueElement.h"

#include <project/StandardProjectSystem.h>

ProjectDependencyEditor::ProjectDependencyEditor(PropertyValue *value, QWidget *parent, bool checkCycles)
    : StringListChooserPropertyEditor(value, parent), checkCycles(checkCycles)
{
}

QStringList ProjectDependencyEditor::availableEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    if (!element)
        return {};
    StandardProjectSystem *system = element->projectSystem;
    ProjectElement *edited = StandardProjectSystem::projectOf(element);
    QStringList names;
    for (ProjectElement *project : system->projectElementsOf(StandardProjectSystem::solutionOf(element))) {
        if (project == edited)
            continue;
        QString name = system->projectName(project);
        if (checkCycles) {
            // Dependencies are collected in the "Common" configuration. While App is edited, Tools
            // reaches App and gets the mark, but Lib reaches nothing and keeps its plain name.
            QList<ProjectElement *> reached;
            system->collectProjectDependencies(project, QStringLiteral("Common"), reached);
            if (reached.contains(edited))
                name += QStringLiteral(" (would cause cycle)");
        }
        names.append(name);
    }
    return names;
}

QStringList ProjectDependencyEditor::selectedProjects(PropertyValue *value)
{
    // The call is qualified because this class's chosenEntries() calls selectedProjects(), and an
    // unqualified call would recurse without end. The null test is needed since the base version
    // dereferences the value.
    return value ? StringListChooserPropertyEditor::chosenEntries(value) : QStringList();
}
