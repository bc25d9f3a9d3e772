/*
 * Loads solution files into one tree of ProjectElement nodes. expandTemplatedProjects opens a
 * whole solution and linkSolution adds one file to an existing tree; both go through
 * loadSolutionFile, which parses a file, runs its load commands and lets processLoadedElement walk
 * it. Each import met on that walk calls loadSolutionFile again, so the two recurse into each
 * other. They share loadingSolutionFiles, which catches cycles, replacedImportNodes, which holds
 * import elements awaiting deletion, and the lists of templated projects and dynamic folders
 * worked off after the load. Failures travel as SolutionLoadError, and each step closes its own
 * progress groups before throwing.
 */
#include "FileNameClasses.h"
#include "FileObservations.h"
#include "ProductInformation.h"
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectSystemProcess.h"
#include "ProjectSystemXMLPP2.h"
#include "PropertyClass.h"
#include "SolutionLoadError.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"
#include "SystemServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>

namespace {
const QString kCommon = QStringLiteral("Common");
const char kDocumentType[] = "Halvane_Project_File";

QString textAttribute(const ProjectElement *element, const char *name)
{
    // A missing attribute gives a null string, an attribute written as "" an empty one that is not
    // null.
    const char *text = element->XMLElement::attribute(name);
    return text ? QString::fromUtf8(text) : QString();
}

// Ends the progress groups a failing step leaves open.
void endGroups(ProjectLoadProgressInterface *progress, int count)
{
    for (int i = 0; progress && i < count; ++i)
        progress->endGroup();
}

// The platform is the low byte of a target number.
QString targetPlatformText(unsigned target)
{
    // Target 0x0203 is looked up as 3; if that has no name, the whole number is shown, here "515".
    const char *name = targetPlatformName(int(target & 0xff));
    return name ? QString::fromLatin1(name) : QString::number(target);
}

// Keeps a path in the list of files being loaded for as long as its load runs, whatever way it ends.
class LoadingEntry
{
public:
    // Keeps a reference to the list, so the list must outlive the entry.
    LoadingEntry(QStringList &list, const QString &path) : list(list), path(path) { list.append(path); }
    ~LoadingEntry()
    {
        // Takes out the last occurrence, so a path listed twice keeps its earlier entry.
        const int at = list.lastIndexOf(path);
        if (at >= 0)
            list.removeAt(at);
    }

private:
    QStringList &list;
    QString path;
};
}

ProjectFileNotFoundErrorHandler::~ProjectFileNotFoundErrorHandler() = default;

