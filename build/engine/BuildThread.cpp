/*
 * Turns a job into a list of messages and works through it from a polling call. advance holds the
 * job back until its dependencies are finished, has generate fill messages once, and then lets
 * replay walk the list from position. The overrides of Builder and Idler append to that list,
 * while replay calls the real builder and idler, so playing messages back adds no new ones.
 * position outlives a pass, so the next advance resumes where the last one stopped; once advance
 * has returned true, it must not be called again.
 */
#include "BuildThread.h"
#include "BuildTargetChecks.h"
#include "CommandOutputCheck.h"
#include "ProjectJob.h"
#include "ProjectSystemBuilder.h"
#include "StandardProjectSystem.h"

#include <QFile>

BuildThread::BuildThread(ProjectSystemBuilder *owner, StandardProjectSystem *projectSystem, ProjectJob *job,
                         Builder *builder, Idler *idler)
    : owner(owner), currentJob(job), builder(builder), idler(idler), parser(builder->diagnosticParser()),
      projectSystem(projectSystem)
{
    builder->beginJob(job->element, job->configuration, job->flags, job->serial, job->dependencySerials());
}

// The returned reference points into the vector and may die with the next record call, which can
// reallocate it. Callers fill in their fields before they record again.
BuildMessage &BuildThread::record(BuildMessage::Kind kind, const QString &text)
{
    messages.emplace_back();
    messages.back().kind = kind;
    messages.back().text = text;
    return messages.back();
}

BuildMessage &BuildThread::recordAbout(BuildMessage::Kind kind, ProjectElement *element, const QString &configuration,
                                       const QString &text)
{
    BuildMessage &m = record(kind, text);
    m.element = element;
    m.configuration = configuration;
    return m;
}

bool BuildThread::generate()
{
    ProjectJob &job = *currentJob;
    // Set before the work starts, so advance generates a job only once.
    generated = true;
    position = 0;
    if (owner->isDirectoryJob(&job))
        return !(job.flags & BuildFlag::Clean) && owner->createBuildDirectories(job.element, job.configuration, this);
    if (job.flags & BuildFlag::StartJob) {
        // This goes to the real idler directly, not into messages, so the project is announced
        // before any pre-build step is replayed.
        idler->beginProject(job.element, stepDescription(this, job.element, job.configuration, job.flags),
                            job.configuration, job.weight());
        return !(job.flags & BuildFlag::Clean) && owner->preBuild(job.element, job.configuration, this, job.flags);
    }
    // this is passed twice, as the builder and as the idler, so steps and progress calls share one
    // list in the order they were made. The result is kept in work for postBuild and for the end
    // of replay.
    work = projectSystem->generateBuildSteps(job.element, job.configuration, this, this, job.flags);
    if (!(job.flags & BuildFlag::Clean) && (job.flags & BuildFlag::FinishJob))
        owner->postBuild(job.element, job.configuration, this, work);
    return true;
}

// exitStatus is written only when replay ends the job early, so the caller has to set it to 0
// beforehand.
bool BuildThread::advance(int &exitStatus)
{
    progressed = false;
    // Checked ahead of generation, because steps worked out now could rest on files a dependency
    // has yet to write. A waiting job leaves progressed false.
    for (ProjectJob *dependency : currentJob->dependencies)
        if (!dependency->finished)
            return false;
    if (!generated) {
        progressed = true;
        const bool generatorJob = !owner->isDirectoryJob(currentJob) && !(currentJob->flags & BuildFlag::StartJob);
        if (!generate())
            return true;
        // Directory and start jobs replay from the next pass; the generator's steps at once.
        if (!generatorJob)
            return false;
    }
    return replay(exitStatus);
}

