/*
 * Walks the solution tree to answer questions about a build: which files are indexed, the order
 * projects build in, the output and link names a subtree yields, and the number of steps it takes.
 * The recursive collectors start at a node and follow its siblings, so callers pass the first
 * child of a container rather than the container itself. A unity build folder stands for one unit
 * plus the files its exclude filter takes out, and the output, link and step walks share that
 * rule. The solution time stamps are a pair: one call stores them on the root elements, the other
 * compares the disk with them.
 */
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QFileInfo>
#include <QRegExp>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kNo = QStringLiteral("No");

// A unity exclude pattern matches when some part of the resolved name does, so "*.c" also takes
// main.cpp by its part "main.c".
bool matchesAnyPattern(const QString &fileName, const QStringList &patterns)
{
    // With no patterns the loop is skipped and nothing matches, so a folder without a filter
    // excludes no file.
    for (const QString &pattern : patterns)
        if (QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).indexIn(fileName) >= 0)
            return true;
    return false;
}
}

bool StandardProjectSystem::isIncludedInBuild(ProjectElement *element, const QString &configuration)
{
    // Only the exact text "No" means built; an empty value or any other text leaves the element
    // out.
    return namedPropertyValue(element, "build_exclude_from_build", configuration) == kNo;
}

QList<ProjectElement *> StandardProjectSystem::indexedSourceFiles(ProjectElement *project,
                                                                 const QString &configuration)
{
    QList<ProjectElement *> projects;
    collectProjectDependencies(project, configuration, projects);
    QList<ProjectElement *> files;
    for (ProjectElement *candidate : projects) {
        const QString type = getProjectType(candidate, configuration);
        if (type != QLatin1String("Executable") && type != QLatin1String("Externally Built Executable") &&
            type != QLatin1String("Library") && type != QLatin1String("Externally Built Library"))
            continue;
        // The project switch is read from Common whatever configuration was asked for, and only
        // "Yes" drops the project. The file test below is stricter: it uses the requested
        // configuration and keeps a file only on "No".
        if (namedPropertyValue(candidate, "project_inhibit_indexing", kCommon) == QLatin1String("Yes"))
            continue;
        for (ProjectElement *file : fileElements(candidate)) {
            if (!isIncludedInBuild(file, configuration) ||
                namedPropertyValue(file, "project_inhibit_indexing", configuration) != kNo)
                continue;
            const QString fileType = this->fileType(file, configuration);
            if (fileType == QLatin1String("C") || fileType == QLatin1String("C++") ||
                fileType == QLatin1String("Assembly"))
                files.append(file);
        }
    }
    return files;
}

QList<ProjectElement *> StandardProjectSystem::projectsInBuildOrder(ProjectElement *solutionElement,
                                                                   const QString &configuration)
{
    QList<ProjectElement *> order;
    if (!isSolution(solutionElement))
        return order;
    // The map iterates by key, which settles the order of unrelated projects. If A depends on C
    // and B on nothing, A's turn appends C and then A, and B follows: C, A, B.
    for (ProjectElement *project : solutionElement->projects)
        appendInBuildOrder(project, configuration, order);
    return order;
}

void StandardProjectSystem::appendInBuildOrder(ProjectElement *project, const QString &configuration,
                                               QList<ProjectElement *> &order)
{
    // A project shared by several dependents is placed once, at its first need.
    if (order.contains(project))
        return;
    for (ProjectElement *dependency : getProjectDependencies(project, configuration)) {
        // A dependency that leads back to this project waits for its own turn.
        QList<ProjectElement *> reach;
        // This check is what ends the recursion on a cycle, since a project enters the order only
        // after its dependencies and the test at the top cannot see it yet. With A and B depending
        // on each other, A's turn skips B and appends A, then B is appended on its own turn.
        collectProjectDependencies(dependency, configuration, reach);
        if (!reach.contains(project))
            appendInBuildOrder(dependency, configuration, order);
    }
    order.append(project);
}

void StandardProjectSystem::includedFileNames(ProjectElement *start, const QString &configuration,
                                              QStringList &names)
{
    // Only files are asked whether they are built; every other element is entered, and names come
    // out depth first in tree order.
    for (ProjectElement *element = start; element; element = nextSiblingElement(element)) {
        if (!isFile(element))
            includedFileNames(firstChildElement(element), configuration, names);
        else if (isIncludedInBuild(element, configuration))
            names.append(getFileName(element, configuration));
    }
}

// A file left out of the build lands in neither list, so the two together can hold fewer files
// than the subtree. Nested folders are tested with the patterns passed in, not with a filter of
// their own.
void StandardProjectSystem::partitionByFilter(ProjectElement *start, const QString &configuration,
                                              const QStringList &patterns, QList<ProjectElement *> &included,
                                              QList<ProjectElement *> &excluded)
{
    for (ProjectElement *element = start; element; element = nextSiblingElement(element)) {
        if (!isFile(element)) {
            partitionByFilter(firstChildElement(element), configuration, patterns, included, excluded);
            continue;
        }
        if (!isIncludedInBuild(element, configuration))
            continue;
        if (matchesAnyPattern(getFileName(element, configuration), patterns))
            excluded.append(element);
        else
            included.append(element);
    }
}

