/*
 * Runs the steps around a project's own build: making its directories, its pre- and post-build
 * commands, and the export of a whole build. The three step methods each get a BuildStepContext
 * from stepFor, return false without opening a step when there is nothing to do, and otherwise
 * send the work to the given Builder. True therefore means that a step was run, not that its
 * commands succeeded.
 */
#include "BuildStepContext.h"
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "ExportProjectJobList.h"
#include "Idler.h"
#include "NullBuilder.h"
#include "ProjectSystemBuilder.h"
#include "StandardProjectSystem.h"

#include <QDir>

namespace {
BuildStepContext stepFor(StandardProjectSystem *system, ProjectElement *element, const QString &configuration,
                         Builder *builder)
{
    return BuildStepContext{system,  element, configuration,
                            builder, nullptr, 0,
                            system->baseDirectory(StandardProjectSystem::projectOf(element))};
}

// The user's command of a step, cut at " && " into commands run one after the other.
void runUserCommand(BuildStepContext &step, const char *command, const char *directory, const char *title)
{
    // command and directory are names of settings, not their values; title brings the opening
    // quote that is closed here, as in Pre-Building 'App'.
    step.runUserStep(QLatin1String(title) + step.name() + QLatin1Char('\''), command, QStringLiteral(" && "),
                     StepMacros(), directory, true, QString());
}
}

bool ProjectSystemBuilder::createBuildDirectories(ProjectElement *element, const QString &configuration,
                                                  Builder *builder)
{
    BuildStepContext step = stepFor(system, element, configuration, builder);
    const QString intermediate = step.expanded("build_intermediate_directory");
    const QString output = step.expanded("build_output_directory");
    if (intermediate.isEmpty() && output.isEmpty())
        return false;
    step.begin(QStringLiteral("Creating Build Directories For '") + step.name() + QLatin1Char('\''));
    if (!intermediate.isEmpty())
        builder->runCommand(step.projectDirectory, {QStringLiteral("dirmake"), QStringLiteral("-p"), intermediate},
                            QString());
    // The comparison is by text: two settings of "build" need one command, while "build" and
    // "./build" give two.
    if (!output.isEmpty() && output != intermediate)
        builder->runCommand(step.projectDirectory, {QStringLiteral("dirmake"), QStringLiteral("-p"), output}, QString());
    step.end();
    return true;
}

bool ProjectSystemBuilder::preBuild(ProjectElement *element, const QString &configuration, Builder *builder,
                                    unsigned flags)
{
    BuildStepContext step = stepFor(system, element, configuration, builder);
    // A command that expands to blanks counts as none.
    if (step.expanded("pre_build_command").trimmed().isEmpty())
        return false;
    // Without Rebuild or Always Run, the command runs only if the project has something to build.
    // A trial pass finds that out: its steps go to a NullBuilder and an Idler of its own, so that
    // the real builder gets nothing from it, and a false answer skips the command.
    if (!(flags & BuildFlag::Rebuild) && step.value("pre_build_command_control") != QLatin1String("Always Run")) {
        NullBuilder discard;
        Idler nothing;
        if (!system->generateBuildSteps(element, configuration, &discard, &nothing,
                                        BuildFlag::NoBuild | BuildFlag::Quiet))
            return false;
    }
    runUserCommand(step, "pre_build_command", "pre_build_command_wd", "Pre-Building '");
    return true;
}

bool ProjectSystemBuilder::postBuild(ProjectElement *element, const QString &configuration, Builder *builder,
                                     bool builtSomething)
{
    BuildStepContext step = stepFor(system, element, configuration, builder);
    if (step.expanded("post_build_command").trimmed().isEmpty())
        return false;
    // No trial pass here: the caller passes in whether the build did something.
    if (!builtSomething && step.value("post_build_command_control") != QLatin1String("Always Run"))
        return false;
    runUserCommand(step, "post_build_command", "post_build_command_wd", "Post-Building '");
    return true;
}

void ProjectSystemBuilder::exportBuild(ProjectElement *element, const QString &configuration, Builder *builder,
                                       Idler *exportIdler, bool noUnity, bool followDependencies, bool batch)
{
    ExportProjectJobList exportJobs(this, system, builder, exportIdler);
    // generateJobs takes an array of builders with its count, so the single builder is wrapped as
    // an array of one.
    Builder *slot[] = {builder};
    // The two masks differ only in 0x400, which noUnity adds.
    generateJobs(element, configuration, 1, slot, exportIdler, noUnity ? 0x68Au : 0x28Au, followDependencies, batch,
                 exportJobs);
    // Every job ran as it was planned; what is left is the end of the request.
    int result = BuildResult::UpToDate;
    endRun(result);
}
