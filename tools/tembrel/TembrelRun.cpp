#include "TembrelRun.h"

#include "ARMProjectSystem.h"
#include "BuildFlags.h"
#include "ContainerHelpers.h"
#include "CrashDumps.h"
#include "ErrorRecord.h"
#include "FileObservations.h"
#include "GCCHostProjectSystem.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "ProcessQueries.h"
#include "ProjectElement.h"
#include "ProjectSystemBuilder.h"
#include "ProjectTemplates.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueList.h"
#include "SolutionLoadError.h"
#include "StoredBuildPlan.h"
#include "SystemMacros.h"
#include "TembrelArgParse.h"
#include "TembrelBuildLock.h"
#include "TembrelBuilder.h"
#include "TembrelExportBuilder.h"
#include "TembrelIdler.h"
#include "TembrelProjectLoadProgress.h"
#include "TembrelWarning.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

// The build request of tembrel: Ctrl-C stops it at the next pass, which hangs up the running
// commands and removes what they had half written.
class TembrelProjectSystemBuilder : public ProjectSystemBuilder
{
public:
    using ProjectSystemBuilder::ProjectSystemBuilder;
    void idle() override
    {
        if (interrupted)
            requestStop();
    }
};

// Ends the run with status 1 after a message and its list, each on a line of standard output.
[[noreturn]] void failWithList(const QString &message, QStringList items)
{
    printf("%s\n", message.toLocal8Bit().constData());
    for (const QString &item : items)
        printf("%s\n", item.toLocal8Bit().constData());
    fflush(stdout);
    std::exit(1);
}

QString quoted(const char *format, const QString &name)
{
    return QString::fromLatin1(format).arg(name);
}

ProjectElement *selectProject(StandardProjectSystem &system, const QString &name)
{
    if (ProjectElement *project = system.findProject(system.solution, name))
        return project;
    for (const QString &candidate : system.projectNames)
        if (candidate.startsWith(name))
            return system.findProject(system.solution, candidate);
    failWithList(quoted("can't find project '%1' supported projects:", name), system.projectNames);
}

void collectSolutionNames(ProjectElement *element, QStringList &names)
{
    names.append(StandardProjectSystem::elementName(element));
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (StandardProjectSystem::isSolution(child))
            collectSolutionNames(child, names);
}

ProjectElement *selectSolution(StandardProjectSystem &system, const QString &name)
{
    if (ProjectElement *solution = system.findSolution(name))
        return solution;
    QStringList names;
    collectSolutionNames(system.solution, names);
    failWithList(quoted("can't find solution '%1' supported solutions:", name), names);
}

void setProjectProperties(StandardProjectSystem &system, ProjectElement *element, const QString &configuration,
                          const QStringList &properties)
{
    for (const QString &property : properties) {
        QString name, value;
        splitAssignment(property, name, value);
        if (PropertyClass *propertyClass = system.findPropertyClass(name)) {
            system.setElementPropertyValue(element, propertyClass, configuration, value);
            continue;
        }
        // The options and groups that the element's generic options bring.
        PropertyClass *dynamic = system.findPropertyClassFor(element, configuration, name,
                                                             system.usesCPlusPlus(element, configuration));
        if (auto *group = dynamic_cast<PropertyValueGroupClass *>(dynamic)) {
            system.setPropertyValue(element, configuration, group, value);
            continue;
        }
        if (dynamic) {
            system.setElementPropertyValue(element, dynamic, configuration, value);
            continue;
        }
        QStringList applicable;
        std::unique_ptr<PropertyValueList> values(system.applicablePropertyValues(element, configuration));
        if (values)
            for (PropertyValue *each : *values)
                if (each->propertyClass())
                    applicable.append(each->propertyClass()->name() + QLatin1Char('=') + each->value());
        failWithList(quoted("can't find property '%1' supported properties:", name), applicable);
    }
}

void setSolutionProperties(StandardProjectSystem &system, const QString &configuration, const QStringList &properties)
{
    for (const QString &property : properties) {
        QString name, value;
        splitAssignment(property, name, value);
        PropertyClass *propertyClass = system.findPropertyClass(name);
        if (!propertyClass)
            continue;
        system.setElementPropertyValue(system.solution, propertyClass, configuration, value);
    }
}

