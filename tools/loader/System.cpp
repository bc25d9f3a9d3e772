#include "System.h"

#include "simulator/targetinterface/ARMTargetInterfaceFactory.h"
#include "DorrinProjectTargetInterfaceHelperFunctions.h"
#include "debugger/arm/core/LoaderDebuggerTarget.h"
#include "TextTargetIOServerTerminal2.h"

#include "base/qtx/ContainerHelpers.h"
#include "base/qtx/ErrorRecord.h"
#include "base/core/FileNameClasses.h"
#include "base/core/HException.h"
#include "base/core/InstallDirectories.h"
#include "base/core/ProductInformation.h"
#include "base/core/SystemMacros.h"
#include "base/core/UserDirectories.h"
#include "base/loadfile/LoadFileFactory.h"
#include "base/loadfile/LoadFileInterface.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/ide/ElfDwarfLoadFileFactory.h"
#include "elf/ElfDwarfFile.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "elf/ElfFile.h"
#include "settings/ARMHalvaneEnvironmentSettings.h"
#include "settings/CorvelXml.h"
#include "settings/EnvironmentPropertyValue.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/core/TargetInterface.h"
#include "LoaderProjectLoadFileList.h"
#include "toolchain/arm/ARMProjectSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace {
const char kTemplatesPath[] = "$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                              "$(TargetsDir)/*/project_templates*.xml;$(TargetsDir)/*/*/project_templates*.xml";

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// "name=value" split at the first "="; both parts must be there.
bool splitSetting(const QString &text, QString &name, QString &value)
{
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0 || equals == text.size() - 1)
        return false;
    name = text.left(equals);
    value = text.mid(equals + 1);
    return true;
}

[[noreturn]] void fail(const QString &text)
{
    throw HException(text.toStdString());
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A long description wrapped at column 79, continuation lines indented to column 15.
QString wrappedDescription(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("<.*>"), QRegularExpression::InvertedGreedinessOption));
    text.replace(QStringLiteral("&#8212;"), QStringLiteral("-"));
    QString result;
    int column = 15;
    bool first = true;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        if (!first && column + 1 + word.size() > 79) {
            result += QLatin1Char('\n') + QString(15, QLatin1Char(' '));
            column = 15;
            first = true;
        }
        if (!first) {
            result += QLatin1Char(' ');
            ++column;
        }
        result += word;
        column += word.size();
        first = false;
    }
    return result;
}
}

System &System::instance(SystemMacros *macros)
{
    static System system(macros);
    return system;
}

System::System(SystemMacros *macros) : macros(macros)
{
    installationDirectory = QTx::installDirectory();
    buildOptionTable();
}

System::~System()
{
    endSessions();
}

bool System::endSessions(bool reportFailure)
{
    runTerminal.reset();
    debugger.reset();
    if (loadFileFactory)
        debugLoader.loadFiles().release(*loadFileFactory);
    try {
        debugLoader.setTarget(nullptr);
    } catch (const HException &failure) {
        if (reportFailure) {
            std::fflush(stdout);
            std::fprintf(stderr, "error: %s\n\n", failure.message.c_str());
        }
        return false;
    }
    return true;
}

void System::setRecordingOptions(bool counts, bool traceOn)
{
    countExecutions = counts;
    trace = traceOn;
    // The simulator host reports a target's error with the stop it caused.
    keepTargetErrors = true;
}

void System::setProjectSystem(std::unique_ptr<ARMProjectSystem> system)
{
    armProjectSystem = std::move(system);
}

StandardProjectSystem *System::projectSystem()
{
    return armProjectSystem.get();
}

bool System::loadAddress(uint64_t &address)
{
    if (loadAddressText.isEmpty())
        return false;
    const QString text = loadAddressText.trimmed();
    const bool hex = text.startsWith("0x");
    bool ok = false;
    const qulonglong value = (hex ? text.mid(2) : text).toULongLong(&ok, hex ? 16 : 10);
    // A text that reads as no 32-bit number must not load the file at address 0.
    if (!ok || value > 0xFFFFFFFFull)
        throw HException("invalid load address '" + loadAddressText.toStdString() + "'");
    address = value;
    return true;
}

