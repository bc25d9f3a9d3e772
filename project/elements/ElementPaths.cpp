/*
 * Answers path questions about solution elements: where an element lies, how its path splits into
 * parts, and which element belongs to a given path. The simple getters go through one helper that
 * brings the element's own resolution up to date for the asked configuration before a field is
 * read. That resolution is stored in the element, so a query for another configuration can replace
 * it. The searches walk the tree depth first and compare resolved paths, and the file lists are
 * built from the same getters.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

#include <algorithm>

namespace {
const QString kCommon = QStringLiteral("Common");

// The element must not be null. Resolving has to come before the read, because the path fields
// hold whatever the last resolution left, possibly that of another configuration.
ProjectElement *resolved(ProjectElement *element, const QString &configuration)
{
    element->resolveFileName(configuration);
    return element;
}
}

Path StandardProjectSystem::elementPath(ProjectElement *element, const QString &configuration)
{
    return resolved(element, configuration)->resolvedPath;
}

QString StandardProjectSystem::getAbsoluteFilePath(ProjectElement *element, const QString &configuration)
{
    return resolved(element, configuration)->resolvedPath.absoluteFilePath();
}

QString StandardProjectSystem::elementFileName(ProjectElement *element, const QString &configuration)
{
    return resolved(element, configuration)->resolvedPath.fileName();
}

QString StandardProjectSystem::elementDirectory(ProjectElement *element, const QString &configuration,
                                                bool absolute)
{
    return resolved(element, configuration)->resolvedPath.directoryPath(absolute);
}

QString StandardProjectSystem::getBaseName(ProjectElement *element, const QString &configuration, bool complete)
{
    return resolved(element, configuration)->resolvedPath.baseName(complete);
}

QString StandardProjectSystem::getSuffix(ProjectElement *element, const QString &configuration, bool complete)
{
    return resolved(element, configuration)->resolvedPath.suffix(complete);
}

// Gives the name relative to the base directory where one can be formed, not just the last
// component: "src/a.cpp" stays "src/a.cpp" here.
QString StandardProjectSystem::getFileName(ProjectElement *element, const QString &configuration)
{
    return resolved(element, configuration)->expandedFileName;
}

// Resolving first matters here too: when a file's path is worked out again its stored type is
// cleared, so a type found for the old path is not returned for the new one.
QString StandardProjectSystem::cachedFileType(ProjectElement *element, const QString &configuration)
{
    return resolved(element, configuration)->cachedFileType;
}

QString StandardProjectSystem::baseDirectory(ProjectElement *element)
{
    return element ? element->commonBaseDirectory() : QString();
}

QString StandardProjectSystem::getSolutionDirectory()
{
    if (!solution)
        return QString();
    // For a solution this call leaves the path as it is; an empty path means the solution has no
    // directory to give.
    solution->resolveFileName(kCommon);
    return solution->resolvedPath.isEmpty() ? QString() : solution->resolvedPath.directoryPath(true);
}

// Null stands for the main solution. A file or folder is answered by its enclosing project, so the
// recursion goes one step deep; a configuration gives an empty string.
QString StandardProjectSystem::projectDirectory(ProjectElement *element)
{
    if (!element)
        element = solution;
    if (!element)
        return QString();
    switch (element->kind) {
    case ProjectElement::Folder:
    case ProjectElement::File: {
        ProjectElement *project = projectOf(element);
        return project ? projectDirectory(project) : QString();
    }
    case ProjectElement::Project:
        return element->commonBaseDirectory();
    case ProjectElement::Solution:
        return element->resolvedPath.isEmpty() ? QString() : element->resolvedPath.directoryPath(true);
    default:
        return QString();
    }
}

// A null element, a project or a configuration matches nothing, and neither does a folder without
// a file_name.
bool StandardProjectSystem::elementMatchesPath(ProjectElement *element, const QString &configuration,
                                               const Path &path)
{
    if (isFile(element) || isFolder(element)) {
        QString fileName;
        if (!element->hasAttribute(QStringLiteral("file_name"), fileName))
            return false;
        // Cheap test before the path is resolved: with "src/a.cpp" the last component "a.cpp" must
        // equal the wanted file name. Without a slash lastIndexOf gives -1, so the whole name is
        // taken. A "$" in the component means that macros may change it, and only the full
        // comparison can decide.
        const QString last = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
        if (!last.contains(QLatin1Char('$')) && last != path.fileName())
            return false;
        return elementPath(element, configuration) == path;
    }
    if (isSolution(element))
        return elementPath(element, configuration) == path;
    return false;
}

// The element itself is tested before its children, so the result may be a folder or a solution as
// well as a file, and the first match in tree order wins.
ProjectElement *StandardProjectSystem::findFileElement(ProjectElement *element, const QString &configuration,
                                                       const Path &path)
{
    if (elementMatchesPath(element, configuration, path))
        return element;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (ProjectElement *found = findFileElement(child, configuration, path))
            return found;
    return nullptr;
}

// Looks below the element only: neither its own path nor that of a folder on the way counts, just
// those of files.
bool StandardProjectSystem::containsFilePath(ProjectElement *element, const QString &configuration, const Path &path)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        if (isFile(child) ? elementPath(child, configuration) == path : containsFilePath(child, configuration, path))
            return true;
    }
    return false;
}

// Compares the expanded name without regard to case, after resolving it for the configuration.
ProjectElement *StandardProjectSystem::findFileByName(ProjectElement *element, const QString &configuration,
                                                      const QString &name)
{
    if (isFile(element) && getFileName(element, configuration).toUpper() == name.toUpper())
        return element;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (ProjectElement *found = findFileByName(child, configuration, name))
            return found;
    return nullptr;
}

QStringList StandardProjectSystem::filePaths(ProjectElement *element, const QString &configuration,
                                             bool withDependencies)
{
    return projectFiles(element, configuration, withDependencies, nullptr);
}

QStringList StandardProjectSystem::projectFiles(ProjectElement *element, const QString &configuration,
                                                bool dependencies, Builder *)
{
    QStringList paths;
    for (ProjectElement *file : fileElements(element)) {
        // fileElements returns a file as its own single entry, so a file passed in yields an empty
        // list.
        if (file == element)
            continue;
        paths.append(getAbsoluteFilePath(file, configuration));
        // A compiled file's prerequisites as its last build found them, and the files it includes.
        if (dependencies) {
            QStringList inputs;
            buildInputs(file, configuration, true, false, true, inputs);
            for (const QString &input : inputs)
                paths.append(Path(input).absoluteFilePath());
        }
    }
    // Done before sorting, so that the order and the duplicate check work on the very text that is
    // returned.
    for (QString &path : paths)
        path = Path(path).toString();
    // std::unique drops only neighbouring duplicates, which is why the sort must come first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// Each record is matched under its own configuration. The result points into elementListCache, so
// it must not be kept across a change to that list.
const StandardProjectSystem::ElementListRecord *StandardProjectSystem::findCachedListEntry(const QString &path)
{
    const Path wanted(path);
    for (const ElementListRecord &record : elementListCache)
        if (elementMatchesPath(record.element, record.configuration, wanted))
            return &record;
    return nullptr;
}
