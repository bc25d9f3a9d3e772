/*
 * Creates, names, removes and marks elements of the project tree. New elements are named and added
 * to their parent, with settings placed in a configuration named "Common". Removal goes through
 * removeElement, which detaches an element and, before deleting it, has releaseReferences clear
 * the pointers the system keeps into the subtree. The modified flags are read and cleared by
 * recursive walks that can stop at nested solutions.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include "PropertyChangeRecord.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QString kCommon = QStringLiteral("Common");
}

void StandardProjectSystem::setAttribute(ProjectElement *element, const QString &name, const QString &value)
{
    if (element)
        element->setAttribute(name, value);
}

void StandardProjectSystem::setName(ProjectElement *element, const QString &name)
{
    element->setAttribute(QStringLiteral("Name"), name);
}

// The flag is assigned after the name, so the caller's choice has the last word, and passing false
// clears an earlier mark. With no solution open the flag is left alone.
void StandardProjectSystem::setFileName(ProjectElement *element, const QString &fileName, bool modified)
{
    element->setFileName(fileName);
    if (solutionOpen)
        element->modified = modified;
    // The cached macros belong to this element and may rest on its old file name.
    if (macroCacheElement == element)
        macroCacheElement = nullptr;
}

void StandardProjectSystem::setHidden(ProjectElement *element, bool hidden)
{
    element->setAttribute(QStringLiteral("hidden"), hidden ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void StandardProjectSystem::applyElementChange(ProjectElement *parent, ProjectElement *child)
{
    parent->addChild(child);
}

// Adds a configuration with the given name. Mode 2 hides it and mode 8 fills in loader settings;
// other modes, such as the 4 used in this file, leave it plain.
ProjectElement *StandardProjectSystem::createElement(ProjectElement *parent, const QString &configuration, int mode)
{
    auto *element = new ProjectElement(this, systemMacros, QStringLiteral("configuration"));
    setName(element, configuration);
    parent->addChild(element);
    if (mode == 2)
        setHidden(element, true);
    else if (mode == 8)
        initialiseLoaderConfiguration(element);
    return element;
}

// Returns the existing folder if the parent has one of that name, and then ignores the filter. A
// new folder keeps its filter in its "Common" configuration, not as its own attribute.
ProjectElement *StandardProjectSystem::addFolder(ProjectElement *parent, const QString &name, const QString &filter)
{
    if (ProjectElement *folder = findFolder(parent, name))
        return folder;
    auto *folder = new ProjectElement(this, systemMacros, QStringLiteral("folder"));
    setName(folder, name);
    parent->addChild(folder);
    if (!filter.isEmpty())
        createElement(folder, kCommon, 4)->setAttribute(filterClass->name(), filter);
    return folder;
}

// A folder takes the file directly. Under any other parent the file goes to the first child folder
// whose filter lists its suffix, or stays with the parent if none does. "Main.C" has the suffix
// "c" and goes to a folder with the filter "c;h".
ProjectElement *StandardProjectSystem::addFile(ProjectElement *parent, const QString &fileName)
{
    auto *file = new ProjectElement(this, systemMacros, QStringLiteral("file"));
    ProjectElement *target = parent;
    if (!isFolder(parent)) {
        static const QRegularExpression separators(QStringLiteral("[,;]"));
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        for (ProjectElement *child = firstChildElement(parent); child; child = nextSiblingElement(child)) {
            if (!isFolder(child))
                continue;
            QString filter;
            // A dynamic folder carries its filter as its own attribute, so that is asked first; an
            // ordinary one has it in its "Common" configuration.
            if (!child->hasAttribute(filterClass->name(), filter))
                filter = getPropertyValue(child, filterClass, kCommon);
            // Empty parts are skipped, so a filter such as "c;;h" does not claim files without a
            // suffix.
            if (filter.split(separators, Qt::SkipEmptyParts).contains(suffix)) {
                target = child;
                break;
            }
        }
    }
    target->addChild(file);
    file->setFileName(fileName);
    return file;
}

ProjectElement *StandardProjectSystem::createProject(ProjectElement *parent, const QString &name,
                                                     const QString &directory, const QString &type)
{
    auto *project = new ProjectElement(this, systemMacros, QStringLiteral("project"));
    setName(project, name);
    parent->addChild(project);
    ProjectElement *common = createElement(project, kCommon, 4);
    // Has to come before the next line, which reads the resolvedPath that this call brings up to
    // date.
    parent->resolveFileName(kCommon);
    const QString base = parent->resolvedPath.directoryPath(true);
    QString projectDirectory = directory;
    // A relative directory is already relative to the solution, never to the process's working directory.
    QString relative;
    // An absolute directory is stored relative to the solution where that is possible; if
    // relativePath fails, it is stored as given.
    if (!directory.isEmpty() && !QFileInfo(directory).isRelative() && Path::relativePath(base, directory, relative))
        projectDirectory = relative;
    common->setAttribute(projectDirectoryClass->name(), projectDirectory);
    common->setAttribute(projectTypeClass->name(), type);
    return project;
}

void StandardProjectSystem::removeElement(ProjectElement *element, bool destroy)
{
    ProjectElement *parent = parentElement(element);
    // Runs while the element is still in the tree. unmapProject is asked only for a solution or
    // project with a solution loaded, and false from it means that the list has to be rebuilt.
    const bool remap = (isSolution(element) || isProject(element)) && solution && !unmapProject(element);
    if (parent)
        parent->removeChildElement(element);
    // Without destroy the element is only detached: it stays alive for the caller, and the
    // system's references to it remain.
    if (destroy) {
        releaseReferences(element);
        delete element;
    }
    // Comes last, so that the list is built from a tree that no longer holds the element.
    if (remap)
        rebuildProjectList(nullptr);
}

// Removes the pointers to the element and its descendants from the system's lists, caches and
// change records. It must run before anything in the subtree is deleted, because it walks the
// children.
void StandardProjectSystem::releaseReferences(ProjectElement *subtree)
{
    // The whole subtree is collected first, so each list needs just one pass with a set lookup
    // instead of one pass per element.
    std::set<const ProjectElement *> doomed;
    std::vector<ProjectElement *> pending{subtree};
    while (!pending.empty()) {
        ProjectElement *element = pending.back();
        pending.pop_back();
        doomed.insert(element);
        for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
            pending.push_back(child);
    }
    const auto isDoomed = [&](const ProjectElement *element) { return doomed.count(element) != 0; };
    templatedProjects.erase(std::remove_if(templatedProjects.begin(), templatedProjects.end(), isDoomed),
                            templatedProjects.end());
    dynamicFolders.erase(std::remove_if(dynamicFolders.begin(), dynamicFolders.end(), isDoomed),
                         dynamicFolders.end());
    elementListCache.erase(std::remove_if(elementListCache.begin(), elementListCache.end(),
                                          [&](const ElementListRecord &record) { return isDoomed(record.element); }),
                           elementListCache.end());
    propertyChangeRecords.removeElements(doomed);
    if (isDoomed(macroCacheElement))
        macroCacheElement = nullptr;
}

// Deletes the configurations of the given name at any depth below the element, but never the
// element itself. A deleted configuration is not searched further; other children are.
void StandardProjectSystem::visitElementsNamed(ProjectElement *element, const QString &name)
{
    ProjectElement *child = firstChildElement(element);
    while (child) {
        // Fetched first, because removeElement may delete the child.
        ProjectElement *next = nextSiblingElement(child);
        if (isConfiguration(child) && getElementName(child, false) == name)
            removeElement(child, true);
        else
            visitElementsNamed(child, name);
        child = next;
    }
}

void StandardProjectSystem::invalidateElementCaches(ProjectElement *element, const QString &configuration)
{
    if (!element || !solutionOpen)
        return;
    element->invalidateResolvedPath();
    // The whole subtree is covered, since paths further down can be built on those above.
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        invalidateElementCaches(child, configuration);
    macroCacheElement = nullptr;
    // A running build's shared maps and values hold the old global macros as well.
    buildValues.clear();
}

// The element's own flag counts in any case, even on a solution; deep only decides whether
// solutions nested below it are looked into. The walk ends at the first modified element.
bool StandardProjectSystem::isModified(const ProjectElement *element, bool deep)
{
    if (element->modified)
        return true;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if ((deep || !isSolution(child)) && isModified(child, deep))
            return true;
    return false;
}

bool StandardProjectSystem::isSolutionModified() const
{
    return solution && isModified(solution, true);
}

// Counterpart of isModified with the same rule for nested solutions: unless descendIntoSolutions
// is set, they keep their flags and still count as modified. The flags are cleared only while a
// solution is open.
void StandardProjectSystem::clearModified(ProjectElement *element, bool descendIntoSolutions)
{
    if (solutionOpen)
        element->modified = false;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (descendIntoSolutions || !isSolution(child))
            clearModified(child, descendIntoSolutions);
}