ProjectElement *StandardProjectSystem::loadSolutionFile(const QString &baseDirectory, const QString &fileName,
                                                        ProjectFileNotFoundErrorHandler *notFound,
                                                        ProjectLoadProgressInterface *progress,
                                                        const QString &macros)
{
    const bool relative = QFileInfo(fileName).isRelative();
    QString file = fileName;
    FileObservations::note(file);
    // A relative name is tried as it stands first, then under the base: "sub/a" with base "/w"
    // becomes "/w/sub/a".
    if (!QFileInfo::exists(file) && !baseDirectory.isEmpty() && relative)
        file = baseDirectory + QLatin1Char('/') + fileName;
    // The handler is asked only about a missing file. If it answers true and the file is still
    // missing, the probe below fails and the error becomes " cannot access".
    if (!QFileInfo::exists(file) && !(notFound && notFound->fileNotFound(file)))
        throw SolutionLoadError(file, QStringLiteral(" does not exist"));
    {
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly))
            throw SolutionLoadError(file, QStringLiteral(" cannot access"));
    }
    // From here on a group is open, so every later throw has to be preceded by endGroups(progress,
    // 1).
    if (progress)
        progress->beginGroup(QStringLiteral("Loading solution ") + QFileInfo(fileName).fileName(), 2);
    const QString solutionPath =
        QFileInfo(relative && !baseDirectory.isEmpty() ? baseDirectory + QLatin1Char('/') + fileName : fileName)
            .absoluteFilePath();
    // Stops import cycles: if A imports B and B imports A, the second load of A finds its path
    // still listed. Entries go when their load ends, so two sibling imports of the same file are
    // both loaded.
    if (loadingSolutionFiles.contains(solutionPath)) {
        endGroups(progress, 1);
        throw SolutionLoadError(solutionPath, QStringLiteral(" solution already loaded"));
    }
    ProjectSystemXMLPP2 document(this, progress);
    // A null macros text means no macro list, an empty one a list without entries; the last
    // argument carries that difference.
    if (!document.loadWithMacros(solutionPath, macros, !macros.isNull())) {
        endGroups(progress, 1);
        throw SolutionLoadError(file, QString::fromLocal8Bit(document.errorText), document.errorLine);
    }
    // Well-formed XML of another kind is refused here, before any of its load commands can run.
    if (!document.docType || std::strcmp(document.docType, kDocumentType) != 0) {
        endGroups(progress, 1);
        throw SolutionLoadError(file, QStringLiteral(" not a solution file"));
    }
    auto *documentRoot = asProjectElement(document.root);
    if (!documentRoot) {
        endGroups(progress, 1);
        throw SolutionLoadError(file, QStringLiteral(" is a malformed solution file (bad XML)"));
    }
    // Must exist before the walk below and last until the return, since nested imports check the
    // list during that time.
    const LoadingEntry loading(loadingSolutionFiles, solutionPath);
    const QFileInfo solutionInfo(solutionPath);
    try {
        // Runs before the imports are read, so a command can produce a file that an import then
        // loads.
        runLoadCommands(documentRoot, fileName, solutionPath, progress);
    } catch (...) {
        endGroups(progress, 1);
        throw;
    }

    const QString templates = systemMacros->replaceMacros(
        MacroMap{{QStringLiteral("SolutionDir"), solutionInfo.absolutePath()}},
        textAttribute(documentRoot, "templates_file"), true, true);
    // A relative name is taken from the solution's own directory. Imports are loaded later, so an
    // imported solution that names a templates file replaces this value.
    if (!templates.isEmpty())
        templatesFile = QFileInfo(templates).isRelative() ? solutionInfo.absolutePath() + QLatin1Char('/') + templates
                                                          : templates;

    ProjectElement *root = nullptr;
    try {
        // The result is documentRoot itself unless the root element is an import; then it is the
        // root of the imported file.
        root = processLoadedElement(solutionInfo.absolutePath(), documentRoot, notFound, progress);
    } catch (...) {
        // The replaced import elements are detached from every tree; the document frees the rest.
        for (XMLNode *node : replacedImportNodes)
            delete node;
        // The list is shared by nested loads, so it must be emptied here: the importing load
        // catches the same exception and would otherwise delete these nodes again.
        replacedImportNodes.clear();
        endGroups(progress, 1);
        throw;
    }
    // Takes the tree away from the document, whose destructor would otherwise free the nodes about
    // to be returned.
    document.root = nullptr;
    root->setResolvedPath(solutionPath);
    root->lastModified = solutionInfo.lastModified();
    // An older or missing version is raised to 2 in memory only; the change marks are cleared
    // afterwards so that this does not count as an edit.
    if (root->attribute(QStringLiteral("version")) != QLatin1String("2")) {
        root->setAttribute(QStringLiteral("version"), QStringLiteral("2"));
        clearModified(root, true);
        clearChangeList();
    }
    for (XMLNode *node : replacedImportNodes)
        delete node;
    replacedImportNodes.clear();

    // Applied after the walk, so neither this file's load commands nor its imports see these
    // values. Imported solutions have set theirs by then, and this file's value replaces theirs
    // for the same name.
    const QStringList environment =
        getPropertyValueList(root, environmentVariablesClass, kCommon, QString(), true, false, false);
    for (const QString &entry : environment) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // An entry needs a name before its "=": "A=b=c" sets A to "b=c", while "A" and "=b" are
        // skipped.
        if (equals > 0)
            QTx::setEnvironmentVariable(entry.left(equals).toLocal8Bit().constData(),
                                        entry.mid(equals + 1).toLocal8Bit().constData());
    }
    endGroups(progress, 1);
    return root;
}

