/*
 * Carries out the link and archive steps of a build. Both gather their inputs, test whether the
 * existing output is still current, clean if asked, and stop there when no build is wanted.
 * Otherwise they run the project's external command or the built-in commands, then the user's post
 * command, and last drop the intermediate directory if so configured. The input list is the main
 * state handed from helper to helper, and its order is the order the command receives. The
 * StandardProjectSystem methods in between supply those inputs and check or remove the files that
 * accompany a linked output.
 */
#include "BuildStepContext.h"
#include "BuildSteps.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "FileObservations.h"
#include "GenericProjectOptions.h"
#include "MacroPropertyClass.h"
#include "Path.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFile>
#include "BuildFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {
// Property values are compared with this exact text, so any other spelling counts as not set.
const QString kYes = QStringLiteral("Yes");

// The objects file of an external link or archive: each input in double quotes on a line of its own.
void writeObjectsFile(BuildStepContext &step, const QStringList &inputs, StepMacros &macros)
{
    // Without a configured file name nothing is written and neither macro is set. Names are
    // encoded the way the file system expects them, so the input obj/a.o becomes the line
    // "obj/a.o", quotes included. Callers must run this before they expand their command, because
    // the command may refer to the macros.
    const QString name = step.expanded("external_objects_file_name");
    if (name.isEmpty())
        return;
    const QString path = step.projectPath(name);
    QByteArray text;
    for (const QString &input : inputs)
        text += '"' + QFile::encodeName(input) + "\"\n";
    if (!writeBuildFile(path, text))
        step.builder->error(QStringLiteral("cannot write ") + path);
    macros.set(QStringLiteral("ObjectsFilePath"), path);
    macros.set(QStringLiteral("RelObjectsFilePath"), Path::relativeOrAbsolutePath(step.projectDirectory, path));
}

// What the projects this one depends on produce, for its up-to-date test and, when asked, its link.
QStringList dependencyOutputs(BuildStepContext &step)
{
    // What a project contributes depends on its type: a library gives its archive, an object file
    // project the outputs of its children, and an executable its platform output file. Other types
    // add nothing, nor do projects excluded from the build in this configuration.
    StandardProjectSystem *system = step.system;
    QStringList outputs;
    for (ProjectElement *project : system->dependencyClosure(step.element, step.configuration)) {
        if (!system->isIncludedInBuild(project, step.configuration))
            continue;
        const QString type = system->getProjectType(project, step.configuration);
        if (type == QLatin1String("Library") || type == QLatin1String("Externally Built Library"))
            outputs.append(
                system->outputPathFor(StandardProjectSystem::ArchiveLibrary, project, step.configuration, true));
        else if (type == QLatin1String("Object file") || type == QLatin1String("Externally Built Object file"))
            system->collectOutputFiles(StandardProjectSystem::firstChildElement(project), step.configuration, outputs,
                                       true, step.flags & BuildFlag::NoUnityBuild);
        else if (type == QLatin1String("Executable") && project != step.element) {
            // The test above keeps an executable's own output from becoming one of its
            // dependencies, which would compare the file with itself. An empty path means there is
            // nothing to depend on and is dropped.
            const QString input = system->platformOutputFile(project, step.configuration, true);
            if (!input.isEmpty())
                outputs.append(input);
        }
    }
    return outputs;
}