void System::argument(const QString &word)
{
    (serve ? serveArguments : loadFiles).append(word);
}

void System::addOption(const char *name, QString *target)
{
    QTx::ArgParse::addOption(QString::fromLatin1(name), NextWord, target, nullptr);
}

void System::addFlagOption(const char *name, bool *target, bool value)
{
    QTx::ArgParse::addOption(QString::fromLatin1(name), NoArgument,
                             [target, value](const QString &, const QString &) { *target = value; });
}

void System::addEarlyOption(const char *name, QString *target)
{
    QTx::ArgParse::addOption(QString::fromLatin1(name), NextWord, target, nullptr, QString(), 0);
}

void System::buildOptionTable()
{
    const auto append = [this](const char *name, QStringList *list) {
        QTx::ArgParse::addOption(QString::fromLatin1(name), NextWord,
                                 [list](const QString &, const QString &value) { list->append(value); });
    };
    addOption("-target", &targetName);
    addOption("-connection", &connection);
    QTx::ArgParse::addOption(QStringLiteral("-listtargets"), NoArgument, [this](const QString &, const QString &) {
        print(stdout, QStringLiteral("\n%1\n\n").arg(debugLoader.targetList()));
        targetsListed = true;
    });
    append("-setprop", &targetProperties);
    append("-setprojectprop", &projectProperties);
    addFlagOption("-listprops", &listTargetProps);
    addFlagOption("-listprojectprops", &listProjectProps);
    addFlagOption("-eraseall", &eraseAll);
    addFlagOption("-nodownload", &download, false);
    addFlagOption("-noverify", &verify, false);
    addFlagOption("-nodifferential", &differential, false);
    addFlagOption("-nodisconnect", &disconnectWhenFinished, false);
    addFlagOption("-reset", &resetOnly);
    addFlagOption("-serve", &serve);
    addFlagOption("-debug", &debug);
    addOption("-script", &scriptFile);
    addOption("-break", &breakSymbol);
    addFlagOption("-quiet", &quiet);
    addFlagOption("-verbose", &verbose);
    addFlagOption("-help", &help);
    addOption("-solution", &solutionFile);
    addOption("-project", &projectName);
    addOption("-config", &buildConfiguration);
    addOption("-filetype", &loadFileType);
    addOption("-loadaddress", &loadAddressText);
    QTx::ArgParse::addOption(QStringLiteral("-listfiletypes"), NoArgument,
                             [this](const QString &, const QString &) { listFileTypes(); });
    addEarlyOption("-CorvelDir", &installationDirectory);
    addEarlyOption("-corveldir", &installationDirectory);
    addEarlyOption("-rootuserdir", &rootUserDirectory);
    addEarlyOption("-packagesdir", &packagesDirectory);
    addEarlyOption("-templatesfile", &templatesFile);
    addOption("-loader", &loaderName);
    QTx::ArgParse::addOption(QStringLiteral("-D"), NextWord, [this](const QString &, const QString &value) {
        const int equals = value.indexOf(QLatin1Char('='));
        macros->setValue(equals < 0 ? value : value.left(equals), equals < 0 ? QString() : value.mid(equals + 1));
    });
}

void System::listFileTypes()
{
    QString text = QStringLiteral("File Types:\n\n");
    if (loadFileFactory)
        for (const LoadFileTypeInfo &type : loadFileFactory->types)
            text += QString::asprintf("  %-21s %s File\n", type.name, type.description);
    print(stdout, text + QLatin1Char('\n'));
}