QList<ProjectElement *> StandardProjectSystem::unityExcludedFiles(ProjectElement *folder,
                                                                  const QString &configuration)
{
    // Empty parts must go: "*.c;;gen*" would otherwise yield an empty pattern, which is found at
    // position 0 of every name and would exclude the whole folder.
    const QStringList patterns = namedPropertyValue(folder, "unity_build_exclude_filter", configuration)
                                     .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<ProjectElement *> included;
    QList<ProjectElement *> excluded;
    partitionByFilter(firstChildElement(folder), configuration, patterns, included, excluded);
    return excluded;
}

void StandardProjectSystem::collectOutputFiles(ProjectElement *start, const QString &configuration,
                                               QStringList &outputs, bool flag, bool unityBuildsOff)
{
    const auto appendOutput = [&](ProjectElement *element) {
        const QString name = outputFileNameOf(element, configuration, flag);
        if (!name.isEmpty())
            outputs.append(name);
    };
    for (ProjectElement *element = start; element; element = nextSiblingElement(element)) {
        // The unity test has to stay ahead of the plain folder test, or a unity folder that passes
        // both would be walked file by file. Elements that are neither files nor folders, such as
        // configurations, are passed over with all below them.
        if (isFile(element)) {
            if (fileType(element, configuration) != QLatin1String("Header"))
                appendOutput(element);
        } else if (isUnityBuildFolder(element, configuration, unityBuildsOff)) {
            appendOutput(element);
            for (ProjectElement *file : unityExcludedFiles(element, configuration))
                appendOutput(file);
        } else if (isFolder(element)) {
            collectOutputFiles(firstChildElement(element), configuration, outputs, flag, unityBuildsOff);
        }
    }
}

void StandardProjectSystem::collectLinkOrderFiles(ProjectElement *start, const QString &configuration,
                                                  bool unityBuildsOff, QStringList &names)
{
    for (ProjectElement *element = start; element; element = nextSiblingElement(element)) {
        if (isFile(element)) {
            if (fileType(element, configuration) == QLatin1String("Header"))
                continue;
            const int action = buildActionFor(element, configuration, 0);
            // The range leans on the numeric order of the actions: a new action placed between
            // CompileC and Input joins the link order. Input itself is listed here although it
            // counts as no build step.
            if (action >= CompileC && action <= Input)
                names.append(elementText(element));
        } else if (isUnityBuildFolder(element, configuration, unityBuildsOff)) {
            names.append(elementText(element));
            for (ProjectElement *file : unityExcludedFiles(element, configuration))
                names.append(elementText(file));
        } else if (isFolder(element)) {
            collectLinkOrderFiles(firstChildElement(element), configuration, unityBuildsOff, names);
        }
    }
}

int StandardProjectSystem::countBuildSteps(ProjectElement *element, const QString &configuration, unsigned flags)
{
    // The options are selected for this element before its steps are counted. The recursion comes
    // back through this method rather than buildStepCount, so each child gets its own selection.
    selectGenericOptions(element, configuration);
    return buildStepCount(element, configuration, flags);
}

int StandardProjectSystem::buildStepCount(ProjectElement *element, const QString &configuration, unsigned flags)
{
    if (isConfiguration(element))
        return 0;
    const int action = buildActionFor(element, configuration, flags);
    // Returning before the child loop means that nothing below an excluded element is counted
    // either.
    if (action == Excluded || action == Input)
        return 0;
    // A unity folder's children are not walked: with five built files, two of them taken out by
    // the filter, it counts 2 + 1 = 3 steps.
    if (isUnityBuildFolder(element, configuration, flags & UnityBuildsOff))
        return unityExcludedFiles(element, configuration).size() + 1;
    // An element without an action adds nothing itself, but its children still count.
    int steps = action != None ? 1 : 0;
    if (flags & CountElementOnly)
        return steps;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        steps += countBuildSteps(child, configuration, flags);
    return steps;
}

void StandardProjectSystem::clearFolderFileNames(ProjectElement *element)
{
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        QString unused;
        // removeAttribute marks an element modified even when the attribute is absent, so the
        // presence test keeps folders without a file name unmodified. The starting element itself
        // is not touched, only folders below it.
        if (child->kind == ProjectElement::Folder && child->hasAttribute(QStringLiteral("file_name"), unused)) {
            child->removeAttribute(QStringLiteral("file_name"));
            child->invalidateResolvedPath();
            child->cachedFileType.clear();
        }
        if (child->kind != ProjectElement::File && child->kind != ProjectElement::Configuration)
            clearFolderFileNames(child);
    }
}

void StandardProjectSystem::rememberSolutionFileTimes()
{
    for (ProjectElement *root : solutions) {
        // Resolving first brings resolvedPath up to date, as the time is read through it.
        root->resolveFileName(kCommon);
        root->lastModified = QFileInfo(root->resolvedPath.absoluteFilePath()).lastModified();
    }
}

bool StandardProjectSystem::solutionFilesChanged()
{
    for (ProjectElement *root : solutions) {
        root->resolveFileName(kCommon);
        const QFileInfo info(root->resolvedPath.absoluteFilePath());
        // Any difference counts, so a file replaced by an older copy is noticed too. A file that
        // no longer exists is not reported as changed, while one that exists but was never stamped
        // is, because its stored time is still invalid.
        if (info.exists() && info.lastModified() != root->lastModified)
            return true;
    }
    return false;
}
