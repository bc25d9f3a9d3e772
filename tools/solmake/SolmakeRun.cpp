/*
 * Turns the command line into saved solutions. runSolmake prepares the directories, settings and
 * macros, then calls convert, which picks the converter and takes the inputs one at a time:
 * convert, expand templates if asked, save, release. One project system serves all inputs of a
 * run, so save must leave it without a solution before the next input begins. Faults travel as
 * exceptions to runSolmake, which prints them and returns 1.
 */
#include "SolmakeRun.h"

#include "ConversionOptions.h"
#include "MyProjectSystem.h"
#include "TemplateCompletion.h"
#include "WorkspaceConversion.h"

#include "ARMHalvaneEnvironmentSettings.h"
#include "ArgumentWords.h"
#include "CorvelXml.h"
#include "EnvironmentPropertyValue.h"
#include "FileNameClasses.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "SolutionLoadError.h"
#include "SystemMacros.h"
#include "UserDirectories.h"

#include <debugger/ide/ElfDwarfLoadFileFactory.h>
#include <debugger/programs/ElfDwarfFiles.h>

#include <cstdio>
#include <memory>

namespace {

// Ownership ends here: the element is deleted once written, so the caller must not use it
// afterwards. A failed write throws before that.
void save(MyProjectSystem &system, ProjectElement *solution)
{
    if (!system.saveSolutionFile(solution, false))
        throw HException("cannot save " + system.solutionFileName().toLocal8Bit().toStdString());
    // The model closes without the saved solution, ready for the next input; then the element goes.
    if (system.solution == solution)
        system.solution = nullptr;
    system.closeSolution();
    StandardProjectSystem::deleteElement(solution);
}

int convert(const QStringList &arguments, SystemMacros &macros)
{
    if (arguments.size() < 2) {
        ConversionOptions::printUsage();
        return 1;
    }
    ConversionOptions options;
    const QString command = arguments[1];
    if (command == "eclipse2duz")
        options.command = ConversionOptions::Eclipse;
    else if (command == "uvision2duz")
        options.command = ConversionOptions::Uvision;
    else if (command == "iar2duz")
        options.command = ConversionOptions::Iar;
    else {
        fprintf(stderr, "unknown command '%s'\n\n", command.toLocal8Bit().constData());
        ConversionOptions::printUsage();
        return 1;
    }
    // The command is set first because the accepted options depend on it: "-c-vector-table" passes
    // for uvision2duz and is unknown for iar2duz.
    options.parseArguments(arguments.mid(2));
    MyProjectSystem system(macros, options.templatesPath);
    // Only Eclipse gives a run without inputs a meaning; the other commands pass the loop zero
    // times and return 0.
    if (options.command == ConversionOptions::Eclipse && options.inputs.isEmpty()) {
        save(system, convertEclipseWorkspace(system, options, QString()));
        return 0;
    }
    // Each solution is saved before the next input is read, so a later fault leaves the earlier
    // files in place.
    for (const QString &input : options.inputs) {
        ProjectElement *solution = options.command == ConversionOptions::Eclipse
                                       ? convertEclipseWorkspace(system, options, input)
                                   : options.command == ConversionOptions::Uvision
                                       ? convertUvisionWorkspace(system, options, input)
                                       : convertIarWorkspace(system, input);
        if (options.expandTemplates) {
            // Collected before the expansion, which removes the template_name attributes that
            // completeTemplateFiles relies on.
            const QMap<QString, QString> templateNames = projectTemplateNames(solution);
            // The expansion is given the file's name, not the element, so the current state is
            // written out first.
            system.saveSolutionFile(solution, false);
            system.expandTemplatedProjects(system.solutionFileName(), nullptr, nullptr, nullptr, false);
            // From here on the solution is the element the model holds after the expansion, and
            // that one is completed and saved.
            solution = system.solution;
            completeTemplateFiles(system, solution, templateNames);
        }
        save(system, solution);
    }
    return 0;
}

} // namespace

int runSolmake()
{
    SystemMacros macros;
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    CorvelXml *configuration = CorvelXml::instance(&macros);
    configuration->loadConfigFile(QTx::installDirectory());
    // Set before the settings are built, as they take the user directories as arguments.
    setRootUserDirectory(configuration->variable(QStringLiteral("root-user-dir")));
    ARMHalvaneEnvironmentSettings settings(false, rootUserDirectory(), corvelUserDirectory(),
                                           textEncodingNames(true, true));
    configuration->updateEnvironmentSettings(&settings);
    ElfDwarfFiles elfFiles;
    ElfDwarfLoadFileFactory loadFiles(nullptr, &elfFiles, "*.elf *.exe *.axf");
    try {
        macros.addCorvelMacros(QTx::installDirectory());
        // An absent setting and an empty one both fall back to the packages folder below the user
        // directory.
        const EnvironmentPropertyValue *packages =
            settings.findValue(QStringLiteral("Environment/Package/Destination Directory"));
        macros.addPackageMacros(packages && !packages->value().isEmpty() ? packages->value()
                                                                         : QStringLiteral("$(CorvelUserDir)/packages"));
        return convert(QTx::applicationArguments(), macros);
    } catch (const HException &exception) {
        fprintf(stderr, "error: %s\n", exception.message.c_str());
    } catch (const SolutionLoadError &error) {
        fprintf(stderr, "error: %s\n", error.message.toLocal8Bit().constData());
    } catch (...) {
        fprintf(stderr, "error: caught an unknown exception\n");
    }
    return 1;
}
