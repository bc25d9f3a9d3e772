// Eclipse workspaces: every project description with CDT build settings beside it becomes a
// project, with its Debug and Release definitions and include paths, its references as
// dependencies, its source tree and its linked resources.
#include "WorkspaceConversion.h"

#include "ConversionHelpers.h"
#include "ConversionOptions.h"
#include "DomHelpers.h"
#include "HException.h"
#include "MacroMaps.h"
#include "MyProjectSystem.h"
#include "ProjectElement.h"

#include <QDir>
#include <QDomNodeList>
#include <QFileInfo>
#include <QRegExp>
#include <cstdio>

namespace {

const QString kCommon = QStringLiteral("Common");

// Finds descendants at any depth, in document order, not just direct children. A null node gives
// an empty list, so callers can loop over the result or take value(0) without checking first.
QList<QDomElement> elementsNamed(const QDomNode &node, const char *tag)
{
    QList<QDomElement> found;
    const QDomNodeList list = node.isDocument() ? node.toDocument().elementsByTagName(QLatin1String(tag))
                                                : node.toElement().elementsByTagName(QLatin1String(tag));
    for (int i = 0; i < list.size(); ++i)
        found.append(list.at(i).toElement());
    return found;
}

// Sorting by name keeps the order of projects and files independent of the file system. Hidden
// entries are included because findFiles looks for ".project"; callers drop the dot names they do
// not want.
QFileInfoList entriesByName(const QString &directory)
{
    return QDir(directory).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name | QDir::IgnoreCase);
}

// "PARENT-2-PROJECT_LOC/src/a.c" names "../../src/a.c"; empty when the count climbs above the
// root of the current folder, which no file lies beyond.
QString linkLocation(QString location)
{
    static const QRegExp parent(QStringLiteral("PARENT-(\\d+)-PROJECT_LOC*"));
    if (parent.indexIn(location) == 0) {
        const QString digits = parent.cap(1);
        bool small = false;
        const int count = digits.toInt(&small);
        // The conversion to int also fails for a number that is too large. In "/work/ws/app",
        // which has three slashes, a count of 3 is accepted and 4 gives the empty string.
        if (!small || count > QDir::cleanPath(QDir::currentPath()).count('/'))
            return QString();
        // The 20 covers "PARENT-" (7), "-PROJECT_LOC" (12) and the slash after it (1). With a
        // one-digit count, 21 characters are cut off and the rest follows the "../" steps.
        location = QStringLiteral("../").repeated(count) + location.mid(digits.size() + 20);
    }
    return location;
}