// Each command of the solution is split into words as written and only then expanded word by
// word, so no macro value can add a command, an argument or a redirection. A word that was not
// written in double quotes and expands to nothing is no word, as if the whole text had been
// expanded first: "$(PreLoad:)" runs nothing when PreLoad is not defined.
void StandardProjectSystem::runLoadCommands(ProjectElement *root, const QString &fileName,
                                            const QString &solutionPath, ProjectLoadProgressInterface *progress)
{
    const QString commandText = textAttribute(root, "load_command");
    // All commands are expanded before the first one runs, so a macro cycle in the second command
    // stops the load with nothing executed.
    std::vector<QStringList> commands;
    for (const QString &command : commandText.split(QStringLiteral("&&"), Qt::SkipEmptyParts)) {
        QStringList words;
        for (const QString &word : splitCommandLine(command)) {
            QString cycle;
            const QString expanded = systemMacros->replaceMacros(MacroMap(), word, true, true, &cycle);
            if (!cycle.isNull())
                throw SolutionLoadError(fileName, QStringLiteral("solution load command macro '") + cycle +
                                                      QStringLiteral("' refers back to itself"));
            // With X undefined, tool "$(X)" keeps an empty argument while tool $(X) runs without
            // one. A word that is already empty can only have been written as "".
            const bool quoted = word.isEmpty() || command.contains(QLatin1Char('"') + word + QLatin1Char('"'));
            if (!expanded.isEmpty() || quoted)
                words.append(expanded);
        }
        if (!words.isEmpty())
            commands.push_back(words);
    }
    // Leaves before a progress group is opened, so there is none to close.
    if (commands.empty())
        return;
    if (progress)
        progress->beginGroup(QStringLiteral("Executing load commands"), 2);
    QStringList environment;
    // Unlike the commands, this text is expanded first and split afterwards, so a macro value
    // holding ";" adds several entries.
    const QString environmentText = systemMacros->replaceMacros(textAttribute(root, "load_command_environment"));
    if (!environmentText.isEmpty())
        environment = environmentText.split(QLatin1Char(';'));
    const QString directory = QFileInfo(solutionPath).absolutePath();
    // The commands run in order in the solution's directory, and the first status other than 0
    // ends the load, so later ones are not started.
    for (const QStringList &words : commands) {
        const int status = ProjectSystemProcess(progress, words, directory, environment).exitStatus();
        if (status == 0)
            continue;
        endGroups(progress, 1);
        if (status == -1)
            throw SolutionLoadError(fileName, QStringLiteral("solution load command \"") + words.first() +
                                                  QStringLiteral("\" not found"));
        throw SolutionLoadError(fileName, QStringLiteral("solution load command failed (%1) ").arg(status));
    }
    endGroups(progress, 1);
}