void addAdditionalInputs(BuildStepContext &step, QStringList &inputs)
{
    // Adds the configured link libraries to the inputs of an executable; other project types are
    // left alone. A library that is missing or already listed is left out with a warning, and the
    // link goes on.
    if (step.system->getProjectType(step.element, step.configuration) != QLatin1String("Executable"))
        return;
    // A run that cleans without building links nothing, so warnings about libraries would be of no
    // use.
    if (step.clean() && step.noBuild())
        return;
    bool open = false;
    for (const QString &entry : step.system->linkLibraries(step.element, step.configuration)) {
        const QString path = step.projectPath(entry);
        const bool exists = FileObservations::look(path).exists;
        // An entry counts as already supplied in either form, as written or as a project path.
        // With lib/x.a already in the inputs, a second lib/x.a is reported and not appended.
        // Accepted entries keep their written form and their order.
        if (exists && !inputs.contains(entry) && !inputs.contains(path)) {
            inputs.append(entry);
            continue;
        }
        // The step is opened at the first problem only, so a project without problems shows no
        // heading. The flag also makes sure that begin and end are called as a pair.
        if (!open) {
            step.begin(QStringLiteral("Checking Additional Linker Inputs '") + step.name() + QLatin1Char('\''));
            open = true;
        }
        step.builder->warning(entry + (exists ? QStringLiteral(" supplied more than once")
                                              : QStringLiteral(" does not exist.")));
    }
    if (open)
        step.end();
}

// Reports an object that occurs twice and returns true, which stops the link. The names are
// compared as text, so two spellings of one path are not recognised as the same file. linkStep
// calls this before the libraries join the list, since a repeated library only deserves a warning.
bool duplicateObject(BuildStepContext &step, const QStringList &inputs)
{
    // A copy is sorted so that equal names become neighbours while the link order stays as it was.
    // For b.o, a.o, b.o the sorted copy is a.o, b.o, b.o and the search stops at b.o. Only the
    // first pair found is reported.
    QStringList sorted = inputs;
    std::sort(sorted.begin(), sorted.end());
    const auto duplicate = std::adjacent_find(sorted.begin(), sorted.end());
    if (duplicate == sorted.end())
        return false;
    step.begin(QStringLiteral("Checking For Duplicate Object Files"));
    step.builder->error(QStringLiteral("The object file ") + *duplicate +
                        QStringLiteral(" has been supplied more than once"));
    step.end();
    return true;
}

// The objects and libraries the step's element takes in; false when they cannot all be had.
bool collectStepInputs(BuildStepContext &step, QStringList &inputs)
{
    return step.system->collectLinkInputs(step.element, step.configuration, step.builder, step.flags, inputs);
}

// Decides whether the link can be skipped. Besides the inputs it collects the files that steer the
// link, such as the linker script, the memory map and the symbol files, so that a change to one of
// them also leads to a new link.
bool linkUpToDate(BuildStepContext &step, const QString &relativeOutput, QString &output, const QStringList &inputs,
                  const QStringList &dependencies)
{
    StandardProjectSystem *system = step.system;
    qint64 time = 0;
    // This call has to come first: it supplies the time that the later comparisons use. A forced
    // build is out of date whatever the times say.
    if (!step.targetExists(relativeOutput, output, time, true) || step.force)
        return false;
    QStringList checked = inputs + dependencies;
    QString path;
    // A linker script takes precedence over the description files. Once one is found, a missing
    // memory map no longer matters and the section placement file is not looked up at all.
    const bool script = system->locateLinkerScript(step.element, step.configuration, path, step.builder);
    if (script)
        checked.append(path);
    // A description file named but missing is the link step's to report; it is no up-to-date link.
    path.clear();
    if (system->locateMemoryMapFile(step.element, step.configuration, path, nullptr))
        checked.append(path);
    else if (!path.isEmpty() && !script)
        return false;
    // The path must be emptied again. Left over from a memory map that was found, it would look
    // like a section placement file that is named but missing, and the link would run each time.
    path.clear();
    if (!script && system->locateSectionPlacementFile(step.element, step.configuration, path, nullptr))
        checked.append(path);
    else if (!path.isEmpty() && !script)
        return false;
    system->appendLinkerSymbolFiles(step.element, step.configuration, checked);
    // The tests run from left to right and stop at the first failure. The options test gets the
    // inputs without the dependencies, matching the list linkStep sets aside for recording; the
    // dependencies are covered by the time comparison.
    return step.dependenciesUpToDate(relativeOutput, time, checked) &&
           step.optionsUnchanged(output, time, StandardProjectSystem::LinkExecutable, inputs) &&
           system->linkSideFilesExist(step.element, step.configuration, output, step.builder, step.quiet()) &&
           system->mapFilePresent(step.element, step.configuration, output, step.builder, step.quiet());
}

