/*
 * Runs one build request at a time per project system, as a loop over slots rather than with
 * blocking calls. generateJobs resets the state, plans the jobs and marks the system busy; each
 * runPass then advances the job in every occupied slot or gives a free slot the next job. When the
 * jobs run out, or a stop or failure ends the request, endRun terminates what still runs, settles
 * the result and releases the system. build drives this cycle and sleeps between passes that
 * changed nothing.
 */
#include "ProjectSystemBuilder.h"
#include "BuildThread.h"
#include "HException.h"
#include "ProjectElement.h"
#include "ProjectJob.h"
#include "StandardProjectSystem.h"
#include "SystemServices.h"

namespace {
// Project systems with a request between its planning and its end: a second request on one of them,
// from an idle hook or a window event, would change the model's build state under the first.
std::set<const StandardProjectSystem *> &busySystems()
{
    static std::set<const StandardProjectSystem *> systems;
    return systems;
}

// With commands running but no descriptor to sleep on, the longest nap between passes.
constexpr int kNapMilliseconds = 1;
// The longest sleep on descriptors: a child may end while a grandchild keeps its pipes open.
constexpr int kWaitMilliseconds = 20;
}

ProjectSystemBuilder::ProjectSystemBuilder(StandardProjectSystem *projectSystem) : system(projectSystem) {}

// A builder destroyed in mid-request never reached endRun, so the marks it left on the system are
// taken back here; otherwise the system would refuse every later build.
ProjectSystemBuilder::~ProjectSystemBuilder()
{
    if (running) {
        fileTimes.reset();
        system->setInBuild(false);
        busySystems().erase(system);
    }
}

void ProjectSystemBuilder::idle() {}

// The jobs live in ownedJobs until the request ends, and the lists and sets elsewhere hold bare
// pointers to them. The serial is raised before use, so the first job gets 1.
ProjectJob *ProjectSystemBuilder::newJob(ProjectElement *element, const QString &configuration, unsigned flags)
{
    ownedJobs.push_back(std::make_unique<ProjectJob>(element, configuration, flags, ++serialCounter));
    return ownedJobs.back().get();
}

void ProjectSystemBuilder::generateJobs(ProjectElement *element, const QString &configuration, int count,
                                        Builder **slotBuilders, Idler *requestIdler, unsigned flags,
                                        bool followDependencies, bool batch, ProjectJobList &jobList)
{
    // Thrown before any member changes, so a refused request leaves the one in progress as it was.
    if (busySystems().count(system))
        throw HException("a build is already running; it must end before another one starts");
    stop = false;
    failed = false;
    failureAbsorbed = false;
    // At least one slot is used. slotBuilders must hold a builder for each slot, as they are
    // indexed by slot number.
    threadCount = count < 1 ? 1 : count;
    builders = slotBuilders;
    idler = requestIdler;
    totalWeight = 0;
    planned = 0;
    plannedProjects.clear();
    directoryJobs.clear();
    waitingJobs.clear();
    nextJob = 0;
    ownedJobs.clear();
    serialCounter = 0;
    running = true;
    fileTimes = std::make_unique<FileTimeScope>();
    busySystems().insert(system);
    system->setInBuild(true);

    if (StandardProjectSystem::isSolution(element)) {
        addSolutionJobs(element, configuration, flags, batch, flags & BuildFlag::WholeElements, jobList);
    } else if (StandardProjectSystem::isProject(element) || StandardProjectSystem::isFolder(element)) {
        bool whole = flags & (BuildFlag::NoChildren | BuildFlag::WholeElements);
        if (!whole)
            whole = system->isUnityBuildFolder(element, configuration, flags & BuildFlag::NoUnityBuild);
        // A Staging project is built whole when its post-build command is not empty after macro
        // expansion; the unexpanded text alone does not decide it.
        if (!whole && StandardProjectSystem::isProject(element))
            whole = system->getProjectType(element, configuration) == QLatin1String("Staging") &&
                    !system->expandMacros(element,
                                          system->namedPropertyValue(element, "stage_post_build_command", configuration),
                                          configuration)
                         .isEmpty();
        ProjectJobList scratch;
        addProjectJobs(element, configuration, flags, batch, configuration, whole, followDependencies, jobList, scratch,
                       nullptr);
    } else {
        // Any other element, such as a single file, gets a start and a finish job with no
        // dependency between them. The single slot is what keeps them in order.
        const int weight = system->buildStepCount(element, configuration, flags);
        totalWeight = weight;
        jobList.insert(newJob(element, configuration, flags | BuildFlag::StartJob | unsigned(weight) << 16));
        jobList.insert(newJob(element, configuration, flags | BuildFlag::FinishJob));
        threadCount = 1;
    }
    FileTimeScope::lookAhead(checkedFiles);
    checkedFiles.clear();
    threads.clear();
    threads.resize(size_t(threadCount));
    if (idler)
        idler->setStepTotal(totalWeight);
    built = false;
    // endRun empties this list through the pointer, so the caller's list must outlive the request.
    runJobs = &jobList;
    // If planning was stopped, nothing is queued and the first pass ends the request as
    // Terminated.
    if (!stop)
        waitingJobs.assign(jobList.begin(), jobList.end());
}