ProjectElement *StandardProjectSystem::processLoadedElement(const QString &baseDirectory, XMLNode *node,
                                                            ProjectFileNotFoundErrorHandler *notFound,
                                                            ProjectLoadProgressInterface *progress)
{
    // The node must be a ProjectElement, because the result is used without a check; the callers
    // test it beforehand. The return value is the node now standing in that place, which for an
    // import is the loaded root.
    auto *element = asProjectElement(node);
    if (std::strcmp(element->tagName, "import") == 0) {
        const QString written = textAttribute(element, "file_name");
        // An import without "macros" passes the null text, so the file is read without a macro list;
        // one whose list expands to nothing still passes an (empty) list.
        const bool hasMacros = element->XMLElement::hasAttribute("macros");
        const QString writtenMacros = textAttribute(element, "macros");
        QString macros;
        if (hasMacros)
            macros = systemMacros->replaceMacros(writtenMacros).append(QLatin1String(""));
        ProjectElement *loaded =
            loadSolutionFile(baseDirectory, systemMacros->replaceMacros(written), notFound, progress, macros);
        // The name is recorded as written, so "$(Lib)/a" keeps its macro although the expanded
        // path was loaded.
        loaded->setAttribute(QStringLiteral("file_name"), written);
        // Kept as written, so that saving writes the import back with the macros it hands on.
        if (hasMacros)
            loaded->setAttribute(QStringLiteral("macros"), writtenMacros);
        // Anything but "No", a missing attribute included, leaves the imported solution
        // modifiable.
        loaded->canModify = element->attribute(QStringLiteral("can_modify_solution")) != QLatin1String("No");
        loaded->imported = true;
        // The loaded root takes the import's place among its siblings; an import that is the
        // document root has no parent and is only returned.
        if (element->parent)
            element->parent->replaceChild(element, loaded);
        // The detached import is not freed here; loadSolutionFile deletes it after the walk or
        // when the walk fails.
        replacedImportNodes.push_back(element);
        if (solutionOpen)
            loaded->modified = false;
        return loaded;
    }
    // Only collected here, to be worked off once the tree is complete. An element with a
    // template_name is not also listed as a dynamic folder.
    if (element->XMLElement::hasAttribute("template_name"))
        templatedProjects.append(element);
    else if (element->XMLElement::hasAttribute(pathClass->name().toLatin1().constData()))
        dynamicFolders.append(element);
    int total = 0;
    for (XMLNode *child = element->firstChild; asProjectElement(child); child = child->nextSibling)
        ++total;
    int done = 0;
    XMLNode *child = element->firstChild;
    while (asProjectElement(child)) {
        // Fetched before the call, because an import is taken out of the tree during it and its
        // own sibling link can no longer be relied on.
        XMLNode *next = child->nextSibling;
        ProjectElement *converted = processLoadedElement(baseDirectory, child, notFound, progress);
        // Tests the converted node, since an import may have been replaced. The first
        // configuration of a name goes into the map; a later one of the same name stays in the
        // tree only.
        if (isConfiguration(converted)) {
            const QString name = getElementName(converted, false);
            if (!element->configurations.contains(name))
                element->configurations.insert(name, converted);
        }
        // The load of an import opens a group of its own, so its elements do not move the bar of
        // the outermost file.
        if (progress && progress->depth() == 1)
            progress->setProgress(++done, total);
        child = next;
    }
    if (solutionOpen)
        element->modified = false;
    return element;
}

QString StandardProjectSystem::importedSolutionPath(ProjectElement *element, const QString &fileName)
{
    // A name with a macro is only expanded, neither joined to the element's directory nor cleaned.
    // Without one, "lib/../a" under "/w" gives "/w/a".
    if (fileName.contains(QLatin1Char('$')))
        return systemMacros->replaceMacros(fileName);
    return QDir::cleanPath(QDir(elementPath(element, kCommon).directoryPath(true)).absoluteFilePath(fileName));
}

ProjectElement *StandardProjectSystem::linkSolution(ProjectElement *element, const QString &fileName,
                                                    ProjectFileNotFoundErrorHandler *notFound,
                                                    ProjectLoadProgressInterface *progress)
{
    // The list is refilled with the files of the element and its ancestors, so linking one of them
    // fails in loadSolutionFile just as an import cycle does. The chain has to live until that
    // call is over.
    loadingSolutionFiles.clear();
    std::vector<std::unique_ptr<LoadingEntry>> chain;
    for (ProjectElement *owner = element; owner; owner = parentElement(owner))
        chain.push_back(std::make_unique<LoadingEntry>(loadingSolutionFiles,
                                                       elementPath(owner, kCommon).absoluteFilePath()));
    const QString base = elementPath(element, kCommon).directoryPath(true);
    QString toLoad = fileName;
    QString toRecord = fileName;
    // A name with a macro is loaded expanded but recorded as written; any other is loaded and
    // recorded in the same form, relative to the base or absolute.
    if (fileName.contains(QLatin1Char('$')))
        toLoad = importedSolutionPath(element, fileName);
    else
        toLoad = toRecord = Path::relativeOrAbsolutePath(base, fileName);
    // A child already recorded under this name is returned as it is, without reading the file.
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (child->attribute(QStringLiteral("file_name")) == toRecord)
            return child;
    ProjectElement *root = loadSolutionFile(base, toLoad, notFound, progress, QString());
    bool numeric = false;
    const unsigned target = root->attribute(QStringLiteral("target")).toUInt(&numeric);
    // A missing or non-numeric target is not compared and the solution is accepted.
    if (numeric && target != targetId(element, kCommon)) {
        // The root has not joined the tree yet, so nothing else would free it.
        delete root;
        throw SolutionLoadError(toLoad, QStringLiteral("incompatible solution target (") + targetPlatformText(target) +
                                            QLatin1Char(')'));
    }
    root->setAttribute(QStringLiteral("file_name"), toRecord);
    root->imported = true;
    root->canModify = true;
    if (solutionOpen)
        root->modified = false;
    // The tree owns the root from here on, and the project list is rebuilt only after it has
    // joined.
    element->addChild(root);
    rebuildProjectList(nullptr);
    return root;
}

