/*
 * Renames a configuration throughout a tree of project elements, and keeps the maps by which
 * solutions find their projects. A rename fixes the entries of one element first and then recurses
 * into its other children. For the maps, projectKeys gives the name under which each enclosing
 * solution knows a project, mapProjects fills the maps on a walk down the tree, and mapProject and
 * unmapProject add or take out one project. Where that single step is not enough, mapProject
 * rebuilds the whole list and unmapProject returns false with the maps untouched.
 */
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectSystemHelpers.h"
#include "StandardProjectSystem.h"

#include <algorithm>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kInherited = QStringLiteral("inherited_configurations");
const QString kName = QStringLiteral("Name");
}

bool ProjectElement::renameConfiguration(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return true;
    // Checked before anything changes, so a refused rename leaves this element as it was and
    // unmarked. "Common" is refused even where the element has no such entry.
    if (newName == kCommon || configurations.contains(newName))
        return false;
    markModified();
    ProjectElement *renamed = nullptr;
    for (XMLNode *node = firstChild; node; node = node->nextSibling) {
        ProjectElement *child = asProjectElement(node);
        if (!child || child->kind != Configuration)
            continue;
        // Only remembered here: the map and the name attribute change after the loop, when the
        // inherited lists of the siblings are done.
        if (child->attribute(kName) == oldName)
            renamed = child;
        QString inherited;
        if (child->hasAttribute(kInherited, inherited)) {
            // Empty parts are dropped on the way: renaming "Debug" to "Dbg" turns "ARM;;Debug"
            // into "ARM;Dbg". Whole names are compared, so "ARM Debug" in a list stays.
            QStringList names = inherited.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString &name : names)
                if (name == oldName)
                    name = newName;
            child->setAttribute(kInherited, names.join(QLatin1Char(';')));
        }
    }
    // An element without an entry for the old name can still have had it in an inherited list, so
    // the rest of the method runs either way.
    if (renamed) {
        configurations.remove(oldName);
        renamed->setAttribute(kName, newName);
        configurations.insert(newName, renamed);
    }
    rebuildInheritedConfigurations();
    // Configuration children were handled above; the others repeat the rename for their own
    // entries. Their results are not looked at, so the return value speaks for this element alone.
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

QList<QPair<ProjectElement *, QString>> StandardProjectSystem::projectKeys(ProjectElement *project)
{
    // Outer solutions know the project by its name qualified with the solutions in between.
    QList<QPair<ProjectElement *, QString>> keys;
    // For a project App in Inner, in Mid, in Root, the keys are "App" for Inner, "App(Inner)" for
    // Mid and "App(Mid,Inner)" for Root. The innermost solution comes first and the outermost
    // last, which the callers rely on when they compare the last owner with the open solution.
    const QString name = elementName(project);
    QString qualifier;
    for (ProjectElement *owner = parentElement(project); owner; owner = parentElement(owner)) {
        if (!isSolution(owner))
            continue;
        keys.append({owner, qualifier.isEmpty() ? name : name + QLatin1Char('(') + qualifier + QLatin1Char(')')});
        const QString ownerName = elementName(owner);
        qualifier = qualifier.isEmpty() ? ownerName : ownerName + QLatin1Char(',') + qualifier;
    }
    return keys;
}

void StandardProjectSystem::mapProjects(ProjectElement *element, ProjectLoadProgressInterface *progress)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isProject(child)) {
            if (progress) {
                progress->setProgress(++mappedProjects, projectTotal);
                progress->beginGroup(QStringLiteral("Mapping project ") + elementName(child), 0);
                progress->endGroup();
            }
            for (const auto &[owner, key] : projectKeys(child)) {
                // The first project met in the walk keeps a key that two projects share. The mark
                // makes unmapProject refuse from then on.
                if (owner->projects.contains(key))
                    sharedProjectNames = true;
                else
                    owner->projects.insert(key, child);
            }
        } else if (isSolution(child)) {
            // Filled again below, so renamed and removed projects leave no entry behind.
            child->projects.clear();
            solutions.append(child);
            child->rebuildInheritedConfigurations();
        }
        // Projects are descended into as well, and a nested solution has to be cleared before this
        // call, because the projects below it are entered into its map during the call.
        mapProjects(child, progress);
    }
}

void StandardProjectSystem::mapProject(ProjectElement *project)
{
    const auto keys = projectKeys(project);
    // Adding one project works only below the open solution and for a project with no projects or
    // solutions inside, since those would need keys too. Anything else takes the full rebuild.
    if (!solution || keys.isEmpty() || keys.last().first != solution || holdsProjects(project)) {
        rebuildProjectList(nullptr);
        return;
    }
    ++projectTotal;
    for (const auto &[owner, key] : keys) {
        if (owner->projects.contains(key)) {
            sharedProjectNames = true;
            continue;
        }
        owner->projects.insert(key, project);
        // projectNames takes the keys of the open solution alone and stays sorted, because
        // lower_bound here and in unmapProject searches it by halves.
        if (owner == solution)
            projectNames.insert(std::lower_bound(projectNames.begin(), projectNames.end(), key), key);
    }
}

// Takes one project out of the maps without a full rebuild. A false result means nothing was
// changed; all checks come before the first removal.
bool StandardProjectSystem::unmapProject(ProjectElement *project)
{
    // With two projects of one name, the other one takes the name over: only a new map knows which.
    if (!solution || !isProject(project) || sharedProjectNames || holdsProjects(project))
        return false;
    const auto keys = projectKeys(project);
    if (keys.isEmpty() || keys.last().first != solution)
        return false;
    // A project renamed since it was mapped is known by a name it no longer has.
    for (const auto &[owner, key] : keys)
        if (owner->projects.value(key) != project)
            return false;
    --projectTotal;
    for (const auto &[owner, key] : keys) {
        owner->projects.remove(key);
        if (owner == solution) {
            const auto at = std::lower_bound(projectNames.begin(), projectNames.end(), key);
            if (at != projectNames.end() && *at == key)
                projectNames.erase(at);
        }
    }
    return true;
}

// Searches the whole subtree, not just direct children, so a project inside a plain folder is
// found too.
bool StandardProjectSystem::holdsProjects(ProjectElement *element)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (isProject(child) || isSolution(child) || holdsProjects(child))
            return true;
    return false;
}

void StandardProjectSystem::renameElement(ProjectElement *element, const QString &name)
{
    setName(element, name);
    // The name of a solution is part of the keys in the solutions around it, so renaming one
    // outdates the keys of projects below it: with Inner renamed to Core, "App(Inner)" has to
    // become "App(Core)". Other elements are in no key.
    if (isSolution(element) || isProject(element))
        rebuildProjectList(nullptr);
}

void StandardProjectSystem::refresh()
{
    rebuildProjectList(nullptr);
    if (solution)
        clearModified(solution, true);
    clearChangeList();
}
