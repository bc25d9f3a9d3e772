/*
 * Reads and edits the project dependencies, kept as one property whose value is a list of names
 * separated by semicolons. The editing functions work on the element's own value for a
 * configuration, while reading can also take the value getPropertyValue works out. Names may be
 * wildcard patterns, which are expanded against the projects of the nearest solution, then turned
 * into project elements, and finally followed from project to project.
 */
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QRegExp>

namespace {

// Line breaks are removed, not treated as separators: "Core;\nNet" gives "Core" and "Net". Empty
// parts are dropped.
QStringList dependencyParts(QString value)
{
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

PropertyClass *StandardProjectSystem::projectDependenciesClass()
{
    return findPropertyClass(QStringLiteral("project_dependencies"));
}

QString StandardProjectSystem::getOwnProjectDependencies(ProjectElement *element, const QString &configuration)
{
    PropertyClass *dependencies = projectDependenciesClass();
    return dependencies ? getElementPropertyValue(element, dependencies, configuration) : QString();
}

void StandardProjectSystem::addProjectDependency(ProjectElement *element, const QString &configuration,
                                                 const QString &name)
{
    PropertyClass *dependencies = projectDependenciesClass();
    if (!dependencies)
        return;
    QString value = getOwnProjectDependencies(element, configuration);
    if (!value.isEmpty()) {
        // Compares whole names, so "Net" is still added when the list holds "NetCore".
        if (value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(name))
            return;
        value += QLatin1Char(';');
    }
    setElementPropertyValue(element, dependencies, configuration, value + name);
}

// Removes every part equal to the name. A pattern is compared as text: removing "LibA" leaves
// "Lib*" in place. Taking out the last name stores an empty value, whereas
// removeProjectDependencies removes the property value itself.
void StandardProjectSystem::removeProjectDependency(ProjectElement *element, const QString &configuration,
                                                    const QString &name)
{
    PropertyClass *dependencies = projectDependenciesClass();
    const QString value = getOwnProjectDependencies(element, configuration);
    if (!dependencies || value.isEmpty())
        return;
    QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.removeAll(name);
    setElementPropertyValue(element, dependencies, configuration, parts.join(QLatin1Char(';')));
}

void StandardProjectSystem::removeProjectDependencies(ProjectElement *element, const QString &configuration)
{
    if (PropertyClass *dependencies = projectDependenciesClass())
        removePropertyValue(element, dependencies, configuration);
}

// Plain names are returned unchecked, whether or not such a project exists. A name listed directly
// and also matched by a pattern appears twice.
QStringList StandardProjectSystem::getProjectDependencyNames(ProjectElement *element, const QString &configuration,
                                                             bool ownOnly)
{
    PropertyClass *dependencies = projectDependenciesClass();
    if (!dependencies)
        return {};
    const QStringList parts = dependencyParts(ownOnly ? getOwnProjectDependencies(element, configuration)
                                                      : getPropertyValue(element, dependencies, configuration));
    QStringList names;
    for (const QString &part : parts) {
        if (!part.contains(QLatin1Char('*'))) {
            names.append(part);
            continue;
        }
        // Patterns see only the nearest solution's projects, without the outward search that
        // findProject makes. With no solution the pattern adds nothing.
        const ProjectElement *owner = solutionOf(element);
        if (!owner)
            continue;
        const QRegExp pattern(part, Qt::CaseSensitive, QRegExp::Wildcard);
        for (auto it = owner->projects.cbegin(); it != owner->projects.cend(); ++it) {
            if (pattern.exactMatch(it.key()))
                names.append(it.key());
        }
    }
    return names;
}

// Names for which no project is found are left out without notice.
QList<ProjectElement *> StandardProjectSystem::getProjectDependencies(ProjectElement *element,
                                                                      const QString &configuration)
{
    QList<ProjectElement *> projects;
    for (const QString &name : getProjectDependencyNames(element, configuration, false)) {
        if (ProjectElement *project = findProject(element, name))
            projects.append(project);
    }
    return projects;
}

void StandardProjectSystem::collectProjectDependencies(ProjectElement *project, const QString &configuration,
                                                       QList<ProjectElement *> &projects)
{
    // The result list doubles as the record of visited projects, which ends cycles: with A needing
    // B and B needing A, the second visit to A returns here.
    if (projects.contains(project))
        return;
    // Added before its dependencies are followed, so the starting project is in the list itself,
    // and the cycle check can find it.
    projects.append(project);
    for (ProjectElement *dependency : getProjectDependencies(project, configuration))
        collectProjectDependencies(dependency, configuration, projects);
}
