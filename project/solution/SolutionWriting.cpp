/*
 * Turns the solution tree in memory into XML files and keeps the lists of projects and solutions
 * in step with that tree. saveModifiedSolutionFiles gathers the root and the linked solutions and
 * hands each modified one to saveSolutionFile, which has createSaveElement build the XML
 * recursively and then writes it. The imported flag decides what a linked solution becomes: an
 * import element in its parent's file, or full contents while its own file is written. Building
 * the XML can change the tree itself, since some attributes are dropped or filled in on the way.
 */
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectSystemHelpers.h"
#include "QXMLDocument.h"
#include "SolutionSaveError.h"
#include "StandardProjectSystem.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
const QString kCommon = QStringLiteral("Common");
const char kDocumentType[] = "Halvane_Project_File";

// Gives the place of a child in a sorted save: configurations, folders, files, then whatever else
// there is, such as projects. The values must stay below the pass limit of 4 in createSaveElement,
// or a child would match no pass and be left out of the file.
int sortPass(const ProjectElement *element)
{
    switch (element->kind) {
    case ProjectElement::Configuration:
        return 0;
    case ProjectElement::Folder:
        return 1;
    case ProjectElement::File:
        return 2;
    default:
        return 3;
    }
}

// The root solution and every solution linked into it, each before the ones linked below it.
void collectSolutionFiles(ProjectElement *element, std::vector<ProjectElement *> &files)
{
    if (StandardProjectSystem::isSolution(element))
        files.push_back(element);
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        collectSolutionFiles(child, files);
}

// Counts the projects below the element at any depth, not the element itself: a solution with two
// projects, one of them holding a third, gives 3.
int countProjects(ProjectElement *element)
{
    int count = 0;
    for (ProjectElement *child = asProjectElement(element->firstChild); child;
         child = asProjectElement(child->nextSibling))
        count += (child->kind == ProjectElement::Project) + countProjects(child);
    return count;
}

// The document a save writes; its elements are plain XML elements, not solution nodes.
class SaveDocument : public QXMLDocument
{
};
}

ProjectElement *StandardProjectSystem::newSolution(const QString &directory, const QString &name, unsigned target)
{
    // A solution still open would be lost with everything that points into it.
    if (solution)
        closeSolution();
    solutionOpen = true;
    const QString file = directory + QLatin1Char('/') + name + QStringLiteral(".duz");
    solution = new ProjectElement(this, systemMacros, QStringLiteral("solution"));
    setName(solution, name);
    solution->setAttribute(QStringLiteral("version"), QStringLiteral("2"));
    solution->setResolvedPath(file);
    // Zero leaves the attribute out; saveSolutionFile then fills it in from targetId at the first
    // save.
    if (target != 0)
        solution->setAttribute(QStringLiteral("target"), QString::number(target));
    const QFileInfo info(file);
    if (info.exists())
        solution->lastModified = info.lastModified();
    solution->resolveFileName(kCommon);
    Path::makeParentDirectory(file);
    return solution;
}

XMLElement *StandardProjectSystem::createSaveElement(XMLDocument *document, ProjectElement *element, bool sorted)
{
    // saveSolutionFile clears the imported flag while it writes a linked solution's own file;
    // otherwise this branch would put just an import element there.
    if (isSolution(element) && element->imported) {
        XMLElement *import = document->createElement("import");
        import->setAttribute("file_name", element->attribute(QStringLiteral("file_name")).toUtf8().constData());
        // An empty list is written too, because it differs from no list at all: without the
        // attribute the linked file is read as written.
        QString macros;
        if (element->hasAttribute(QStringLiteral("macros"), macros))
            import->setAttribute("macros", macros.toUtf8().constData());
        if (!element->canModify)
            import->setAttribute("can_modify_solution", "No");
        return import;
    }
    // The files of such a folder come from the disk, so of its children just the configurations
    // are written, in tree order even in a sorted save.
    if (isDynamicFolder(element)) {
        XMLElement *folder = document->createElement("folder");
        element->copyAttributes(folder);
        for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
            if (isConfiguration(child))
                folder->appendChild(createSaveElement(document, child, false));
        return folder;
    }
    const QString tag = ProjectElement::kindTagName(element->kind);
    XMLElement *saved = document->createElement(tag.isNull() ? element->tagName : tag.toLatin1().constData());
    // An empty name is removed from the tree's own element, before its attributes are copied.
    QString name;
    if (element->hasAttribute(QStringLiteral("Name"), name) && name.isEmpty())
        element->removeAttribute(QStringLiteral("Name"));
    // Removing marks the element modified, so a folder without a file name is left alone.
    if (isFolder(element) && element->containsAttribute(QStringLiteral("file_name")))
        element->removeAttribute(QStringLiteral("file_name"));
    element->copyAttributes(saved);

    // Sorting works on this list of pointers, so the order of the tree in memory stays as it was.
    std::vector<ProjectElement *> children;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        children.push_back(child);
    if (sorted) {
        // Each child goes before the first placed one whose name is not smaller, pass by pass.
        std::vector<ProjectElement *> ordered;
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<std::pair<QString, ProjectElement *>> placed;
            for (ProjectElement *child : children) {
                if (sortPass(child) != pass)
                    continue;
                const QString key = getElementName(child, false);
                // With b.c already placed, A.c goes in front of it, since case is ignored. Of two
                // equal names the later child ends up first.
                auto at = std::find_if(placed.begin(), placed.end(), [&](const auto &entry) {
                    return entry.first.compare(key, Qt::CaseInsensitive) >= 0;
                });
                placed.insert(at, {key, child});
            }
            for (const auto &entry : placed)
                ordered.push_back(entry.second);
        }
        children.swap(ordered);
    }
    for (ProjectElement *child : children)
        saved->appendChild(createSaveElement(document, child, sorted));
    return saved;
}