// Returns false to be called again. With the messages BeginStep, StartCommand, AwaitCommand,
// EndStep, the first pass plays 0 and 1 and stops with position 2; passes made while the command
// runs return from 2 without moving; the pass that finds it ended well plays 2 and 3 and finishes
// the job.
bool BuildThread::replay(int &exitStatus)
{
    while (position < messages.size()) {
        const BuildMessage &m = messages[position];
        switch (m.kind) {
        case BuildMessage::BeginStep:
            builder->beginStep(m.element, m.text, m.configuration, m.number);
            break;
        case BuildMessage::EndStep:
            builder->endStep(m.element, m.configuration);
            break;
        case BuildMessage::StartCommand:
            commandOutput = m.fileName;
            if (m.redirections.isEmpty())
                builder->runCommand(m.workingDirectory, m.arguments, m.fileName);
            else
                builder->runRedirectedCommand(m.workingDirectory, m.arguments, m.redirections, m.fileName);
            FileTimeScope::forgetAll();
            // Stepped over by hand because the return skips the increment below the switch;
            // without it the next pass would start the command again.
            ++position;
            progressed = true;
            return false;
        case BuildMessage::AwaitCommand: {
            int status = 0;
            if (!builder->commandFinished(m.element, m.configuration, status))
                return false;
            FileTimeScope::forgetAll();
            progressed = true;
            // A command that ended well may still have been cut short by a full disk, or have
            // linked a program with nothing to start.
            if (status == 0 && !commandOutput.isEmpty()) {
                QString reason = cutShortOutputReason(commandOutput);
                if (reason.isEmpty())
                    reason = emptyProgramReason(commandOutput);
                if (!reason.isEmpty()) {
                    builder->error(reason);
                    // Removed so that a later up-to-date check does not take a damaged output for
                    // a finished one. The status has to be changed too, since the command itself
                    // gave 0.
                    QFile::remove(commandOutput);
                    status = 1;
                }
            }
            // A command that ended well also ends the job here if the build has failed or a stop
            // was requested; exitStatus is then 0 although the remaining messages are dropped.
            if (status != 0 || owner->buildFailed() || owner->stopRequested()) {
                idler->endProject(m.element, m.configuration);
                position = messages.size();
                exitStatus = status;
                return true;
            }
            break;
        }
        case BuildMessage::BeginProject:
            idler->beginProject(m.element, m.text, m.configuration, m.number);
            break;
        case BuildMessage::StepDone:
            idler->stepDone(m.element, m.configuration);
            break;
        case BuildMessage::EndProject:
            idler->endProject(m.element, m.configuration);
            break;
        case BuildMessage::Error:
            builder->error(m.text);
            reportedError = true;
            break;
        case BuildMessage::Warning:
            builder->warning(m.text);
            break;
        case BuildMessage::Note:
            builder->note(m.text);
            break;
        case BuildMessage::Message:
            builder->message(m.text);
            break;
        case BuildMessage::Information:
            builder->information(m.text);
            break;
        case BuildMessage::WriteLines:
            FileTimeScope::forgetAll();
            // The steps after it would read what is not there: the job ends as a failed command does.
            if (!builder->writeLines(m.fileName, m.arguments)) {
                // A WriteLines message carries no element, so the job's own is used.
                idler->endProject(currentJob->element, currentJob->configuration);
                position = messages.size();
                exitStatus = 1;
                return true;
            }
            break;
        case BuildMessage::RemoveFile:
            builder->removeFile(m.fileName, false);
            FileTimeScope::forgetAll();
            break;
        case BuildMessage::RemoveFileIgnoringFailure:
            builder->removeFile(m.fileName, true);
            FileTimeScope::forgetAll();
            break;
        }
        ++position;
        progressed = true;
    }
    // A compile that ran wrote its dependency file: reading it now spares the next build reading them all.
    if (work && !reportedError && !(currentJob->flags & (BuildFlag::Clean | BuildFlag::NoBuild)))
        projectSystem->recordCompileDependencies(currentJob->element, currentJob->configuration);
    // A job without this flag ends without this call, so a project opened by a start job stays
    // open on the idler past that job's end.
    if (currentJob->flags & BuildFlag::FinishJob)
        idler->endProject(currentJob->element, currentJob->configuration);
    return true;
}

void BuildThread::beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags)
{
    recordAbout(BuildMessage::BeginStep, element, configuration, text).number = flags;
}