void StandardProjectSystem::expandTemplatedProjects(const QString &fileName,
                                                    ProjectFileNotFoundErrorHandler *notFound,
                                                    TemplateNotFoundErrorHandler *templateHandler,
                                                    ProjectLoadProgressInterface *progress, bool checkTarget)
{
    // Read before closeSolution runs, so that it tells whether a solution was open on entry.
    const bool loadedBefore = solutionOpen;
    // A solution still open would be lost with everything that points into it.
    if (solution)
        closeSolution();
    // Lists of a load that failed part-way must not keep elements of its destroyed tree.
    templatedProjects.clear();
    dynamicFolders.clear();
    try {
        solution = loadSolutionFile(QString(), QFileInfo(fileName).absoluteFilePath(), notFound, progress, QString());
    } catch (...) {
        templatedProjects.clear();
        dynamicFolders.clear();
        throw;
    }
    bool numeric = false;
    const unsigned target = solution->attribute(QStringLiteral("target")).toUInt(&numeric);
    // Target 0, like a missing or non-numeric one, passes whatever the current target is.
    if (checkTarget && numeric && target != 0 && target != targetId(solution, kCommon)) {
        // The solution stays loaded but not open: the caller may still offer to use it. The file is
        // named as the caller gave it, which is how the user knows it.
        throw SolutionLoadError(fileName, QStringLiteral("invalid solution target (") + targetPlatformText(target) +
                                              QLatin1Char(')'));
    }
    // Comes before the project list is rebuilt, so that projects made from templates are in the
    // list too.
    instantiateTemplatedProjects(fileName, templateHandler, progress, loadedBefore);
    if (progress)
        progress->beginGroup(QStringLiteral("Mapping project information"), 0);
    rebuildProjectList(progress);
    endGroups(progress, 1);
    solutionLoaded(solution);
    if (progress && !dynamicFolders.isEmpty())
        progress->beginGroup(QStringLiteral("Populating dynamic folders"), 3);
    int done = 0;
    for (ProjectElement *folder : dynamicFolders) {
        if (progress) {
            ProjectElement *owner = projectOf(folder);
            // Gives "Populating folder 'src' in project 'app'", or just "Populating folder 'src'"
            // when the folder has no project.
            progress->beginGroup(QStringLiteral("Populating folder '") + elementDisplayName(folder) +
                                     (owner ? QStringLiteral("' in project '") + elementDisplayName(owner) : QString()) +
                                     QLatin1Char('\''),
                                 3);
        }
        populateDynamicFolder(folder, kCommon);
        endGroups(progress, 1);
        if (progress)
            progress->setProgress(++done, dynamicFolders.size());
    }
    // Closes the group opened before the loop under the same condition; endGroups covers a null
    // progress.
    if (!dynamicFolders.isEmpty())
        endGroups(progress, 1);
    // Set last, so a load that throws on the way does not record its file name or mark the
    // solution as open.
    openSolutionFileName = fileName;
    loadTime = QDateTime::currentDateTime();
    solutionOpen = true;
}
