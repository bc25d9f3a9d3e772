// Compilation-database entries of the GCC/Clang systems, the C++ module dependency scan that reads
// the scanner's P1689 output, and the module mapper file GCC is given.
#include "FileObservations.h"
#include "GCCProjectSystem.h"
#include "ExternalPrograms.h"
#include "HException.h"
#include "JSONValue.h"
#include "Path.h"
#include "ProjectSystemHelpers.h"
#include "SystemMacros.h"

#include <QFile>
#include <functional>
#include <memory>
#include <QTextCodec>
#include <QTextStream>

namespace {
const QString kDetectionError = QStringLiteral("Dependency Detection Error");

}

QString GCCProjectSystem::moduleScanner()
{
    // The scanner is the one in the installation, whichever compiler the project uses; the macro
    // map is empty because neither a project nor a configuration enters into the lookup.
    return systemMacros->replaceMacros(MacroMap(), QStringLiteral("$(CorvelDir)/llvm/bin/clang-scan-deps$(HostEXE)"),
                                       true, true);
}

// Returns false only when the project enables neither a precompiled header nor modules. A failed
// scan still returns true, after its problem has been reported.
bool GCCProjectSystem::scanModuleDependencies(ProjectElement *project, const QString &configuration)
{
    // With a precompiled header no scan is run; elementDependencies finds the header by itself.
    if (isSet(project, gccEnablePrecompiledHeader, configuration))
        return true;
    if (!isSet(project, gccEnableModules, configuration))
        return false;
    const QString projectDirectory = baseDirectory(project).isEmpty() ? QStringLiteral(".") : baseDirectory(project);
    // The database is the build's own file: it never takes the place of one the user keeps.
    const QString database = intermediateFileName(project, configuration, elementName(project) + QStringLiteral(".json"),
                                                  QStringLiteral("_modules.json"), true);
    // Up just while the database is written, and lowered before the result is tested, so the early
    // return below leaves it off.
    dependencyScan = true;
    const bool written = writeCompileCommandsFile(database, configuration, project, false);
    dependencyScan = false;
    const QString scanner = moduleScanner();
    if (!written) {
        reportScanProblem(project, configuration, {QStringLiteral("Cannot write ") + database});
        return true;
    }
    QStringList output, errors;
    // The output is decoded as UTF-8, the encoding of JSON, rather than by the locale; otherwise
    // file names outside ASCII might not match the project's paths in readScanRules.
    const int status = QTx::runProcess({scanner, QStringLiteral("-compilation-database"), database,
                                        QStringLiteral("-format=p1689")},
                                       true, projectDirectory, &output, &errors, QTextCodec::codecForName("UTF-8"));
    // The exit status is not looked at: what the scanner printed is its answer, and its standard
    // error (kept with the database it read) tells what went wrong.
    if (errors.isEmpty())
        QFile::remove(database);
    // A scanner that never ran prints nothing, which would leave the build silently unordered.
    if (status < 0)
        errors.append(scanner + QStringLiteral(" could not be started"));
    // Errors do not stop the reading: the rules the scanner did print are still used.
    if (!errors.isEmpty())
        reportScanProblem(project, configuration, errors);
    readScanRules(project, configuration, output.join(QLatin1Char('\n')));
    return true;
}

// Gives what must be built before the element. A precompiled header takes the place of the module
// list. The header is no dependency of its own, so for the header itself control falls through to
// the modules. An element with no scan entry gets an empty list.
QList<ProjectElement *> GCCProjectSystem::elementDependencies(ProjectElement *element, const QString &configuration)
{
    QString name;
    ProjectElement *header = precompiledHeaderOf(element, configuration, name);
    if (header && header != element)
        return {header};
    return requiredModules.value(element);
}

QList<ProjectElement *> GCCProjectSystem::prerequisiteElements(ProjectElement *element,
                                                               const QString &configuration)
{
    return elementDependencies(element, configuration);
}

void GCCProjectSystem::reportScanProblem(ProjectElement *project, const QString &configuration,
                                         const QStringList &lines)
{
    // Without helpers the messages are dropped and the scan goes on the same way.
    if (helpers)
        helpers->reportMessages(project, configuration, kDetectionError, lines);
}

// Turns the P1689 text into the two maps the other methods use: providedModules gives a file's
// module name, requiredModules the files it imports from directly. Text that does not parse or has
// no rules returns before the clear, so the previous scan's requirements stay in force.
void GCCProjectSystem::readScanRules(ProjectElement *project, const QString &configuration, const QString &text)
{
    std::unique_ptr<JSON::Value> rules;
    try {
        rules = std::make_unique<JSON::Value>(text);
    } catch (const HException &) {
        return;
    }
    if (!rules->find(QStringLiteral("rules")))
        return;
    requiredModules.clear();
    const QList<ProjectElement *> files = fileElements(project);
    for (const JSON::Value *rule : rules->findArray(QStringLiteral("rules"))) {
        // A rule names its output file, so the project file is found by working out each
        // candidate's output path and comparing the text. The two must be spelled alike; a rule
        // that matches no file is skipped below.
        ProjectElement *file = nullptr;
        if (const JSON::Value *primary = rule->find(QStringLiteral("primary-output")))
            for (ProjectElement *candidate : files)
                if (outputPathFor(buildActionFor(candidate, configuration, 0), candidate, configuration, true) ==
                    primary->toString()) {
                    file = candidate;
                    break;
                }
        // A file gets a module name when its rule provides exactly one module with a logical name.
        // If math.cpp provides 'math', the mapper file can later list 'math' with that file's
        // interface.
        const JSON::ArrayVector &provides = rule->findArray(QStringLiteral("provides"));
        if (file && provides.size() == 1 && provides.first()->find(QStringLiteral("logical-name")) &&
            !providedModules.contains(file))
            providedModules.insert(file, provides.first()->findString(QStringLiteral("logical-name")));
        if (!file || !rule->find(QStringLiteral("requires")))
            continue;
        QList<ProjectElement *> required;
        for (const JSON::Value *requirement : rule->findArray(QStringLiteral("requires"))) {
            // P1689 may leave source-path out; without it there is no file to look up, and the
            // requirement is passed over without a message.
            const JSON::Value *sourcePath = requirement->find(QStringLiteral("source-path"));
            if (!sourcePath)
                continue;
            // A path that is not in the project is reported, and the remaining requirements are
            // still collected.
            if (ProjectElement *found = findFileElement(project, configuration, Path(sourcePath->toString())))
                required.append(found);
            else
                reportScanProblem(project, configuration,
                                  {sourcePath->toString() + QStringLiteral(" file not found in project")});
        }
        requiredModules.insert(file, required);
    }
}