// Without a handler the first failed write throws. With one, a true answer buys a single retry,
// and a second failure throws without asking again. Files written before the throw stay written.
void StandardProjectSystem::saveModifiedSolutionFiles(ProjectFileSaveErrorHandler *handler, bool sorted)
{
    if (!solution)
        return;
    // A linked solution lives in its own file, which the root's file only names: each modified one
    // is written itself, or its changes would be lost.
    std::vector<ProjectElement *> files;
    collectSolutionFiles(solution, files);
    for (ProjectElement *file : files) {
        if (!isModified(file, false))
            continue;
        if (!saveSolutionFile(file, sorted) &&
            !(handler && handler->handleSaveError(file) && saveSolutionFile(file, sorted)))
            throw SolutionSaveError(file);
    }
}

bool StandardProjectSystem::saveSolutionFile(ProjectElement *element, bool sorted)
{
    // For a linked solution, file_name and macros belong to the import element in the parent's
    // file. They are taken off here so that they do not end up in its own file, and are put back
    // below.
    const bool wasImported = element->imported;
    QString importFileName;
    QString importMacros;
    const bool hadImportMacros = wasImported && element->hasAttribute(QStringLiteral("macros"), importMacros);
    if (wasImported) {
        importFileName = element->attribute(QStringLiteral("file_name"));
        element->removeAttribute(QStringLiteral("file_name"));
        if (hadImportMacros)
            element->removeAttribute(QStringLiteral("macros"));
        element->imported = false;
        element->canModify = true;
    }
    // This must come before createSaveElement, which copies the attributes as they stand at that
    // moment.
    if (!hasAttribute(element, QStringLiteral("target")))
        element->setAttribute(QStringLiteral("target"), QString::number(targetId(element, kCommon)));
    SaveDocument document;
    document.root = createSaveElement(&document, element, sorted);
    document.docType = strdup(kDocumentType);
    // The link is restored before anything is written, so the solution is still linked after a
    // failed write.
    if (wasImported) {
        element->imported = true;
        element->canModify = true;
        element->setAttribute(QStringLiteral("file_name"), importFileName);
        if (hadImportMacros)
            element->setAttribute(QStringLiteral("macros"), importMacros);
        if (solutionOpen)
            element->modified = false;
    }
    // saveSolutionFileAs sets another resolved path beforehand and counts on this call leaving it
    // in place.
    element->resolveFileName(kCommon);
    const Path path = element->resolvedPath;
    // A failed write returns before the recorded file time is updated and the helpers are told.
    if (!document.save(path.toString(), 2, 75))
        return false;
    element->resolveFileName(kCommon);
    // The refresh comes before the read, so that the time taken is that of the file just written.
    path.refresh();
    element->lastModified = path.lastModified();
    clearModified(element, false);
    if (helpers)
        helpers->fileSaved(path);
    return true;
}

bool StandardProjectSystem::saveSolutionFileAs(ProjectElement *element, const QString &path, bool sorted)
{
    // Resolved first, so that the path put back at the end is the solution's real one; it is put
    // back after a failed save too.
    element->resolveFileName(kCommon);
    const Path original = element->resolvedPath;
    element->setResolvedPath(path);
    const bool saved = saveSolutionFile(element, sorted);
    element->resolvedPath = original;
    return saved;
}

void StandardProjectSystem::rebuildProjectList(ProjectLoadProgressInterface *progress)
{
    solutions.clear();
    if (!solution)
        return;
    solution->projects.clear();
    projectTotal = countProjects(solution);
    mappedProjects = 0;
    sharedProjectNames = false;
    mapProjects(solution, progress);
    // The root goes in last, after the linked solutions that mapProjects has added.
    solutions.append(solution);
    solution->rebuildInheritedConfigurations();
    projectNames = solution->projects.keys();
    solutionNames.clear();
    for (ProjectElement *owner : solutions)
        solutionNames.append(elementName(owner));
    std::sort(solutionNames.begin(), solutionNames.end());
}