ProjectElement *createProject(StandardProjectSystem &system, TembrelArgParse &options, SystemMacros &macros,
                              const QString &templatesPath)
{
    const QString directory = QDir::currentPath();
    system.newSolution(directory, options.projectName, 0);
    if (!options.projectType.isEmpty() && !system.projectTypes.contains(options.projectType))
        failWithList(quoted("can't find project type '%1' project types:", options.projectType), system.projectTypes);
    ProjectElement *project = system.createProject(system.solution, options.projectName, directory, options.projectType);
    if (!options.templateName.isEmpty()) {
        ProjectTemplates templates(&macros, macros.replaceMacros(templatesPath));
        XMLElement *found = templates.findTemplate(options.templateName, 0);
        if (!found) {
            QStringList names;
            for (const auto &node : templates.projectTemplates().nodes())
                names.append(node->name);
            failWithList(quoted("can't find template '%1' installed templates:", options.templateName), names);
        }
        templates.applyTemplate(&system, system.solution, project, found, QStringList(), QStringList(), nullptr);
    }
    // Straight into the project, in command-line order: not sorted into the template's folders.
    for (const QString &fileName : options.files) {
        auto *file = new ProjectElement(&system, &macros, QStringLiteral("file"));
        project->addChild(file);
        file->setFileName(fileName);
    }
    system.refresh();
    return project;
}

int exportBuild(StandardProjectSystem &system, ProjectElement *element, const TembrelArgParse &options)
{
    static char buffer[524288];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    TembrelProjectSystemBuilder engine(&system);
    TembrelExportBuilder builder(&engine, options.exportParallelBuild, options.exportBuild, options.exportProjectNames);
    Idler idler;
    builder.writeHeader();
    QElapsedTimer clock;
    clock.start();
    engine.exportBuild(element, options.configuration, &builder, &idler, options.noUnity, true, options.batch);
    if (options.time)
        fprintf(stderr, "export time %d seconds\n", int(clock.elapsed() / 1000));
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}

int threadCount(const TembrelArgParse &options)
{
    int count = int(options.threadCount);
    if (count == 0)
        count = qEnvironmentVariable("TEMBREL_THREADNUM").toInt();
    if (count <= 0)
        count = QTx::processorCount();
    // A processor count the system cannot tell still leaves one building thread.
    return qMax(1, count);
}

// The status of the build; `nothingDone` tells whether it found everything up to date.
int build(StandardProjectSystem &system, ProjectElement *element, const TembrelArgParse &options, unsigned flags,
          bool &nothingDone)
{
    const int threads = threadCount(options);
    TembrelBuildLock lock;
    if (!options.lockFile.isEmpty() && !lock.claim(options.lockFile)) {
        fprintf(stderr, "Failed to claim lock file: %s\n", options.lockFile.toLocal8Bit().constData());
        return 1;
    }
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    TembrelProjectSystemBuilder engine(&system);
    TembrelIdler idler;
    std::vector<std::unique_ptr<TembrelBuilder>> owned;
    std::vector<Builder *> builders;
    for (int i = 0; i < threads; ++i) {
        owned.push_back(std::make_unique<TembrelBuilder>(&engine, threads == 1 ? 0 : i + 1, options.echo, options.show,
                                                         options.noStandardError, options.verbose, &idler));
        builders.push_back(owned.back().get());
    }
    QElapsedTimer clock;
    clock.start();
    const int result = engine.build(element, options.configuration, threads, builders.data(), &idler, flags, true,
                                    options.batch);
    if (options.time)
        printf("build time %d seconds\n", int(clock.elapsed() / 1000));
    fflush(stdout);
    int errors = 0;
    for (const auto &builder : owned)
        errors += builder->errorCount();
    owned.clear();
    lock.release();
    if (errors == 0 && (result == BuildResult::Failed || result == BuildResult::Terminated))
        errors = 1;
    nothingDone = errors == 0 && result == BuildResult::UpToDate && !engine.anythingBuilt();
    if (result == BuildResult::Terminated)
        fprintf(stderr, "Build interrupted\n");
    if (errors == 0)
        return 0;
    fprintf(stderr, "There were %d build errors\n", errors);
    return 1;
}