void System::printUsage()
{
    showBanner(toolName.toLocal8Bit().constData(), stderr);
    static const char *const lines[] = {
        "  -break 'symbol'          Stop at symbol",
        "  -config 'config'         Use build configuration 'config'",
        "  -connection 'name'       Use the connection 'name'",
        "  -debug                   Do debugging",
        "  -D macro=value           Set the value of a global macro",
        "  -eraseall                Erase all memory",
        "  -filetype 'type'         Specify the load file type",
        "  -help                    Print options help",
        "  -listfiletypes           List all the supported file types",
        "  -listprojectprops        List all properties of selected project and configuration",
        "  -listprops               List target properties of selected target",
        "  -listtargets             List all the supported target interfaces",
        "  -loadaddress 'address'   Specify the address at which to load the load file",
        "  -loader 'config'         Use loader specified by 'config'",
        "  -nodifferential          Do not use differential downloading",
        "  -nodisconnect            Do not disconnect target interface when finished",
        "  -nodownload              Do not carry out download",
        "  -noverify                Do not carry out verification of download",
        "  -rootuserdir 'directory' Set the root user data directory to be 'directory'",
        "  -packagesdir 'directory' Set $(PackagesDir) to be 'directory'",
        "  -project 'name'          Use project 'name' contained within solution file",
        "  -quiet                   Do not output any progress messages",
        "  -reset                   Reset the target and don't carry out download",
        "  -script 'file'           Load 'file' containing debug commands",
        "  -serve                   Serve debug I/O operations",
        "  -setprop 'prop'='val'    Set a target property 'prop' to 'val'",
        "  -setprojectprop 'prop'='val' Set a project property 'prop' to 'val'",
        "  -solution 'file'         Use solution file 'file'",
        "  -corveldir 'directory'   Set $(CorvelDir) to be 'directory'",
        "  -target 'target'         The target interface to use",
        "  -templatesfile 'path'    Get project template files from 'path'",
        "  -verbose                 Produce verbose output",
    };
    QString text = QStringLiteral("\nUsage: dorrin [options] [files...]\n\n"
                                  "       dorrin [options] [files...] -serve [arguments...]\n\nOptions:\n");
    for (const char *line : lines)
        text += QLatin1String(line) + QLatin1Char('\n');
    QString first = QStringLiteral("'target'");
    QString withoutSolution;
    if (factory && !factory->kinds().empty()) {
        const auto &kinds = factory->kinds();
        const auto nameOf = [](const TargetInterfaceFactory::TargetKind &kind) {
            return kind.shortName.isEmpty() ? kind.className : kind.shortName;
        };
        first = nameOf(kinds.front());
        for (size_t i = 0; i < kinds.size() && withoutSolution.isEmpty(); ++i)
            if (!factory->requiresSolution(int(i)))
                withoutSolution = nameOf(kinds[i]);
    }
    text += QStringLiteral("\nExamples\n--------\n\n");
    text += QStringLiteral("  Download a project using target interface \"%1\":\n\n").arg(first);
    text += QStringLiteral("    dorrin -target \"%1\" -solution MySolution.duz -project MyProject -config \"Debug\"\n\n")
                .arg(first);
    text += QStringLiteral("  Download MyApp.s19 using the target settings from a project:\n\n");
    text += QStringLiteral("    dorrin -target \"%1\" -solution MySolution.duz -project MyProject -config \"Release\" "
                           "MyApp.s19\n\n")
                .arg(first);
    if (!withoutSolution.isEmpty()) {
        text += QStringLiteral("  Download MyApp.hex using target interface \"%1\":\n\n").arg(withoutSolution);
        text += QStringLiteral("    dorrin -target \"%1\" MyApp.hex\n\n").arg(withoutSolution);
    }
    print(stderr, text);
    std::fflush(stderr);
}

void System::setUpEnvironment()
{
    CorvelXml *configurationFile = CorvelXml::instance(macros);
    configurationFile->loadConfigFile(installationDirectory);
    // A directory given on the command line holds over the installation's configuration.
    setRootUserDirectory(!rootUserDirectory.isEmpty() ? rootUserDirectory
                                                      : configurationFile->variable("root-user-dir"));
    settings = std::make_unique<ARMHalvaneEnvironmentSettings>(false, ::rootUserDirectory(), corvelUserDirectory(),
                                                               textEncodingNames(true, true));
    settings->createSourceControlImmediateSettings();
    configurationFile->updateEnvironmentSettings(settings.get());
    macros->addCorvelMacros(installationDirectory);
    if (packagesDirectory.isEmpty()) {
        const EnvironmentPropertyValue *value = settings->findValue(QStringLiteral("Environment/Package/Destination Directory"));
        packagesDirectory = value && !value->value().isEmpty() ? value->value() : QStringLiteral("$(CorvelUserDir)/packages");
    }
    macros->addPackageMacros(packagesDirectory);
}