// Runs the project's own link command in place of the built-in one. All macros have to be set
// before the command is expanded, and the generic options of the current option set are appended
// after that, to the end of the command's arguments.
void runExternalLink(BuildStepContext &step, const QString &relativeOutput, const QString &output,
                     const QStringList &inputs)
{
    StandardProjectSystem *system = step.system;
    StepMacros macros = StepMacros::target(output, relativeOutput);
    writeObjectsFile(step, inputs, macros);
    macros.setList(QStringLiteral("Objects"), inputs);
    QString map;
    if (system->mapFileName(step.element, step.configuration, output, map)) {
        // A map name is resolved against the output's directory, not the project's. mapFilePresent
        // and cleanLinkOutput resolve it the same way, and the three must agree or the map would
        // be written in one place and looked for in another.
        const QString absolute = resolvedAgainst(QFileInfo(output).absolutePath(), map);
        macros.set(QStringLiteral("MapPath"), absolute);
        macros.set(QStringLiteral("RelMapPath"), Path::relativeOrAbsolutePath(step.projectDirectory, absolute));
    }
    // The search directories follow the user's additional options, each as a single -L argument:
    // lib becomes -Llib.
    QStringList linkOptions = step.valueList("linker_additional_options");
    for (const QString &directory : system->linkerSearchPaths(step.element, step.configuration))
        linkOptions.append(QStringLiteral("-L") + directory);
    macros.setList(QStringLiteral("LinkOptions"), linkOptions);
    QString script;
    if (system->locateLinkerScript(step.element, step.configuration, script, nullptr)) {
        const QString absolute = QFileInfo(step.projectPath(script)).absoluteFilePath();
        macros.set(QStringLiteral("LinkerScriptPath"), absolute);
        macros.set(QStringLiteral("RelLinkerScriptPath"), Path::relativeOrAbsolutePath(step.projectDirectory, absolute));
    }
    // The C++ command is used only if the project uses C++ and such a command is given. Otherwise
    // the general external command serves both languages.
    const bool cpp = system->usesCPlusPlus(step.element, step.configuration) &&
                     !step.value("external_cpp_link_command").isEmpty();
    QList<QStringList> parts =
        step.commandParts(cpp ? "external_cpp_link_command" : "external_link_command", QString(), macros);
    if (parts.isEmpty())
        return;
    // Without a command of its own the generic options would run as a program.
    if (system->currentOptionSet)
        system->appendOptions(system->currentOptionSet->linkOptionClasses(), step.element, step.configuration,
                              parts.front(), QString());
    step.begin(QStringLiteral("Linking '") + QFileInfo(output).fileName() + QLatin1Char('\''));
    step.builder->runCommand(step.projectDirectory, parts.front(), output);
    step.end();
}

// The pre-link and the post-link command publish their output under the macro of their own description.
StepMacros segmentMacros(BuildStepContext &step, const char *outputProperty, bool relativeToProject,
                         const MacroPropertyClass *outputMacro)
{
    // The pre-link command gets its output as a project path, the post-link command gets the text
    // as expanded. An empty output stays empty, so that it is not turned into a path. The output
    // macro must not be null, as its name is read without a test.
    StepMacros macros;
    macros.set(QStringLiteral("MemorySegments"), step.expanded("linker_section_placements_segments"));
    QString output = step.expanded(outputProperty);
    if (relativeToProject && !output.isEmpty())
        output = step.projectPath(output);
    macros.set(outputMacro->macroName(), output);
    return macros;
}
}

