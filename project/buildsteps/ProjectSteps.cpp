/*
 * Builds the projects that are driven by user commands: one kind combines its files into an
 * output, the other hands cleaning and building to external commands. Both return whether the step
 * had work to do. Combining tests the output's times and recorded options first, while an external
 * project has no such test here and runs its build command each time a build is wanted. The
 * read-only helper is shared with the staging steps.
 */
#include "BuildStepContext.h"
#include "BuildSteps.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "StandardProjectSystem.h"

// "Don't" leaves the file's mode alone, "Yes" takes write permission away, and any other value, an
// empty one included, grants it. Without a file there is nothing to change.
void setReadOnlyAfterStep(BuildStepContext &step, const char *property, const QString &directory,
                          const QString &file)
{
    const QString mode = step.value(property);
    if (file.isEmpty() || mode == QLatin1String("Don't"))
        return;
    step.builder->runCommand(directory,
                             {QStringLiteral("modeset"),
                              mode == QLatin1String("Yes") ? QStringLiteral("-w") : QStringLiteral("+w"), file},
                             file);
}

bool combineStep(BuildStepContext &step)
{
    StandardProjectSystem *system = step.system;
    const QString relativeOutput = step.reachOutput(StandardProjectSystem::Combine);
    QStringList inputs;
    system->includedFileNames(StandardProjectSystem::firstChildElement(step.element), step.configuration, inputs);
    QString output = step.projectPath(relativeOutput);
    // Set inside the test below and used afterwards to decide whether there is a file to clean.
    bool exists = false;
    if (step.checked(relativeOutput, [&] {
            qint64 time = 0;
            // A step without an output name cannot be up to date, so its command runs on each
            // build.
            exists = !relativeOutput.isEmpty() && step.targetExists(relativeOutput, output, time, false);
            if (!exists || step.force || !step.dependenciesUpToDate(relativeOutput, time, inputs) ||
                !step.optionsUnchanged(output, time, StandardProjectSystem::Combine))
                return false;
            const QStringList prerequisites = system->fileDependencies(step.element, step.configuration, relativeOutput);
            return prerequisites.isEmpty() || step.dependenciesUpToDate(relativeOutput, time, prerequisites);
        }))
        return false;
    if (step.clean() && exists) {
        step.begin(QStringLiteral("Cleaning '") + step.name() + QLatin1Char('\''));
        step.system->removeFile(output, step.builder);
        step.end();
    }
    if (step.noBuild())
        return true;
    // Recorded only once a build is certain, so a clean alone leaves no new record.
    step.recordOptions(output, StandardProjectSystem::Combine);
    StepMacros macros;
    macros.set(QStringLiteral("CombiningOutputFilePath"), output);
    macros.setList(QStringLiteral("CombiningRelInputPaths"), inputs);
    step.begin(QStringLiteral("Combining '") + step.name() + QLatin1Char('\''));
    const QString directory = step.workingDirectory("combine_command_wd", true);
    const QList<QStringList> parts = step.commandParts("combine_command", QStringLiteral("&&"), macros);
    if (parts.isEmpty()) {
        if (!step.quiet())
            step.builder->message(QStringLiteral("nothing to do"));
    } else {
        step.runParts(parts, directory, relativeOutput.isEmpty() ? QString() : output);
        setReadOnlyAfterStep(step, "combine_set_readonly", directory, relativeOutput.isEmpty() ? QString() : output);
    }
    step.end();
    return true;
}

bool externalProjectStep(BuildStepContext &step)
{
    StepMacros none;
    // A forced build cleans first and then goes on to build. A run that only cleans ends here with
    // true if a clean command exists; without one it falls through and returns false.
    if (step.force || step.clean()) {
        const QList<QStringList> clean = step.commandParts("external_clean_command", QString(), none);
        if (!clean.isEmpty()) {
            step.begin(QStringLiteral("Running Clean command ") + step.name());
            step.builder->runCommand(step.projectDirectory, clean.front(), QString());
            step.end();
            if (step.noBuild())
                return true;
        }
    }
    if (step.noBuild())
        return false;
    const QList<QStringList> build = step.commandParts("external_build_command", QString(), none);
    if (build.isEmpty())
        return false;
    step.begin(QStringLiteral("Running Build command ") + step.name());
    step.builder->runCommand(step.projectDirectory, build.front(),
                             step.system->outputPathFor(StandardProjectSystem::Input, step.element,
                                                        step.configuration, true));
    step.end();
    return true;
}