unsigned buildFlags(const TembrelArgParse &options)
{
    unsigned flags = options.clean     ? 0xF
                     : options.rebuild ? BuildFlag::Rebuild | BuildFlag::Quiet
                     : options.verbose ? 0
                                       : BuildFlag::Quiet;
    if (options.keepGoing)
        flags |= BuildFlag::KeepGoing;
    if (options.noUnity)
        flags |= BuildFlag::NoUnityBuild;
    if (options.order)
        flags |= BuildFlag::NoBuild;
    if (options.batch && !options.fileParallel)
        flags |= BuildFlag::WholeElements;
    return flags;
}

// A plain build of a solution that prints nothing when up to date: what a stored plan can answer.
bool plannable(const TembrelArgParse &options)
{
    return !options.solutionFile.isEmpty() && !options.configuration.isEmpty() && !options.asksForHelp() &&
           !options.exportBuild && !options.exportParallelBuild && !options.showConfigurations && !options.clean &&
           !options.rebuild && !options.order && !options.time && !options.verbose && options.lockFile.isEmpty();
}

QString planPath(const TembrelArgParse &options)
{
    return StoredBuildPlan::pathFor(QFileInfo(options.solutionFile).absoluteFilePath(), options.configuration);
}

// The project system of a run. A run that builds leaves it to the end of the process on purpose;
// scripts/lsan-suppressions.txt names this function so leak checking takes that for no leak.
std::unique_ptr<StandardProjectSystem> newProjectSystem(TembrelArgParse &options, SystemMacros &macros,
                                                        const QString &templatesPath, TembrelWarning &warnings)
{
    if (options.host)
        return std::make_unique<GCCHostProjectSystem>(&macros, templatesPath, QString(), QStringList(), "$(GCCDIR:)",
                                                      true, false, true, true, false, false, &warnings);
    return std::make_unique<ARMProjectSystem>(
        macros, templatesPath, QStringList(), true, false, &warnings,
        QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
        options.settingText(QStringLiteral("ARM/Build/CorvelDir Directory"), QStringLiteral("$(CorvelDir)")));
}

int runSelected(TembrelArgParse &options, SystemMacros &macros, const QByteArray &requestKey)
{
    std::unique_ptr<StoredBuildPlan> plan;
    if (!options.solutionFile.isEmpty())
        plan = std::make_unique<StoredBuildPlan>(planPath(options));
    const QByteArray planKey = plannable(options) ? requestKey : QByteArray();
    QString templatesPath = options.templatesFile;
    if (templatesPath.isEmpty())
        templatesPath = options.host ? QStringLiteral("$(CorvelDir)/targets/host_project_templates.xml")
                                     : QStringLiteral("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                                                      "$(TargetsDir)/*/project_templates*.xml;"
                                                      "$(TargetsDir)/*/*/project_templates*.xml");
    // An exported script is standard output: what the project system reports goes beside it.
    const bool exporting = options.exportBuild || options.exportParallelBuild;
    TembrelWarning warnings(options.noStandardError || exporting);
    std::unique_ptr<StandardProjectSystem> system = newProjectSystem(options, macros, templatesPath, warnings);
    // Builds run again and again over the same solution keep what they parsed of the dependency files.
    system->dependencyRecordsEnabled = true;
    system->dependencyRecordsSaved = !options.show;
    const unsigned flags = buildFlags(options);
    ProjectElement *element = nullptr;
    if (!options.solutionFile.isEmpty()) {
        const QString path = QFileInfo(options.solutionFile).absoluteFilePath();
        QElapsedTimer clock;
        clock.start();
        TembrelProjectLoadProgress progress(true);
        system->expandTemplatedProjects(path, nullptr, nullptr, &progress, true);
        if (!system->solution)
            throw HException(("can't load solution " + path).toStdString());
        if (options.time)
            fprintf(exporting ? stderr : stdout, "solution load time %d seconds\n", int(clock.elapsed() / 1000));
        element = system->solution;
        if (!options.projectName.isEmpty())
            element = selectProject(*system, options.projectName);
        if (!options.solutionName.isEmpty())
            element = selectSolution(*system, options.solutionName);
    } else {
        element = createProject(*system, options, macros, templatesPath);
    }
    setProjectProperties(*system, element, options.configuration, options.projectProperties);
    setSolutionProperties(*system,
                          options.solutionConfiguration.isEmpty() ? options.configuration : options.solutionConfiguration,
                          options.solutionProperties);
    // The command line's values are the configuration of this build, not edits made after the last
    // one: the record of each target's options decides what they rebuild.
    system->propertyChangeRecords.clear();
    const QStringList configurations = QTx::sorted(system->configurationNames(element, 5));
    if (!configurations.contains(options.configuration))
        failWithList(quoted("can't find configuration '%1' supported configurations:", options.configuration),
                     configurations);
    if (options.showConfigurations) {
        for (const QString &name : options.batch
                                       ? QTx::sorted(system->matchingConfigurations(element, options.configuration))
                                       : configurations)
            printf("%s\n", name.toLocal8Bit().constData());
        return 0;
    }
    if (exporting)
        return exportBuild(*system, element, options);
    if (PropertyClass *packages = system->findPropertyClass(QStringLiteral("package_directory"))) {
        const QString directory = system->getExpandedPropertyValue(system->solution, packages, options.configuration);
        if (!directory.isEmpty()) {
            macros.addPackageMacros(directory);
            system->clearPackageCache();
        }
    }
    bool nothingDone = false;
    const int status = build(*system, element, options, flags, nothingDone);
    // Only a run that found nothing to do, and changed and reported nothing, shows what the same
    // request would decide again while nothing it looked at changes.
    if (plan && !planKey.isEmpty() && status == 0 && nothingDone && !FileObservations::spoilt())
        plan->store(planKey, FileObservations::entries());
    else if (plan)
        plan->remove();
    // The process ends with the build: the system takes the memory back at once, where taking the
    // model apart would add a few per cent to a no-op build (see newProjectSystem).
    (void)system.release();
    return status;
}

} // namespace