void GCCProjectSystem::moduleFileMap(ProjectElement *element, const QString &configuration,
                                     const QString &outputPath, QMap<QString, QString> &map)
{
    // The first entry for a name wins, so the order of the calls below sets the precedence: the
    // element's own module, then those it imports, then the additional ones from the property.
    const auto enter = [&](const QString &name, const QString &file) {
        if (!map.contains(name))
            map.insert(name, file);
    };
    if (providedModules.contains(element))
        enter(providedModules.value(element), outputPath);
    // A member, so it holds the previous call's marks until cleared here; without this the walk
    // would stop at files already seen for another element.
    visitedModuleElements.clear();
    // std::function lets the lambda call itself. The mark set on entry ends import cycles and
    // keeps a file reached by two routes from being walked twice.
    const std::function<void(ProjectElement *)> walk = [&](ProjectElement *from) {
        if (!visitedModuleElements.insert(from).second)
            return;
        for (ProjectElement *file : requiredModules.value(from)) {
            // A required file with no known module name is left out, and its own requirements are
            // not followed from here.
            if (!providedModules.contains(file))
                continue;
            enter(providedModules.value(file), outputPathFor(CompileCpp, file, configuration, false));
            // Indirect imports are listed too: if a imports b and b imports c, the map for a holds
            // both b and c.
            walk(file);
        }
    };
    walk(element);
    for (const QString &part : getExpandedPropertyValue(element, gccAdditionalModules, configuration)
                                   .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Cut at the first '=': 'm=dir/m=1.gcm' gives the name m and the file dir/m=1.gcm. An item
        // without '=' serves as both name and file.
        const int equals = part.indexOf(QLatin1Char('='));
        enter(equals < 0 ? part : part.left(equals), equals < 0 ? part : part.mid(equals + 1));
    }
}

// Returns the path of the mapper file, or a null string if the file cannot be opened or fully
// written, so callers have to test for an empty result.
QString GCCProjectSystem::writeModuleMapFile(ProjectElement *element, const QString &configuration,
                                             const QString &outputPath, bool absolute)
{
    const QString path = intermediateFileName(element, configuration, outputPath, QStringLiteral(".modmap"), true);
    FileObservations::spoil();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // QMap keeps its keys sorted, so the same modules give the same text whatever order they were
    // entered in.
    QMap<QString, QString> map;
    moduleFileMap(element, configuration, outputPath, map);
    // The $root line sets the directory against which GCC resolves relative module files, here the
    // one it runs in.
    QByteArray text = "$root .\n";
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        text += (entry.key() + QLatin1Char(' ') + withObjectSuffix(entry.value(), QStringLiteral(".gcm")) + QLatin1Char('\n')).toUtf8();
    // The count is in bytes, which is why the text is built as UTF-8 first.
    if (file.write(text) != text.size())
        return QString();
    file.close();
    return absolute ? path : Path::relativeOrAbsolutePath(baseDirectory(projectOf(element)), path);
}

QStringList GCCProjectSystem::fileDependencies(ProjectElement *element, const QString &configuration,
                                               const QString &targetFile)
{
    // requiredModules is filled by readScanRules, so before a scan the list holds just what the
    // base class finds.
    QStringList files = StandardProjectSystem::fileDependencies(element, configuration, targetFile);
    // A changed module interface remakes the files that import it.
    for (ProjectElement *required : requiredModules.value(element))
        files.append(moduleInterfaceFileName(required, configuration));
    return files;
}

void GCCProjectSystem::getIncludeFileList(ProjectElement *element, const QString &configuration, int buildAction,
                                          QStringList &list)
{
    StandardProjectSystem::getIncludeFileList(element, configuration, buildAction, list);
    appendPrecompiledHeader(element, configuration, buildAction, list);
}

void GCCProjectSystem::appendPrecompiledHeader(ProjectElement *element, const QString &configuration,
                                               int buildAction, QStringList &list)
{
    if (buildAction == Assemble)
        return;
    ProjectElement *project = projectOf(element);
    // Anything other than 'No' counts as enabled here.
    if (!project || getPropertyValue(project, gccEnablePrecompiledHeader, configuration) == QLatin1String("No"))
        return;
    ProjectElement *header = findPrecompiledHeaderFile(project, configuration);
    // The compile of the header itself must not list the header as its own include.
    if (header && header != element)
        list.append(getFileName(header, configuration));
}