// Three sources are tried in turn, and the first one configured is used alone: an explicit order,
// an inputs file, or the outputs of the project's own files. Inputs are appended to the list.
// False is returned only when the inputs file cannot be opened.
bool StandardProjectSystem::collectLinkInputs(ProjectElement *project, const QString &configuration, Builder *builder,
                                              unsigned flags, QStringList &inputs)
{
    // Empty entries are dropped, so "b.c;;a.c" gives the output of b.c followed by that of a.c.
    const QStringList order =
        namedPropertyValue(project, "inputs_order", configuration).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!order.isEmpty()) {
        for (const QString &name : order)
            if (ProjectElement *file = findFileByName(project, name)) {
                // A name that matches no file, or a file without an output, is passed over
                // silently.
                const QString output = outputFilePath(file, configuration, false);
                if (!output.isEmpty())
                    inputs.append(output);
            }
        return true;
    }
    const QString inputsFile = expandedValue(project, "inputs_file", configuration);
    if (!inputsFile.isEmpty()) {
        QFile file(resolvedAgainst(baseDirectory(project), inputsFile));
        FileObservations::note(file.fileName());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // The error gets a step of its own, because no step has been opened by linkStep or
            // archiveStep at this point.
            builder->beginStep(project, QStringLiteral("Opening Input File"), configuration, 0);
            builder->error(QStringLiteral("Failed to open the inputs file ") + file.fileName());
            builder->endStep(project, configuration);
            return false;
        }
        QTextStream stream(&file);
        // A line is one input, taken as written without its line end. Quotes or spaces in it are
        // not interpreted.
        while (!stream.atEnd())
            inputs.append(stream.readLine());
        return true;
    }
    collectOutputFiles(firstChildElement(project), configuration, inputs, false, flags & BuildFlag::NoUnityBuild);
    return true;
}

// Part of the up-to-date test: a false result makes linkUpToDate fail, so the link runs again. An
// output without side files passes, and a quiet run passes whatever it finds.
bool StandardProjectSystem::linkSideFilesExist(ProjectElement *project, const QString &configuration,
                                               const QString &output, Builder *builder, bool quiet)
{
    const QStringList files = linkSideOutputFiles(project, configuration, output);
    if (files.isEmpty())
        return true;
    for (const QString &file : files) {
        if (FileObservations::look(file).exists)
            return true;
        if (!quiet) {
            builder->warning(file + QStringLiteral(" does not exist."));
            return false;
        }
    }
    return true;
}

// A project without a map file has nothing to miss. A configured map that is gone returns false,
// which leads to a new link even though the output itself is current. In a quiet run the missing
// map is accepted.
bool StandardProjectSystem::mapFilePresent(ProjectElement *project, const QString &configuration,
                                           const QString &output, Builder *builder, bool quiet)
{
    QString map;
    if (!mapFileName(project, configuration, output, map))
        return true;
    map = resolvedAgainst(QFileInfo(output).absolutePath(), map);
    if (FileObservations::look(map).exists || quiet)
        return true;
    builder->information(map + QStringLiteral(" does not exist."));
    return false;
}

// Removes what a link leaves behind: the output, its side files, the map and whatever further
// files cleanFiles lists. linkStep calls this before it asks whether to build, so a run that only
// cleans gets here too.
void StandardProjectSystem::cleanLinkOutput(ProjectElement *project, const QString &configuration,
                                            const QString &output, Builder *builder)
{
    builder->beginStep(project, QStringLiteral("Cleaning '") + elementName(project) + QLatin1Char('\''), configuration,
                       0);
    removeFile(output, builder);
    for (const QString &file : linkSideOutputFiles(project, configuration, output))
        removeFile(file, builder);
    QString map;
    if (mapFileName(project, configuration, output, map))
        removeFile(resolvedAgainst(QFileInfo(output).absolutePath(), map), builder);
    QStringList sideFiles;
    cleanFiles(project, configuration, LinkExecutable, output, sideFiles);
    for (const QString &file : sideFiles)
        removeFile(file, builder);
    builder->endStep(project, configuration);
}

