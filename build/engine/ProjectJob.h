#pragma once
// One build job: an element to build in one configuration, with the jobs that must finish first.
#include "ProjectJobList.h"

#include <QString>
#include <vector>

class ProjectElement;

class ProjectJob
{
public:
    ProjectJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial);

    // The progress weight the plan keeps in the upper half of the flags.
    int weight() const { return int(flags >> 16); }
    // The serials of the jobs it waits for, in list order: what a builder's job mark names.
    std::vector<int> dependencySerials() const;

    ProjectElement *element;
    QString configuration;
    unsigned flags;
    bool finished = false;
    // A building thread has taken the job.
    ProjectJobList dependencies;
    // Creation number within its request, from 1.
    int serial;
};