// Builds one project from a .project file and the .cproject beside it. The build options are read
// before the template is chosen, because that choice may need the microcontroller they name. An
// HException thrown here is not caught by convertEclipseWorkspace, so one unusable project ends
// the conversion of the whole workspace.
void convertProject(MyProjectSystem &system, ConversionOptions &options, ProjectElement *solution,
                    const QString &descriptionPath)
{
    const QString directory = descriptionPath.left(descriptionPath.lastIndexOf('/'));
    const QDomDocument description = readXmlDocument(descriptionPath);
    const QList<QDomElement> references = elementsNamed(description, "project");
    if (!QFileInfo::exists(directory + "/.cproject"))
        return;
    const QDomDocument cproject = readXmlDocument(directory + "/.cproject");
    // Both XML files are read before this move, since descriptionPath is relative to the folder
    // being left. From here on, "." and the linked files are relative to the project's own folder.
    pushDirectory(directory);
    printf("cproject found: %s\n", descriptionPath.toLocal8Bit().constData());
    const QString name = childText(QTx::findChildElement(description, QStringLiteral("projectDescription")),
                                   QStringLiteral("name"));
    printf("project name: %s\n", name.toLocal8Bit().constData());
    // In .cproject the single project element carries the build type in its name attribute, which
    // selects the template below. In .project the same tag names a referenced project.
    const QList<QDomElement> builds = elementsNamed(cproject, "project");
    if (builds.isEmpty())
        throw HException("no project element found");
    if (builds.size() > 1)
        throw HException("multiple project elements found");
    QDomElement debug, release;
    for (const QDomElement &configuration : elementsNamed(cproject, "configuration")) {
        if (configuration.attribute(QStringLiteral("name")) == QLatin1String("Debug"))
            debug = configuration;
        else if (configuration.attribute(QStringLiteral("name")) == QLatin1String("Release"))
            release = configuration;
    }
    if (debug.isNull() && release.isNull())
        throw HException("Debug and Release configuration not specified");
    // A lone configuration stands in for the missing one. Both then yield the same definitions and
    // include paths, which the merge below can move to Common.
    if (debug.isNull())
        debug = release;
    if (release.isNull())
        release = debug;
    ProjectElement *project = system.createProject(solution, name, directory, QString());
    QStringList dependencies;
    for (const QDomElement &reference : references)
        if (!reference.text().isEmpty())
            dependencies.append(reference.text());
    if (!dependencies.isEmpty())
        system.setConfigurationValue(project, QStringLiteral("project_dependencies"), kCommon, joinStringList(dependencies));
    for (const QString &property : options.extraProperties) {
        const QStringList parts = property.split('=', Qt::SkipEmptyParts);
        // An entry without a name or a value sets nothing.
        if (parts.size() >= 2 && system.findPropertyClass(parts[0]))
            system.setConfigurationValue(project, parts[0], kCommon, parts[1]);
    }
    readCprojectOptions(system, options, project, QStringLiteral("Debug"), name, debug);
    readCprojectOptions(system, options, project, QStringLiteral("Release"), name, release);
    mergeConfigurationValues(system, project, QStringLiteral("c_preprocessor_definitions"));
    mergeConfigurationValues(system, project, QStringLiteral("c_user_include_directories"));
    const QString type = builds.first().attribute(QStringLiteral("name"));
    QString templateName;
    // A library cannot do without a template option, so an empty templateName after this chain
    // means an executable, for which the microcontroller decides instead.
    if (type == QLatin1String("Static Library")) {
        if (options.libraryTemplate.isEmpty())
            throw HException("library template not specified");
        templateName = options.libraryTemplate;
    } else if (type == QLatin1String("Executable")) {
        templateName = options.executableTemplate;
    } else {
        throw HException("unsupport project type: " + type.toLocal8Bit().toStdString());
    }
    if (!templateName.isEmpty()) {
        StandardProjectSystem::setAttribute(project, QStringLiteral("template_name"), templateName);
    } else {
        if (options.microcontroller.isEmpty())
            throw HException("executable template not specified");
        // "STM32F407VG", for example, selects the template STM32_EXE. A microcontroller without
        // that prefix gets no template name here, but its name is still stored as Target.
        if (options.microcontroller.startsWith(QLatin1String("STM32")))
            StandardProjectSystem::setAttribute(project, QStringLiteral("template_name"), QStringLiteral("STM32_EXE"));
        // The Common configuration element may be null, and then no Target is set.
        if (ProjectElement *common = StandardProjectSystem::configurationElement(project, kCommon))
            common->setAttribute(QStringLiteral("Target"), options.microcontroller);
    }
    ProjectElement *sources = system.addFolder(project, QStringLiteral("Source Files"), QString());
    addSourceTree(system, options, sources, QStringLiteral("."));
    // The value is a null element when the description has no linked resources.
    const QDomElement linked = elementsNamed(description, "linkedResources").value(0);
    if (!linked.isNull())
        for (const QDomElement &link : elementsNamed(linked, "link")) {
            const QString location = childText(link, QStringLiteral("locationURI"));
            // A virtual folder has no place on disk, so there is no file to add for it.
            if (location == QLatin1String("virtual:/virtual"))
                continue;
            const QString file = linkLocation(location);
            if (file.isEmpty()) {
                printf("warning: %s leads above the root folder, the link is left out\n",
                       location.toLocal8Bit().constData());
                continue;
            }
            // The filters see only the file name, as in addSourceTree. Without a slash lastIndexOf
            // gives -1, so mid(0) keeps the whole string.
            if (!ConversionOptions::isFilteredOut(options.fileFilters, file.mid(file.lastIndexOf('/') + 1)))
                system.addFile(sources, file);
        }
    // The next description path is relative to the workspace folder, so the current directory has
    // to be back there before convertProject is called again.
    if (!directoryStackEmpty())
        popDirectory();
}

} // namespace