// Deletes the intermediate directory recursively after a build, if the project asks for it. Since
// the name is user input, the directory is first checked against the paths that must survive, and
// a match turns the deletion into a warning.
void deleteIntermediateDirectory(BuildStepContext &step, const QString &output)
{
    if (step.value("delete_intermediate_directory") != kYes)
        return;
    StandardProjectSystem *system = step.system;
    const QString directory = step.expanded("build_intermediate_directory");
    const QString absolute = QDir::cleanPath(QFileInfo(step.projectPath(directory)).absoluteFilePath());
    // The slash makes the prefix match whole folder names. For the directory /p/obj, the path
    // /p/obj/a.c is held, but /p/objects/a.c is not. Both sides are cleaned first so that ".." and
    // doubled slashes cannot hide a match.
    const auto holds = [&](const QString &path) {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        return clean == absolute || clean.startsWith(absolute + QLatin1Char('/'));
    };
    // The root needs its own test, because adding a slash gives "//", which no cleaned path below
    // it starts with. A blank name or "." would mean the project directory itself.
    bool refused = directory.trimmed().isEmpty() || directory.trimmed() == QLatin1String(".") || absolute == QLatin1String("/") ||
                   holds(step.projectDirectory) || holds(system->getSolutionDirectory()) || holds(output);
    // Files of the whole solution are checked, not just this project's, as another project may
    // keep sources there. The loop ends at the first hit.
    for (ProjectElement *file : StandardProjectSystem::fileElements(system->solution)) {
        if (refused)
            break;
        refused = holds(system->getAbsoluteFilePath(file, step.configuration));
    }
    step.begin(QStringLiteral("Deleting Intermediate Directory "));
    if (refused)
        step.builder->warning(QStringLiteral("Refusing to delete the intermediate directory '") + directory +
                              QStringLiteral("': it holds the project, the solution, the output or sources"));
    else
        step.builder->runCommand(step.projectDirectory, {QStringLiteral("fileremove"), QStringLiteral("-fr"), directory},
                                 output);
    step.end();
}

// Returns false if the inputs cannot be had, if an object is duplicated or if the output is up to
// date. True means the step went past the up-to-date test, even if it then only cleaned.
bool linkStep(BuildStepContext &step)
{
    StandardProjectSystem *system = step.system;
    const QString relativeOutput = step.reachOutput(StandardProjectSystem::LinkExecutable);
    QStringList inputs;
    if (!collectStepInputs(step, inputs))
        return false;
    if (duplicateObject(step, inputs))
        return false;
    const QStringList dependencies = dependencyOutputs(step);
    // The libraries must join before the up-to-date test, so that a newer library causes a link.
    addAdditionalInputs(step, inputs);

    QString output = step.projectPath(relativeOutput);
    if (step.checked(relativeOutput, [&] { return linkUpToDate(step, relativeOutput, output, inputs, dependencies); }))
        return false;

    // Recorded as the up-to-date test compares them, before the dependent projects' outputs join.
    const QStringList compared = inputs;
    if (step.value("link_dependent_projects") == kYes)
        inputs += dependencies;
    if (step.clean())
        system->cleanLinkOutput(step.element, step.configuration, output, step.builder);
    if (!step.proceedsToBuild(output, StandardProjectSystem::LinkExecutable, compared))
        return true;

    // An empty name is left empty to say that the command declares no output.
    QString preLinkOutput = step.expanded("linker_pre_build_command_output_file_name");
    if (!preLinkOutput.isEmpty())
        preLinkOutput = step.projectPath(preLinkOutput);
    step.runUserStep(QStringLiteral("Pre-link command "), "linker_pre_build_command", QStringLiteral(" && "),
                     segmentMacros(step, "linker_pre_build_command_output_file_name", true,
                                   system->preLinkOutputMacroClass),
                     "linker_pre_build_command_wd", true, preLinkOutput);
    // Uses the same conditions as the choice in runExternalLink. A project without C++ that sets
    // only the C++ command therefore gets the built-in link.
    const bool external = !step.value("external_link_command").isEmpty() ||
                          (system->usesCPlusPlus(step.element, step.configuration) &&
                           !step.value("external_cpp_link_command").isEmpty());
    if (external)
        runExternalLink(step, relativeOutput, output, inputs);
    else
        system->buildStepCommands(step.element, step.configuration, StandardProjectSystem::LinkExecutable,
                                  relativeOutput, output, inputs, step.builder, step.flags, step.quiet(), step.clean());

    // The post-link command can refer to the memory segments and its own output as well as to the
    // linked target.
    StepMacros post =
        segmentMacros(step, "linker_post_build_command_output_file", false, system->postLinkOutputMacroClass);
    post.texts.insert(StepMacros::target(output, relativeOutput).texts);
    step.runUserStep(QStringLiteral("Post-link command "), "linker_post_build_command", QStringLiteral(" && "), post,
                     "linker_post_build_command_wd", true, QString());
    // This comes last because the link and the post-link command may still read the objects.
    deleteIntermediateDirectory(step, output);
    return true;
}

