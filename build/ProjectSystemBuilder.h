#pragma once
// One build request of a project system: the jobs it collected and owns while it runs.
#include "ProjectJobList.h"

#include <QString>
#include <memory>
#include <vector>

class ProjectElement;
class ProjectJob;
class StandardProjectSystem;

class ProjectSystemBuilder
{
public:
    explicit ProjectSystemBuilder(StandardProjectSystem *system);
    virtual ~ProjectSystemBuilder();

    // A job for each buildable file and unity-build folder below the element, in tree order.
    void addChildJobs(ProjectElement *element, const QString &configuration, unsigned flags, ProjectJobList &list);

    ProjectJobList jobs;

private:
    void addJob(ProjectElement *element, const QString &configuration, unsigned flags, ProjectJobList &list);

    StandardProjectSystem *projectSystem;
    std::vector<std::unique_ptr<ProjectJob>> ownedJobs;
};
