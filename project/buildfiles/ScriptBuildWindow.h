#pragma once
// What a blocking build for scripts needs of the IDE's main window: starting one of its build
// operations, and its building flag and outcome, which it records when a build ends.
class ScriptBuildWindow
{
public:
    // The outcomes the window records, as its build log reports them.
    enum BuildResult { UpToDate = 0, Complete = 1, Failed = 2, Terminated = 3 };

    virtual ~ScriptBuildWindow() = default;

    // Starts the operation and returns at once; the build runs on from the event loop.
    virtual bool internalBuild(int operation, bool showSummary, bool flag) = 0;
    // Whether the last internalBuild started a build (a refused check, no solution or a failed save start none).
    virtual bool internalBuildStarted() const = 0;
    virtual bool isBuilding() const = 0;
    // The outcome of the last finished build.
    virtual int buildResult() const = 0;
};
