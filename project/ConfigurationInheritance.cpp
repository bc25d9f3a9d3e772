/*
 * Edits the configurations of the project tree and keeps the lookup tables in step with it. A
 * configuration exists both as a child node and as an entry in its element's configurations map,
 * and its inheritance is stored as a semicolon-separated attribute. The edits change nodes and
 * attributes first, then call rebuildInheritedConfigurations, and the solution-level setters
 * finish by notifying the helpers. mapProjects walks the same tree to fill each solution's table
 * of projects.
 */
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectSystemHelpers.h"
#include "StandardProjectSystem.h"

namespace {
// Reserved name: no configuration can be renamed to it, and the list setters skip it.
const QString kCommon = QStringLiteral("Common");
const QString kInherited = QStringLiteral("inherited_configurations");
const QString kName = QStringLiteral("Name");

// Only the exact text "Yes" makes a configuration private, and the comparison is case-sensitive.
bool isPrivate(const ProjectElement *configuration)
{
    return configuration->attribute(QStringLiteral("hidden")) == QLatin1String("Yes");
}
}

// Renames the configuration in this element and, by recursion, in the elements below it. It
// returns false before changing anything if the new name is Common or is already taken here. Equal
// names count as success and do not mark the element modified.
bool ProjectElement::renameConfiguration(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    if (newName == kCommon || configurations.contains(newName))
        return false;
    markModified();
    ProjectElement *renamed = nullptr;
    for (XMLNode *node = firstChild; node; node = node->nextSibling) {
        ProjectElement *child = asProjectElement(node);
        if (!child || child->kind != Configuration)
            continue;
        if (child->attribute(kName) == oldName)
            renamed = child;
        QString inherited;
        // Other configurations may inherit the renamed one, so each list is rewritten in place and
        // keeps its order: "A;Old;B" becomes "A;New;B".
        if (child->hasAttribute(kInherited, inherited)) {
            QStringList names = inherited.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString &name : names)
                if (name == oldName)
                    name = newName;
            child->setAttribute(kInherited, names.join(QLatin1Char(';')));
        }
    }
    // An element may have no configuration of the old name; its inherited lists have still been
    // updated above. Otherwise the map key and the Name attribute change together, so the two keep
    // matching.
    if (renamed) {
        configurations.remove(oldName);
        renamed->setAttribute(kName, newName);
        configurations.insert(newName, renamed);
    }
    // Has to follow the loop and the map change, because the names and lists are final only now.
    rebuildInheritedConfigurations();
    for (XMLNode *node = firstChild; node; node = node->nextSibling) {
        ProjectElement *child = asProjectElement(node);
        if (child && child->kind != Configuration)
            child->renameConfiguration(oldName, newName);
    }
    return true;
}

void StandardProjectSystem::rebuildInheritedConfigurations(ProjectElement *element)
{
    element->rebuildInheritedConfigurations();
}

bool StandardProjectSystem::renameConfiguration(ProjectElement *element, const QString &oldName,
                                                const QString &newName)
{
    return element->renameConfiguration(oldName, newName);
}

// The list is stored on the solution, whichever element the caller names. An identical list in the
// same order returns early, without a change or a notification.
void StandardProjectSystem::setInheritedConfigurations(ProjectElement *element, const QString &configuration,
                                                       const QStringList &names)
{
    ProjectElement *owner = solutionOf(element);
    if (!owner || owner->inheritedConfigurations.value(configuration) == names)
        return;
    ProjectElement *entry = configurationElement(owner, configuration);
    // A configuration without a node gets one of kind 4, the public kind, to hold the attribute.
    if (!entry)
        entry = createElement(owner, configuration, 4);
    entry->setAttribute(kInherited, names.join(QLatin1Char(';')));
    owner->rebuildInheritedConfigurations();
    if (helpers)
        helpers->configurationsChanged(owner);
}

// Kind 2 selects the private names and any other value the public ones. The result is never empty:
// with no match it is Common alone.
QStringList StandardProjectSystem::configurationNames(ProjectElement *owner, int kind) const
{
    QStringList names;
    const bool wantPrivate = kind == 2;
    for (auto it = owner->configurations.cbegin(); it != owner->configurations.cend(); ++it)
        if (it.key() != kCommon && isPrivate(it.value()) == wantPrivate)
            names.append(it.key());
    if (names.isEmpty())
        names.append(kCommon);
    return names;
}

// Makes the names of one kind match the given list, adding before dropping. With Debug and Release
// present and "Debug;Test" given, Test is created and Release goes to visitElementsNamed.
void StandardProjectSystem::setConfigurations(ProjectElement *owner, const QStringList &names, int kind)
{
    const QStringList current = configurationNames(owner, kind);
    for (const QString &name : names) {
        if (name == kCommon || current.contains(name))
            continue;
        // One entry per name: a configuration of the other kind changes kind instead of doubling.
        if (ProjectElement *existing = configurationElement(owner, name))
            setHidden(existing, kind == 2);
        else
            createElement(owner, name, kind == 2 ? 2 : 4);
    }
    // Runs over the names read at the start, so the ones just added are not considered. Common is
    // skipped since it may be only the placeholder for an empty list.
    for (const QString &name : current)
        if (name != kCommon && !names.contains(name))
            visitElementsNamed(owner, name);
    if (helpers)
        helpers->configurationsChanged(owner);
}

void StandardProjectSystem::mapProjects(ProjectElement *element, ProjectLoadProgressInterface *progress)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isProject(child)) {
            const QString name = elementName(child);
            if (progress) {
                progress->setProgress(++mappedProjects, projectTotal);
                progress->beginGroup(QStringLiteral("Mapping project ") + name, 0);
                progress->endGroup();
            }
            // Outer solutions know the project by its name qualified with the solutions in between.
            QString qualifier;
            for (ProjectElement *owner = element; owner; owner = parentElement(owner)) {
                if (!isSolution(owner))
                    continue;
                const QString key =
                    qualifier.isEmpty() ? name : name + QLatin1Char('(') + qualifier + QLatin1Char(')');
                // The first project found under a key keeps it; a later one with the same key does
                // not replace it.
                if (!owner->projects.contains(key))
                    owner->projects.insert(key, child);
                const QString ownerName = elementName(owner);
                qualifier = qualifier.isEmpty() ? ownerName : ownerName + QLatin1Char(',') + qualifier;
            }
        } else if (isSolution(child)) {
            solutions.append(child);
            child->rebuildInheritedConfigurations();
        }
        mapProjects(child, progress);
    }
}

void StandardProjectSystem::renameElement(ProjectElement *element, const QString &name)
{
    setName(element, name);
    // Solution and project names are part of the keys that mapProjects builds, so renaming either
    // makes the tables stale. Other elements do not appear in them.
    if (isSolution(element) || isProject(element))
        rebuildProjectList(nullptr);
}

void StandardProjectSystem::refresh()
{
    rebuildProjectList(nullptr);
    if (solution)
        clearModified(solution, true);
    clearPropertyChangeRecords();
}