void System::createRunObjects()
{
    if (!armProjectSystem)
        armProjectSystem = std::make_unique<ARMProjectSystem>(
            *macros, templatesFile.isEmpty() ? QString::fromLatin1(kTemplatesPath) : templatesFile, QStringList(),
            true, false, nullptr, QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
            QStringLiteral("$(CorvelDir)"));
    if (!targetHelper)
        targetHelper = std::make_unique<DorrinProjectTargetInterfaceHelperFunctions>(armProjectSystem.get(), this);
    targetHelper->setThrowErrors(!keepTargetErrors);
    if (!elfFiles)
        elfFiles = std::make_unique<ElfDwarfFiles>();
    targetHelper->setProgramFiles(elfFiles.get());
    if (!loadFileFactory)
        loadFileFactory = std::make_unique<ElfDwarfLoadFileFactory>(this, elfFiles.get(), "*.elf *.exe *.axf");
    if (!factory)
        factory = std::make_unique<ARMTargetInterfaceFactory>(armProjectSystem.get(), targetHelper.get());
    if (!projectLoadFiles)
        projectLoadFiles =
            std::make_unique<LoaderProjectLoadFileList>(this, loadFileFactory.get(), armProjectSystem.get());
    // The targets window keeps its list in internal keys that no options page registers.
    const auto settingText = [this](const char *key) {
        const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
        return value ? value->value() : QString();
    };
    debugLoader.setTargetSources(factory.get(), settingText("Target/Targets"),
                                 settingText("Target/Initialised Targets").split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

int System::run(const QStringList &commandLine)
{
    QStringList words = commandLine.mid(1);
    exitStatus = 0;
    // Everything after "-serve" belongs to the served program, options or not.
    const int serveAt = words.indexOf(QStringLiteral("-serve"));
    QStringList programWords;
    if (serveAt >= 0) {
        programWords = words.mid(serveAt + 1);
        words = words.mid(0, serveAt + 1);
    }
    parse(words, 0);
    if (errorRecord()->errorCount)
        return 1;
    setUpEnvironment();
    createRunObjects();
    targetHelper->setQuiet(quiet);
    parse(words, 1);
    targetHelper->setQuiet(quiet);
    targetHelper->setVerbose(verbose);
    if (errorRecord()->errorCount)
        return 1;
    serveArguments << programWords;
    debugLoader.setLoaderName(loaderName);
    if (commandLine.size() <= 1 || help) {
        printUsage();
        return exitStatus;
    }
    // A listing of the targets is the whole request when no target is named.
    if (targetName.isEmpty() && targetsListed)
        return exitStatus;
    if (targetName.isEmpty())
        fail(QStringLiteral("no target interface specified (use -target)"));
    targetHelper->setDifferential(differential);
    debugLoader.selectTarget(targetName);
    applyTargetProperties();
    if (listTargetProps) {
        listTargetProperties();
        return exitStatus;
    }
    if (!loadFileType.isEmpty()) {
        const auto known = std::find_if(loadFileFactory->types.begin(), loadFileFactory->types.end(),
                                        [this](const LoadFileTypeInfo &type) {
                                            return loadFileType.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0;
                                        });
        if (known == loadFileFactory->types.end())
            fail(QStringLiteral("unknown file type ") + quoted(loadFileType));
    } else {
        loadFileType = QStringLiteral("Detect");
    }
    scriptSearchDirectories = QStringList{installationDirectory + QStringLiteral("/bin"),
                                          macros->systemMacro(QStringLiteral("PackagesDir"))};
    selectProject();
    if (project) {
        applyProjectProperties();
        if (listProjectProps) {
            listProjectProperties();
            return exitStatus;
        }
    }
    if (resetOnly) {
        prepareTarget();
        debugLoader.connect();
        debugLoader.target()->resetTarget(false, false);
        if (disconnectWhenFinished)
            debugLoader.disconnect();
        return 0;
    }
    LoadFileInterface *executable = collectLoadFiles();
    if (debugLoader.loadFiles().count() == 0)
        return exitStatus;
    prepareTarget();
    debugLoader.connect();
    debugLoader.target()->resetTarget(true, true);
    debugLoader.download(eraseAll, download, verify);
    if (!executable) {
        debugLoader.target()->resetTarget(false, false);
    } else if (!serve && !debug) {
        debugLoader.target()->runFrom(executable->hasEntryPoint(), executable->entryPoint(), false);
    } else {
        runDebugSession(startText(executable));
    }
    if (disconnectWhenFinished)
        debugLoader.disconnect();
    return exitStatus;
}

void System::applyTargetProperties()
{
    TargetInterface *target = debugLoader.target();
    std::vector<PropertyValue *> values;
    target->properties(values);
    for (const QString &setting : targetProperties) {
        QString name, value;
        if (!splitSetting(setting, name, value))
            fail(QStringLiteral("format for option should be \"-setprop PROPERTY=VALUE\""));
        const auto found = std::find_if(values.begin(), values.end(), [&name](PropertyValue *each) {
            return each->propertyClass() && each->propertyClass()->shortDescription() == name;
        });
        if (found == values.end())
            fail(QStringLiteral("unknown property: ") + name);
        const QString refused = (*found)->propertyClass()->unknownChoiceText(value, name);
        if (!refused.isEmpty())
            fail(refused);
        (*found)->setValue(value);
    }
}

void System::listTargetProperties()
{
    std::vector<PropertyValue *> values;
    debugLoader.target()->properties(values);
    QString text = quoted(targetName) + QStringLiteral(" Properties:\n\n");
    for (PropertyValue *value : values) {
        PropertyClass *propertyClass = value->propertyClass();
        if (!propertyClass || propertyClass->isReadOnly())
            continue;
        text += QStringLiteral("  Name:        %1\n").arg(propertyClass->shortDescription());
        text += QStringLiteral("  Description: %1\n").arg(wrappedDescription(propertyClass->longDescription()));
        text += QStringLiteral("  Value      : %1\n\n").arg(value->value());
    }
    print(stdout, text);
}

void System::selectProject()
{
    StandardProjectSystem *system = armProjectSystem.get();
    if (solutionFile.isEmpty()) {
        project = system->solution ? system->findProject(system->solution, projectName) : nullptr;
        return;
    }
    const QString path = QFileInfo(solutionFile).absoluteFilePath();
    system->expandTemplatedProjects(path, nullptr, nullptr, nullptr, true);
    if (!system->solution)
        fail(QStringLiteral("can't load solution ") + path);
    QString projectsText = QStringLiteral("Projects in ") + quoted(QFileInfo(path).fileName()) + QStringLiteral(":\n");
    for (const QString &name : system->projectNames)
        projectsText += QStringLiteral("\n  ") + name;
    if (projectName.isEmpty())
        fail(QStringLiteral("no project specified (use -project)\n\n") + projectsText);
    for (const QString &name : system->projectNames)
        if (name.simplified() == projectName) {
            projectName = name;
            break;
        }
    project = system->findProject(system->solution, projectName);
    if (!project)
        fail(QStringLiteral("invalid project ") + quoted(projectName) + QStringLiteral("\n\n") + projectsText);
    const QStringList all = QTx::sorted(
        system->configurationNames(project, StandardProjectSystem::IncludeHidden | StandardProjectSystem::IncludeVisible));
    if (all.isEmpty())
        fail(QStringLiteral("project has no configurations"));
    QStringList offered = QTx::sorted(system->configurationNames(project, StandardProjectSystem::IncludeVisible));
    if (offered.isEmpty())
        offered = all;
    QString configurationsText =
        QStringLiteral("Build configurations for ") + quoted(projectName) + QStringLiteral(":\n");
    for (const QString &name : offered)
        configurationsText += QStringLiteral("\n  ") + name;
    if (buildConfiguration.isEmpty()) {
        if (offered.size() != 1)
            fail(QStringLiteral("no build configuration specified (use -config)\n\n") + configurationsText);
        buildConfiguration = offered.front();
    } else if (!offered.contains(buildConfiguration)) {
        fail(QStringLiteral("invalid build configuration ") + quoted(buildConfiguration) + QStringLiteral("\n\n") +
             configurationsText);
    }
    if (PropertyClass *packages = system->findPropertyClass(QStringLiteral("package_directory"))) {
        const QString directory = system->getExpandedPropertyValue(system->solution, packages, buildConfiguration);
        if (!directory.isEmpty()) {
            macros->addPackageMacros(directory);
            system->clearPackageCache();
        }
    }
}

void System::applyProjectProperties()
{
    for (const QString &setting : projectProperties) {
        QString name, value;
        if (!splitSetting(setting, name, value))
            fail(QStringLiteral("format for option should be \"-setprojectprop PROPERTY=VALUE\""));
        PropertyClass *propertyClass = armProjectSystem->findPropertyClass(name);
        if (!propertyClass)
            fail(QStringLiteral("cannot find project property ") + name);
        const QString refused = propertyClass->unknownChoiceText(value, name);
        if (!refused.isEmpty())
            fail(refused);
        armProjectSystem->setElementPropertyValue(project, propertyClass, buildConfiguration, value);
    }
}

void System::listProjectProperties()
{
    // Every property's value as the build and the debugger use it: inherited from the solution and
    // the base configurations, defaults included, with the selected property groups; the
    // architecture is the one the core implies.
    QMap<QString, QString> table = armProjectSystem->getPropertyValueTable(project, buildConfiguration);
    if (PropertyClass *architecture = armProjectSystem->armArchitecture)
        table.insert(architecture->name(),
                     armArchitectureName(armProjectSystem->architecture(project, buildConfiguration)));
    QString text;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        text += it.key() + QStringLiteral(" = ") + it.value() + QLatin1Char('\n');
    print(stdout, text);
}

void System::prepareTarget()
{
    TargetInterface *target = debugLoader.target();
    target->setProjectSystem(armProjectSystem.get());
    target->setProject(project, buildConfiguration);
    if (!connection.isEmpty())
        target->setConnection(connection);
    targetHelper->setProject(project, buildConfiguration);
    targetHelper->setConnectedTarget(target);
    targetPrepared = true;
}

LoadFileInterface *System::refuseForeignElf(LoadFileInterface *executable)
{
    // Only ARM code can run on an ARM target; another machine's program would run as nonsense.
    const auto *elf = dynamic_cast<ElfDwarfFile *>(executable);
    if (elf && elf->elf && !elf->elf->isArm())
        fail(elf->path.toString() + QStringLiteral(" not an ARM elf file"));
    return executable;
}

LoadFileInterface *System::collectLoadFiles()
{
    LoadFileList &entries = debugLoader.loadFiles();
    if (loadFiles.isEmpty())
        return refuseForeignElf(project ? projectLoadFiles->collect(project, buildConfiguration, entries) : nullptr);
    projectLoadFiles->parseLoadFileOptions(loadFiles, entries);
    LoadFileInterface *executable = nullptr;
    for (const LoadFileListEntry &entry : entries)
        if (!executable && dynamic_cast<ElfDwarfFile *>(entry.file))
            executable = entry.file;
    refuseForeignElf(executable);
    return executable;
}

QString System::projectValue(const char *name, bool expand)
{
    PropertyClass *propertyClass = armProjectSystem ? armProjectSystem->findPropertyClass(QLatin1String(name)) : nullptr;
    if (!propertyClass || !project)
        return QString();
    return expand ? armProjectSystem->getExpandedPropertyValue(project, propertyClass, buildConfiguration)
                  : armProjectSystem->getPropertyValue(project, propertyClass, buildConfiguration);
}

QString System::startText(LoadFileInterface *executable)
{
    if (projectValue("debug_start_from_entry_point_symbol", false) == QLatin1String("No"))
        return QStringLiteral("0xffffffff");
    if (executable->hasEntryPoint())
        return QStringLiteral("0x") + QString::number(executable->entryPoint(), 16);
    return QString();
}
