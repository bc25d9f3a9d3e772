#pragma once
// Carries one build request from its entry to its result: plans the jobs of an element in
// dependency order, hands them to its building threads, runs passes over them until the request
// ends, and knows the directory, pre-build and post-build work of a project's jobs.
#include "BuildFlags.h"
#include "ProjectJobList.h"

#include "BuildTargetChecks.h"

#include <QMap>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

class BuildThread;
class Builder;
class Idler;
class ProjectElement;
class ProjectJob;
class StandardProjectSystem;

class ProjectSystemBuilder
{
public:
    explicit ProjectSystemBuilder(StandardProjectSystem *projectSystem);
    virtual ~ProjectSystemBuilder();
    ProjectSystemBuilder(const ProjectSystemBuilder &) = delete;
    ProjectSystemBuilder &operator=(const ProjectSystemBuilder &) = delete;

    // Prepares a request: the plan goes into `jobs` (this builder's own list for a build).
    void generateJobs(ProjectElement *element, const QString &configuration, int threadCount, Builder **builders,
                      Idler *idler, unsigned flags, bool followDependencies, bool batch, ProjectJobList &jobs);
    // One pass over the building threads; false once the request has ended, with its BuildResult.
    bool runPass(int &result);
    // generateJobs, then passes until the request ends, idling between them; the BuildResult.
    int build(ProjectElement *element, const QString &configuration, int threadCount, Builder **builders,
              Idler *idler, unsigned flags, bool followDependencies, bool batch);
    // Called before each planned project configuration and dependency, and between passes.
    virtual void idle();

    // The plan.
    void addSolutionJobs(ProjectElement *element, const QString &configuration, unsigned flags, bool batch,
                         bool wholeElement, ProjectJobList &jobList);
    void addProjectJobs(ProjectElement *element, const QString &configuration, unsigned flags, bool batch,
                        const QString &requestConfiguration, bool wholeElement, bool followDependencies,
                        ProjectJobList &jobList, ProjectJobList &dependentJobs, ProjectElement *previous);
    // A job for each buildable file and unity-build folder below the element, in tree order.
    void addChildJobs(ProjectElement *element, const QString &configuration, unsigned flags, ProjectJobList &list);
    bool orderFileJobs(ProjectElement *element, const QString &configuration, ProjectJobList &fileJobs,
                       ProjectJobList &out);
    bool visitJob(ProjectJob *job);
    bool isDirectoryJob(ProjectJob *job) const { return directoryJobs.count(job) != 0; }

    // The work of a project's directory, start and finish jobs; true when something was sent.
    bool createBuildDirectories(ProjectElement *element, const QString &configuration, Builder *builder);
    bool preBuild(ProjectElement *element, const QString &configuration, Builder *builder, unsigned flags);
    bool postBuild(ProjectElement *element, const QString &configuration, Builder *builder, bool built);
    // Plans and runs a whole request at once through the builder, in plan order, for script exports.
    void exportBuild(ProjectElement *element, const QString &configuration, Builder *builder, Idler *idler,
                     bool noUnity, bool followDependencies, bool batch);

    StandardProjectSystem *projectSystem() const { return system; }
    int plannedCount() const { return planned; }
    bool anythingBuilt() const { return built; }
    bool buildFailed() const { return failed; }
    void setBuildFailed(bool value) { failed = value; }
    bool stopRequested() const { return stop; }
    void requestStop() { stop = true; }

    ProjectJobList jobs;

private:
    ProjectJob *newJob(ProjectElement *element, const QString &configuration, unsigned flags);
    // The next job in plan order, or null when all have been taken. A job whose dependencies have
    // not finished waits in its slot: no later job takes its place.
    ProjectJob *takeNextJob();
    void endRun(int &result);
    // Notes the files whose times the up-to-date check of a compile job will ask for.
    void addCheckedFiles(ProjectJob *job);
    // Sleeps until a running command has news, when the last pass changed nothing.
    void waitForCommands();

    StandardProjectSystem *system;
    // Plan state.
    std::set<ProjectJob *> doneJobs;
    std::set<ProjectJob *> inProgressJobs;
    std::vector<ProjectJob *> orderedJobs;
    std::map<ProjectElement *, QMap<QString, ProjectJob *>> plannedProjects;
    std::set<ProjectJob *> directoryJobs;
    std::vector<std::unique_ptr<ProjectJob>> ownedJobs;
    int serialCounter = 0;

    // Run state.
    ProjectJobList *runJobs = nullptr;
    std::vector<ProjectJob *> waitingJobs;
    size_t nextJob = 0;
    int threadCount = 0;
    Builder **builders = nullptr;
    Idler *idler = nullptr;
    int totalWeight = 0;
    int planned = 0;
    std::vector<std::unique_ptr<BuildThread>> threads;
    // The file times looked at during the run (see FileTimeScope).
    std::unique_ptr<FileTimeScope> fileTimes;
    QStringList checkedFiles;
    bool built = false;
    bool stop = false;
    bool failed = false;
    // A failure that keep going let the request go on past, or a dependency that could not be
    // planned; the request still ends as failed.
    bool failureAbsorbed = false;
    bool running = false;
    bool progressed = false;
    int lastResult = BuildResult::UpToDate;
};