// Appends to the list without clearing it. Each path starts with the given directory, so a search
// from "." gives "./app/.project" and always contains the slash at which convertProject cuts off
// the folder.
void findFiles(const QString &directory, const QString &pattern, QStringList &found)
{
    const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    for (const QFileInfo &entry : entriesByName(directory)) {
        const QString path = directory + '/' + entry.fileName();
        if (entry.isDir()) {
            // Folders with a leading dot are not searched, but files with one are still matched,
            // as ".project" must be.
            if (!entry.fileName().startsWith('.'))
                findFiles(path, pattern, found);
        } else if (wildcard.exactMatch(entry.fileName())) {
            found.append(path);
        }
    }
}

// Mirrors a directory as project folders, recursively. Paths are relative to the current
// directory, so the caller must have moved into the project's folder first. The file filters apply
// to file names, not to folders, and a folder is added even if no file in it qualifies.
void addSourceTree(MyProjectSystem &system, const ConversionOptions &options, ProjectElement *folder,
                   const QString &directory)
{
    static const QStringList suffixes = {"c", "cpp", "cxx", "h", "hpp", "hxx", "txt", "asm", "s"};
    for (const QFileInfo &entry : entriesByName(directory)) {
        const QString name = entry.fileName();
        if (name.startsWith('.'))
            continue;
        // Files of the project's own folder are named as the templates and the other importers name
        // them, without "./": a template's sample "main.c" and the program's "./main.c" would compile
        // to one object.
        const QString path = directory == QLatin1String(".") ? name : directory + '/' + name;
        if (entry.isDir()) {
            // A folder of that name already in the project is reused, so its files are joined with
            // those found on disk.
            ProjectElement *sub = system.findFolder(folder, name);
            // The complete suffix is all that follows the first dot, compared case-sensitively:
            // "main.c" has the suffix "c", while "uart.test.c" has "test.c", which is not in the
            // list.
            addSourceTree(system, options, sub ? sub : system.addFolder(folder, name, QString()), path);
        } else if (suffixes.contains(entry.completeSuffix()) &&
                   !ConversionOptions::isFilteredOut(options.fileFilters, name)) {
            system.addFile(folder, path);
        }
    }
}