// Plan order puts dependencies first, so whatever a waiting job needs has already been taken by
// some slot. That is why jobs holding their slots while they wait cannot block each other for
// good.
ProjectJob *ProjectSystemBuilder::takeNextJob()
{
    return nextJob < waitingJobs.size() ? waitingJobs[nextJob++] : nullptr;
}

bool ProjectSystemBuilder::runPass(int &result)
{
    progressed = false;
    // After the end, further calls repeat the stored result without touching slots or builders.
    if (!running) {
        result = lastResult;
        return false;
    }
    bool busy = false;
    for (int i = 0; i < threadCount; ++i) {
        std::unique_ptr<BuildThread> &thread = threads[size_t(i)];
        if (thread) {
            int status = 0;
            // Still running or waiting. moved() tells whether this pass achieved anything, which
            // decides if build may sleep.
            if (!thread->advance(status)) {
                progressed = progressed || thread->moved();
                busy = true;
                continue;
            }
            progressed = true;
            ProjectJob *job = thread->job();
            if (thread->didWork())
                built = true;
            // A reported error counts as a failure even when the job's own status is 0.
            if (thread->errorReported()) {
                failed = true;
                status = 1;
            }
            if (status != 0) {
                // The status is shown in hexadecimal, so 143 reads 0x8f.
                QString text = QStringLiteral("Build failed, exit status 0x") + QString::number(unsigned(status), 16);
                if (job->flags & BuildFlag::KeepGoing) {
                    text += QStringLiteral(" '") + StandardProjectSystem::elementName(job->element) +
                            QStringLiteral("' in configuration '") + job->configuration +
                            QStringLiteral("' continuing because 'keep going on error' has been enabled");
                    builders[i]->jobFailed(text, thread->errorReported());
                    // With keep going, failed must be false again or no slot would take another
                    // job; failureAbsorbed carries the failure to the final result.
                    failed = false;
                    failureAbsorbed = true;
                } else {
                    builders[i]->jobFailed(text, thread->errorReported());
                    failed = true;
                }
            }
            job->finished = true;
            // The slot stays empty until the next pass, which progressed brings on without a
            // sleep.
            thread.reset();
        } else if (!stop && !failed) {
            if (ProjectJob *job = takeNextJob()) {
                thread = std::make_unique<BuildThread>(this, system, job, builders[i], idler);
                progressed = true;
                busy = true;
            }
        }
    }
    // A stop or failure ends the request at once, even while other slots are busy; endRun
    // terminates those.
    if (!stop && !failed && (busy || nextJob < waitingJobs.size()))
        return true;
    endRun(result);
    return false;
}

void ProjectSystemBuilder::endRun(int &result)
{
    if (stop || failed) {
        for (int i = 0; i < threadCount; ++i) {
            if (!threads[size_t(i)])
                continue;
            ProjectJob *job = threads[size_t(i)]->job();
            builders[i]->terminate();
            if (idler)
                idler->endProject(job->element, job->configuration);
        }
    }
    // The slots and lists are emptied before ownedJobs, because they point to the jobs it
    // destroys.
    threads.clear();
    waitingJobs.clear();
    if (runJobs)
        runJobs->clear();
    runJobs = nullptr;
    ownedJobs.clear();
    // A stop outranks a failure, and a failure outranks finished work: nine jobs built and one
    // absorbed failure still give Failed.
    result = stop ? BuildResult::Terminated
                  : (failed || failureAbsorbed) ? BuildResult::Failed
                                                : built ? BuildResult::Complete : BuildResult::UpToDate;
    fileTimes.reset();
    // A record that is not written leaves the next build reading every dependency file again, or,
    // cut short, an old record: the build that could not write it has failed.
    for (const QString &record : system->saveDependencyRecords()) {
        if (builders && builders[0])
            builders[0]->error(QStringLiteral("cannot write the dependency record ") + record);
        if (result != BuildResult::Terminated)
            result = BuildResult::Failed;
    }
    lastResult = result;
    system->setInBuild(false);
    busySystems().erase(system);
    running = false;
}

void ProjectSystemBuilder::waitForCommands()
{
    std::vector<int> descriptors;
    bool busy = false;
    for (int i = 0; i < threadCount; ++i) {
        if (threads[size_t(i)]) {
            busy = true;
            builders[i]->waitDescriptors(descriptors);
        }
    }
    // With every slot empty there is nothing to wait for, and the next pass can hand out jobs
    // immediately.
    if (!busy)
        return;
    QTx::waitForInput(descriptors, descriptors.empty() ? kNapMilliseconds : kWaitMilliseconds);
}

int ProjectSystemBuilder::build(ProjectElement *element, const QString &configuration, int count,
                                Builder **slotBuilders, Idler *requestIdler, unsigned flags, bool followDependencies,
                                bool batch)
{
    generateJobs(element, configuration, count, slotBuilders, requestIdler, flags, followDependencies, batch, jobs);
    int result = BuildResult::UpToDate;
    for (;;) {
        if (!runPass(result))
            return result;
        if (stop) {
            runPass(result);
            return result;
        }
        // Sleeping after a pass that did change something would delay jobs that have just become
        // ready.
        if (!progressed)
            waitForCommands();
        idle();
    }
}
