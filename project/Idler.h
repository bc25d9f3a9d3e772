#pragma once
// Receives the progress of a build: the step total, each element's begin and end, each step done.
// Every operation does nothing here.
#include <QString>

class ProjectElement;

class Idler
{
public:
    virtual ~Idler();
    virtual void setStepTotal(int total);
    virtual void beginProject(ProjectElement *element, const QString &text, const QString &configuration,
                              int stepCount);
    virtual void stepDone(ProjectElement *element, const QString &configuration);
    virtual void endProject(ProjectElement *element, const QString &configuration);
};
