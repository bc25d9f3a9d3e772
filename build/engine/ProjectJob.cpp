/*
 * Fills in a job's fixed fields and turns its dependency pointers into serial numbers, keeping
 * list order and any repeats.
 */
#include "ProjectJob.h"

ProjectJob::ProjectJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial)
    : element(element), configuration(configuration), flags(flags), serial(serial)
{
}

std::vector<int> ProjectJob::dependencySerials() const
{
    std::vector<int> serials;
    for (const ProjectJob *dependency : dependencies)
        serials.push_back(dependency->serial);
    return serials;
}