// Collects the definitions and include paths of one configuration element and stores them under
// the given configuration name. A list that ends up empty sets no property.
void readCprojectOptions(MyProjectSystem &system, ConversionOptions &options, ProjectElement *project,
                         const QString &configuration, const QString &projectName, const QDomElement &element)
{
    QStringList definitions, includes;
    for (const QDomElement &option : elementsNamed(element, "option")) {
        const QString valueType = option.attribute(QStringLiteral("valueType"));
        if (valueType == QLatin1String("definedSymbols") || valueType == QLatin1String("includePath")) {
            for (const QDomElement &entry : elementsNamed(option, "listOptionValue")) {
                // A missing attribute reads as empty and is skipped too; only entries marked
                // "false" count.
                if (entry.attribute(QStringLiteral("builtIn")) != QLatin1String("false"))
                    continue;
                QString value = entry.attribute(QStringLiteral("value"));
                // CDT hands the values to a shell, which drops the quotes around them.
                if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                    value = value.mid(1, value.size() - 2);
                if (valueType == QLatin1String("definedSymbols")) {
                    // Filters compare the name alone, so the filter "DEBUG" also removes
                    // "DEBUG=1". The full text is what gets stored.
                    const QString symbol = value.split('=', Qt::SkipEmptyParts).value(0);
                    if (!value.isEmpty() && !ConversionOptions::isFilteredOut(options.definitionFilters, symbol))
                        definitions.append(value);
                    continue;
                }
                // The project's own name first: a leading "${ProjName}" is no variable to keep.
                const int at = value.indexOf(QLatin1String("${ProjName}"));
                // The 11 is the length of "${ProjName}"; only its first occurrence is replaced.
                if (at >= 0)
                    value.replace(at, 11, projectName);
                // The prefix has 17 characters, and 18 with the closing brace. For project "app",
                // "${workspace_loc:/${ProjName}/inc}" has become "${workspace_loc:/app/inc}" by
                // now, and turns into "$(SolutionDir)/app/inc". In the other branches "${Sdk}/inc"
                // gives "$(Sdk)/inc", and "../../Drivers" loses one step to give "../Drivers".
                if (value.startsWith(QLatin1String("${workspace_loc:/")) && value.endsWith('}'))
                    value = "$(SolutionDir)/" + value.mid(17, value.size() - 18);
                else if (value.startsWith(QLatin1String("${")))
                    // An Eclipse variable becomes the macro of that name.
                    value = value.replace(QLatin1String("${"), QLatin1String("$(")).replace('}', ')');
                else if (value.startsWith(QLatin1String("../")) || value.startsWith(QLatin1String("..\\")))
                    // Eclipse compiles in the build folder, one below the project's.
                    value = value.mid(3);
                // A bare "../" is empty once its step is removed and adds no include path.
                if (!value.isEmpty())
                    includes.append(value.replace('\\', '/'));
            }
        } else if (option.attribute(QStringLiteral("name")) == QLatin1String("Microcontroller")) {
            // Release is read after Debug, so its value wins when both name one. If neither does,
            // the value from an earlier project stays in force.
            options.microcontroller = option.attribute(QStringLiteral("value"));
        }
    }
    // Command-line additions come last and bypass the filters. Both configurations receive them,
    // so they do not stop equal values from being merged.
    definitions += options.extraDefinitions;
    includes += options.extraIncludePaths;
    if (!definitions.isEmpty())
        system.setConfigurationValue(project, QStringLiteral("c_preprocessor_definitions"), configuration,
                                     joinStringList(definitions));
    if (!includes.isEmpty())
        system.setConfigurationValue(project, QStringLiteral("c_user_include_directories"), configuration,
                                     joinStringList(includes));
}

// Moves a property to Common when Debug and Release agree on it entirely. The comparison is on the
// joined text: one differing entry, or the same entries in another order, leaves both values where
// they are.
void mergeConfigurationValues(MyProjectSystem &system, ProjectElement *project, const QString &property)
{
    PropertyClass *row = system.findPropertyClass(property);
    if (!row)
        return;
    const QString debug = system.getPropertyValue(project, row, QStringLiteral("Debug"));
    if (debug != system.getPropertyValue(project, row, QStringLiteral("Release")))
        return;
    system.setElementPropertyValue(project, row, kCommon, debug);
    system.removePropertyValue(project, row, QStringLiteral("Debug"));
    system.removePropertyValue(project, row, QStringLiteral("Release"));
}

// Makes one solution for the workspace folder and adds a project for each .project file below it
// that has a .cproject beside it. The caller gets the solution, and the current directory is
// restored on a normal return.
ProjectElement *convertEclipseWorkspace(MyProjectSystem &system, ConversionOptions &options, const QString &path)
{
    // The folder as the command line names it, before the converter moves into it.
    const QString directory =
        QDir::cleanPath(QFileInfo(path.isEmpty() ? QStringLiteral(".") : path).absoluteFilePath());
    // The cleaned path has no trailing slash, so "ws/" still gives the name "ws" rather than an
    // empty one.
    const QString name = path.isEmpty() ? QStringLiteral("project") : QFileInfo(directory).fileName();
    pushDirectory(path);
    ProjectElement *solution = system.newSolution(directory, name, 0);
    // The whole list is gathered before any project is converted, because convertProject changes
    // the current directory that the search paths depend on.
    QStringList descriptions;
    findFiles(QStringLiteral("."), QStringLiteral(".project"), descriptions);
    for (const QString &description : descriptions)
        convertProject(system, options, solution, description);
    if (!directoryStackEmpty())
        popDirectory();
    return solution;
}
