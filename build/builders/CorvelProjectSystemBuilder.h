#pragma once
// The IDE's build request: a ProjectSystemBuilder that is its own idler, opens a log group for each
// project it announces, counts steps into it and tells the main window how far the build has got.
// Its thread builders ask it for the group of their element.
#include "CorvelBuildWindow.h"
#include "Idler.h"
#include "ProjectSystemBuilder.h"

#include <vector>

class BuildLog;

class CorvelProjectSystemBuilder : public ProjectSystemBuilder, public Idler, public CorvelBuildWindow
{
public:
    CorvelProjectSystemBuilder(StandardProjectSystem *projectSystem, BuildLog *log);
    ~CorvelProjectSystemBuilder() override;

    // The window that receives the progress and the finished elements; none by default.
    void setWindow(CorvelBuildWindow *mainWindow) { window = mainWindow; }
    Idler *idler() { return this; }

    // Lets the window handle its events, for at most 100 ms.
    void idle() override;

    void setStepTotal(int total) override;
    void beginProject(ProjectElement *element, const QString &text, const QString &configuration,
                      int stepCount) override;
    void stepDone(ProjectElement *element, const QString &configuration) override;
    void endProject(ProjectElement *element, const QString &configuration) override;

    // The open group of the element in the configuration, else of its nearest ancestor that has one.
    BuildLogItem *groupItemFor(ProjectElement *element, const QString &configuration) override;
    QString buildConfiguration() const override;
    void updateElement(ProjectElement *element) override;

    int stepTotal() const { return total; }
    int stepsDone() const { return done; }

private:
    struct OpenGroup {
        ProjectElement *element;
        QString configuration;
        BuildLogItem *group;
    };

    BuildLog *log;
    CorvelBuildWindow *window = nullptr;
    std::vector<OpenGroup> openGroups;
    int total = 0;
    int done = 0;
};
