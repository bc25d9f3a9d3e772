/*
 * Brings the object of one source file up to date, or cleans it. The object is first tested
 * against its source, recorded prerequisites and options; if it is current, nothing more happens.
 * Otherwise the step cleans if asked to, then runs the pre-compile command, the compile itself
 * (external or built in), the analysis and the post-compile command, in that order. The
 * BuildStepContext carries the element, configuration, flags and builder through all of it.
 */
#include "BuildStepContext.h"
#include "BuildSteps.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "GenericProjectOptions.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char *externalCommandOf(int action)
{
    // Any action other than the two compiles counts as assembling.
    switch (action) {
    case StandardProjectSystem::CompileC:
        return "external_c_compile_command";
    case StandardProjectSystem::CompileCpp:
        return "external_cpp_compile_command";
    default:
        return "external_assemble_command";
    }
}

// Whether the recorded prerequisites may be those of the source compiled now. Prerequisites that
// name a file of the source's name elsewhere, and not the source, were recorded by a compile of
// that file: a tree copied or moved with its build folders, whose objects (and their debug
// information) still come from the first place's sources.
bool recordedForSource(BuildStepContext &step, const QString &relativeObject, const QStringList &prerequisites,
                       const QString &sourcePath)
{
    // Both sides are cleaned before comparing, so that "/p/x/../a.c" and "/p/a.c" count as the
    // same file.
    const QString source = QDir::cleanPath(sourcePath);
    const QString sourceName = QFileInfo(source).fileName();
    bool elsewhere = false;
    for (const QString &name : prerequisites) {
        const QString path = QDir::cleanPath(resolvedAgainst(step.projectDirectory, name));
        // One exact match settles it, whatever other files of that name are listed.
        if (path == source)
            return true;
        elsewhere = elsewhere || QFileInfo(path).fileName() == sourceName;
    }
    // For source /new/a.c, a list with only /old/a.c is refused, while one with only /old/a.h is
    // accepted, as it names no file called a.c.
    if (!elsewhere)
        return true;
    if (!step.quiet() && step.builder)
        step.builder->note(QStringLiteral("'") + relativeObject + QStringLiteral("' was not built from ") + source +
                           QLatin1Char('.'));
    return false;
}

// The object is up to date: present, built from its source, not older than the source, its
// recorded prerequisites and the macro files of its language, and no option of it changed since.
bool objectUpToDate(BuildStepContext &step, int action, const QString &relativeObject, const QString &source,
                    QString &object)
{
    StandardProjectSystem *system = step.system;
    qint64 time = 0;
    if (!step.targetExists(relativeObject, object, time, true) || step.force)
        return false;
    // The source is tested on its own first, so an object older than it is rejected before the
    // recorded prerequisites are fetched.
    if (!step.dependenciesUpToDate(relativeObject, time, {source}))
        return false;
    const QString sourcePath = system->getAbsoluteFilePath(step.element, step.configuration);
    QStringList inputs = system->fileDependencies(step.element, step.configuration, relativeObject);
    // With nothing recorded, the source stands in as the only prerequisite and there is no origin
    // to test.
    if (inputs.isEmpty())
        inputs.append(sourcePath);
    else if (!recordedForSource(step, relativeObject, inputs, sourcePath))
        return false;
    // These are added only after the tests above: earlier, they would hide that nothing was
    // recorded and would mix with the names recordedForSource compares.
    system->addImplicitInputs(step.element, step.configuration, action, inputs);
    system->getMacroFileList(step.element, step.configuration, action, inputs);
    // The options are compared last, and only when the file times have passed.
    return step.dependenciesUpToDate(relativeObject, time, inputs) && step.optionsUnchanged(object, time, action);
}

void addList(StepMacros &macros, const char *name, const QStringList &items)
{
    macros.setList(QString::fromLatin1(name), items);
}
}

