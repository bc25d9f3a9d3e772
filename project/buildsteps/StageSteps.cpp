/*
 * Copies single files to their staged place by a user command and runs a project's post-stage
 * command. A file is staged again when its source is newer, its options changed or the build is
 * forced. The project step does no comparison of its own and depends on the force flag alone.
 */
#include "BuildStepContext.h"
#include "BuildSteps.h"
#include "Builder.h"
#include "StandardProjectSystem.h"

#include <QFileInfo>

bool stageFileStep(BuildStepContext &step)
{
    StandardProjectSystem *system = step.system;
    const QString relativeStaged = step.reachOutput(StandardProjectSystem::Stage);
    const QString source = step.projectPath(system->getFileName(step.element, step.configuration));
    QString staged = relativeStaged.isEmpty() ? QString() : step.projectPath(relativeStaged);
    // Filled in by the test and needed later, so that cleaning removes only a staged file that is
    // there.
    bool exists = false;
    if (step.checked(
            relativeStaged,
            [&] {
                qint64 time = 0;
                exists = !relativeStaged.isEmpty() && step.targetExists(relativeStaged, staged, time, true);
                // The source is the sole dependency, so changes to other files do not cause a new
                // copy.
                return exists && !step.force && step.dependenciesUpToDate(relativeStaged, time, {source}) &&
                       step.optionsUnchanged(staged, time, StandardProjectSystem::Stage);
            },
            "' is up to date."))
        return false;
    if (step.clean() && exists) {
        step.begin(QStringLiteral("Cleaning '") + step.name() + QLatin1Char('\''));
        step.system->removeFile(staged, step.builder);
        step.end();
    }
    if (step.noBuild())
        return true;
    step.recordOptions(staged, StandardProjectSystem::Stage);
    step.begin(QStringLiteral("Copying '") + step.name() + QLatin1Char('\''));
    const QString directory = step.workingDirectory("stage_command_wd", true);
    StepMacros macros;
    macros.set(QStringLiteral("StageOutputFilePath"), staged);
    const QList<QStringList> parts = step.commandParts("stage_command", QStringLiteral("&&"), macros);
    // Without a command nothing is copied and the result is false, unlike combineStep, which
    // returns true in that case. The step must still be ended before leaving.
    if (parts.isEmpty()) {
        if (!step.quiet())
            step.builder->message(QStringLiteral("nothing to do"));
        step.end();
        return false;
    }
    step.runParts(parts, directory, staged);
    setReadOnlyAfterStep(step, "stage_set_readonly", directory, staged);
    step.end();
    return true;
}

// The command runs only in a forced build. The result is the force flag itself, even where no
// command is configured.
bool stageProjectStep(BuildStepContext &step)
{
    StepMacros none;
    const QList<QStringList> post = step.commandParts("stage_post_build_command", QString(), none);
    if (!post.isEmpty() && step.force && !step.noBuild()) {
        step.begin(QStringLiteral("Post-stage command"));
        step.builder->runCommand(step.workingDirectory("stage_post_build_command_wd", false), post.front(), QString());
        step.end();
    }
    return step.force;
}
