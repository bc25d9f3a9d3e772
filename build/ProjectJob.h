#pragma once
// One build job: an element to build in one configuration, with the jobs it waits for.
#include "ProjectJobList.h"

#include <QString>

class ProjectElement;

class ProjectJob
{
public:
    ProjectJob(ProjectElement *element, const QString &configuration, unsigned flags);

    ProjectElement *element;
    QString configuration;
    unsigned flags;
    bool done = false;
    ProjectJobList dependencies;
    // Unique over the whole program, so jobs of different requests can be told apart.
    int serial;
};