void BuildThread::endStep(ProjectElement *element, const QString &configuration)
{
    recordAbout(BuildMessage::EndStep, element, configuration);
}

void BuildThread::runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), outputFile);
}

void BuildThread::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                       const QStringList &redirections, const QString &outputFile)
{
    // One command becomes two messages, so replay can return between starting it and asking for
    // its end. start is filled in completely before await is recorded, because that call may move
    // the vector and leave start dangling.
    BuildMessage &start = record(BuildMessage::StartCommand);
    start.workingDirectory = workingDirectory;
    start.arguments = arguments;
    start.redirections = redirections;
    start.fileName = outputFile;
    BuildMessage &await = record(BuildMessage::AwaitCommand);
    await.element = currentJob->element;
    await.configuration = currentJob->configuration;
    await.fileName = outputFile;
}

void BuildThread::error(const QString &text)
{
    record(BuildMessage::Error, text);
}

void BuildThread::warning(const QString &text)
{
    record(BuildMessage::Warning, text);
}

void BuildThread::note(const QString &text)
{
    record(BuildMessage::Note, text);
}

void BuildThread::message(const QString &text)
{
    record(BuildMessage::Message, text);
}

void BuildThread::information(const QString &text)
{
    record(BuildMessage::Information, text);
}

// Answers true before anything is written, since the outcome is not known while recording. A
// failed write shows up in replay, which ends the job with status 1.
bool BuildThread::writeLines(const QString &fileName, const QStringList &lines)
{
    BuildMessage &m = record(BuildMessage::WriteLines);
    m.fileName = fileName;
    m.arguments = lines;
    return true;
}

void BuildThread::removeFile(const QString &fileName, bool ignoreFailure)
{
    record(ignoreFailure ? BuildMessage::RemoveFileIgnoringFailure : BuildMessage::RemoveFile).fileName = fileName;
}

void BuildThread::beginProject(ProjectElement *element, const QString &text, const QString &configuration,
                               int stepCount)
{
    recordAbout(BuildMessage::BeginProject, element, configuration, text).number = stepCount;
}

void BuildThread::stepDone(ProjectElement *element, const QString &configuration)
{
    recordAbout(BuildMessage::StepDone, element, configuration);
}

void BuildThread::endProject(ProjectElement *element, const QString &configuration)
{
    recordAbout(BuildMessage::EndProject, element, configuration);
}

// For a file main.c in project app, solution demo and configuration Debug, a plain build gives:
// Building 'main.c' from project 'app' from solution 'demo' in configuration 'Debug'. For a
// project the text starts: Building 'app' from solution.
QString stepDescription(BuildThread *, ProjectElement *element, const QString &configuration, unsigned flags)
{
    if (flags & BuildFlag::NoAnnouncement)
        return QString();
    QString verb;
    // Needs bits 2 and 3 set and bit 0 clear; bit 1 is ignored. So 0xC and 0xE match, while 0xD
    // does not because bit 0 survives the mask. Tested first, it wins over the verbs below.
    if ((flags & 0xD) == 0xC)
        verb = QStringLiteral("Checking");
    else if (flags & BuildFlag::Clean)
        verb = QStringLiteral("Cleaning");
    else if (flags & BuildFlag::Rebuild)
        verb = QStringLiteral("Rebuilding");
    else if (flags & BuildFlag::Analyse)
        verb = QStringLiteral("Analyzing");
    else
        verb = QStringLiteral("Building");
    QString text = verb + QLatin1Char(' ');
    if (StandardProjectSystem::isFile(element) || StandardProjectSystem::isFolder(element))
        text += QLatin1Char('\'') + StandardProjectSystem::elementName(element) + QStringLiteral("' from project ");
    ProjectElement *project = StandardProjectSystem::projectOf(element);
    ProjectElement *solution = project ? StandardProjectSystem::solutionOf(project) : nullptr;
    text += QLatin1Char('\'') + StandardProjectSystem::elementName(project) + QStringLiteral("' from solution '") +
            StandardProjectSystem::elementName(solution) + QStringLiteral("' in configuration '") + configuration +
            QLatin1Char('\'');
    return text;
}