// Returns false when the object is up to date, or when the source is missing and KeepGoing is not
// set. Every other path returns true, including one that stops after cleaning; the results of the
// commands are not part of the answer.
bool compileStep(BuildStepContext &step, int action)
{
    StandardProjectSystem *system = step.system;
    ProjectElement *element = step.element;
    const QString &configuration = step.configuration;
    const QString relativeObject = step.reachOutput(action);
    QString source = system->getFileName(element, configuration);

    if (!StandardProjectSystem::isFolder(element)) {
        // Asked in silence, so that only a missing source gets a group around its error.
        const QString sourcePath = system->getAbsoluteFilePath(element, configuration);
        if (!system->checkInputExists(element, configuration, sourcePath, nullptr, false)) {
            step.begin(QStringLiteral("Checking Source File Exists"));
            step.builder->error(sourcePath + QStringLiteral(" does not exist."));
            step.end();
            // With KeepGoing the error is reported and the step still carries on to the compile.
            if (!(step.flags & BuildFlag::KeepGoing))
                return false;
        }
    }

    // Set before the check because the lambda passes object on by reference; the steps below use
    // whatever value it holds afterwards.
    QString object = step.projectPath(relativeObject);
    if (step.checked(relativeObject, [&] { return objectUpToDate(step, action, relativeObject, source, object); }))
        return false;

    if (step.clean()) {
        step.begin(QStringLiteral("Cleaning '") + step.name() + QLatin1Char('\''));
        system->removeFile(object, step.builder);
        // The dependency file goes with the object, so that no prerequisites of a removed object
        // stay behind.
        system->removeFile(system->dependencyFileName(element, configuration, object, true, false), step.builder);
        QStringList sideFiles;
        system->cleanFiles(element, configuration, action, object, sideFiles);
        for (const QString &file : sideFiles)
            step.system->removeFile(file, step.builder);
        step.end();
    }
    // Placed after the up-to-date check, which reads the recorded dependencies, and before the
    // compile, which may change them.
    if (system->listCacheEnabled)
        system->invalidateDependencies(element, configuration);
    if (!step.proceedsToBuild(object, action))
        return true;

    StepMacros none;
    const QList<QStringList> preCompile = step.commandParts("compile_pre_build_command", QString(), none);
    if (!preCompile.isEmpty()) {
        const QString directory = step.workingDirectory("compile_pre_build_command_wd", false);
        const QString outputName = step.expanded("compile_pre_build_command_output_file_name");
        // A relative output name belongs to the command's own working directory, not the
        // project's: "gen/a.c" with "/w" becomes "/w/gen/a.c".
        const QString output = outputName.isEmpty() ? QString() : resolvedAgainst(directory, outputName);
        step.begin(QStringLiteral("Pre-compile command "));
        step.runParts(preCompile, directory, output);
        step.end();
        // The built-in compile below then reads the generated file in place of the element's own;
        // without an output name the source stays as it was.
        if (!output.isEmpty())
            source = output;
    }

    const char *externalProperty = externalCommandOf(action);
    // C++ and assembler sources need only a non-empty external command. For C the project type
    // must also start with "Externally Built"; otherwise the C command is ignored and the built-in
    // compile runs.
    const bool external =
        !step.value(externalProperty).isEmpty() &&
        (action != StandardProjectSystem::CompileC ||
         system->getProjectType(element, configuration).startsWith(QLatin1String("Externally Built")));
    if (external) {
        StepMacros macros = StepMacros::target(object, relativeObject);
        // The dependency file is offered in two forms, absolute here and relative to go with
        // RelDependencyPath, since the external command may write it itself.
        macros.set(QStringLiteral("DependencyPath"), system->dependencyFileName(element, configuration, object, true, true));
        macros.set(QStringLiteral("RelDependencyPath"),
                   system->dependencyFileName(element, configuration, object, false, true));
        addList(macros, "Defines", system->getDefineOptions(element, configuration, action, true, false));
        addList(macros, "Undefines", system->getUndefineOptions(element, configuration, action, true, false));
        addList(macros, "Includes", system->getPathList(element, configuration, action, true, false));
        addList(macros, "IncludeFiles", system->includeFileOptions(element, configuration, action, true, false));
        addList(macros, "MacroFiles", system->macroFileOptions(element, configuration, action, true, false));
        if (action == StandardProjectSystem::Assemble) {
            addList(macros, "AsmOptions", step.valueList("asm_additional_options"));
        } else {
            // C and C++ share COptions; each then gets one list of its own, so CppOnlyOptions is
            // not set for a C file, nor COnlyOptions for a C++ one.
            addList(macros, "COptions", step.valueList("c_additional_options"));
            if (action == StandardProjectSystem::CompileCpp)
                addList(macros, "CppOnlyOptions", step.valueList("cpp_only_additional_options"));
            else
                addList(macros, "COnlyOptions", step.valueList("c_only_additional_options"));
        }
        QList<QStringList> parts = step.commandParts(externalProperty, QString(), macros);
        if (!parts.isEmpty()) {
            // Without a command of its own the generic options would run as a program.
            if (system->currentOptionSet)
                system->appendOptions(system->currentOptionSet->compileOptionClasses(action), element,
                                      configuration, parts.front(), QString());
            // The group is opened only once there is a command to run, so an empty one leaves no
            // heading.
            step.begin((action == StandardProjectSystem::Assemble ? QStringLiteral("Assembling '")
                                                                 : QStringLiteral("Compiling '")) +
                       step.name() + QLatin1Char('\''));
            step.builder->runCommand(step.projectDirectory, parts.front(), object);
            step.end();
        }
    } else {
        system->buildStepCommands(element, configuration, action, relativeObject, object, {source}, step.builder,
                                  step.flags, step.quiet(), step.clean());
    }

    // Analysis follows only a compile that was due: an up-to-date object has returned long before.
    // Assembler sources are left out.
    if (action != StandardProjectSystem::Assemble && step.value("analyze_after_compile") == QLatin1String("Yes"))
        system->clangTidyStep(element, configuration, step.builder);

    // Runs last, after the analysis, and gets the object's macros but none of the option lists set
    // for an external compile.
    step.runUserStep(QStringLiteral("Post-compile command "), "compile_post_build_command", QString(),
                     StepMacros::target(object, relativeObject), "compile_post_build_command_wd", false, QString());
    return true;
}