bool answeredBeforeStartUp(const QStringList &arguments)
{
    // Whatever is wrong with the words, the full run reports it.
    QByteArray discarded;
    QBuffer sink(&discarded);
    sink.open(QIODevice::WriteOnly);
    QTextStream messages(&sink);
    ErrorRecord record(arguments.value(0).toLocal8Bit(), messages);
    ErrorRecord::setCurrent(&record);
    SystemMacros macros;
    TembrelArgParse options(macros);
    const bool read = options.readQuietly(arguments);
    if (read && options.asksForHelp()) {
        // Words that pass 0 finds no fault in hold none for pass 1 either, and nothing made between
        // the passes shows in the help: it is given as the full reading gives it, without the rest.
        QTextStream errorOutput(stderr);
        record.stream = &errorOutput;
        options.answerHelp();
    }
    ErrorRecord::setCurrent(nullptr);
    return read && plannable(options) && StoredBuildPlan(planPath(options)).holds(StoredBuildPlan::requestKey(arguments));
}

int runTembrel(int argc, char *argv[], const QStringList &arguments)
{
    // From the first file read: all that shapes a build can make a stored plan stale.
    FileObservations::start();
    StoredBuildPlan::noteProgramFiles();
    // Before the settings add to the environment.
    const QByteArray requestKey = StoredBuildPlan::requestKey(arguments);
    SystemMacros macros;
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    QTextStream errorOutput(stderr);
    ErrorRecord record(arguments.value(0).toLocal8Bit(), errorOutput);
    ErrorRecord::setCurrent(&record);
    try {
        TembrelArgParse options(macros);
        options.processArguments(arguments);
        // A crash leaves a dump for a report, as the IDE's does, without a reporter to start.
        installToolCrashHandler(argc, argv);
        macros.addCorvelMacros(options.installationDirectory);
        macros.addPackageMacros(options.packagesDirectory);
        for (auto definition = options.macroDefinitions.cbegin(); definition != options.macroDefinitions.cend();
             ++definition)
            macros.setValue(definition.key(), definition.value());
        return runSelected(options, macros, requestKey);
    } catch (const HException &exception) {
        fflush(stdout);
        fprintf(stderr, "error: %s\n", exception.message.c_str());
    } catch (const SolutionLoadError &error) {
        fflush(stdout);
        if (error.hasPosition)
            fprintf(stderr, "load error: bad XML file - %s\n", error.message.toLocal8Bit().constData());
        else
            fprintf(stderr, "load error: %s %s\n", error.fileName.toLocal8Bit().constData(),
                    error.message.toLocal8Bit().constData());
    } catch (...) {
        fprintf(stderr, "Internal error detected\n");
    }
    return 1;
}
