#pragma once
// What the IDE builder asks of the main window during a build: the project groups the request
// opened in the log, the active build configuration and the explorer rows to refresh. The main
// window implements it; without one the builder writes to the log's top level.
#include <QString>

class BuildLogItem;
class ProjectElement;

class CorvelBuildWindow
{
public:
    virtual ~CorvelBuildWindow();
    // The log group of the project's build in the configuration; null when none was opened.
    virtual BuildLogItem *groupItemFor(ProjectElement *element, const QString &configuration) = 0;
    virtual QString buildConfiguration() const = 0;
    // A step of the element ended in the active configuration: its explorer row may change.
    virtual void updateElement(ProjectElement *element) = 0;
    // Steps done so far of the request's total, for the window's progress bar.
    virtual void setBuildProgress(int done, int total);
};