// Follows the order of linkStep, but without the duplicate test, the additional libraries and the
// dependent projects' outputs.
bool archiveStep(BuildStepContext &step)
{
    StandardProjectSystem *system = step.system;
    const QString relativeOutput = step.reachOutput(StandardProjectSystem::ArchiveLibrary);
    QStringList inputs;
    if (!collectStepInputs(step, inputs))
        return false;
    // An empty project creates no archive and still returns true. This comes before cleaning, so
    // an existing archive is not touched either.
    if (inputs.isEmpty()) {
        if (!step.quiet())
            step.builder->information(QStringLiteral("Nothing to archive for '") + step.name() + QLatin1Char('\''));
        return true;
    }
    QString output = step.projectPath(relativeOutput);
    qint64 time = 0;
    if (step.checked(relativeOutput, [&] {
            // The time is filled in by the first call and used by the two comparisons, so the
            // order matters.
            return step.targetExists(relativeOutput, output, time, true) && !step.force &&
                   step.dependenciesUpToDate(relativeOutput, time, inputs) &&
                   step.optionsUnchanged(output, time, StandardProjectSystem::ArchiveLibrary, inputs);
        }))
        return false;

    if (step.clean()) {
        step.begin(QStringLiteral("Cleaning '") + step.name() + QLatin1Char('\''));
        step.system->removeFile(output, step.builder);
        QStringList sideFiles;
        system->cleanFiles(step.element, step.configuration, StandardProjectSystem::ArchiveLibrary, output, sideFiles);
        for (const QString &file : sideFiles)
            step.system->removeFile(file, step.builder);
        step.end();
    }
    if (!step.proceedsToBuild(output, StandardProjectSystem::ArchiveLibrary, inputs))
        return true;

    if (!step.value("external_archive_command").isEmpty()) {
        StepMacros macros = StepMacros::target(output, relativeOutput);
        writeObjectsFile(step, inputs, macros);
        macros.setList(QStringLiteral("Objects"), inputs);
        step.begin(QStringLiteral("Archiving '") + QFileInfo(output).fileName() + QLatin1Char('\''));
        // The command may consist of several parts joined by "&&", and all of them are handed on,
        // whereas an external link runs just its first part.
        step.runParts(step.commandParts("external_archive_command", QStringLiteral("&&"), macros), step.projectDirectory,
                      output);
        step.end();
    } else {
        system->buildStepCommands(step.element, step.configuration, StandardProjectSystem::ArchiveLibrary,
                                  relativeOutput, output, inputs, step.builder, step.flags, step.quiet(), step.clean());
    }
    step.runUserStep(QStringLiteral("Post-archive command "), "archive_post_build_command", QStringLiteral("&&"),
                     StepMacros::target(output, relativeOutput), "archive_post_build_command_wd", false, QString());
    deleteIntermediateDirectory(step, output);
    return true;
}
