#pragma once
// The IDE's main window as scripts build with it: a build that has ended when the call returns,
// over the window's build operations, its building flag and the outcome it records when a build ends.
class ScriptBuildWindow
{
public:
    // The outcomes the window records, as its build log reports them.
    enum BuildResult { UpToDate = 0, Complete = 1, Failed = 2, Terminated = 3 };

    virtual ~ScriptBuildWindow() = default;

    // Runs one build operation to its end while the event loop keeps running, for the script host's
    // "Build" object; true when the build was up to date or completed, false when it failed, was
    // stopped, or never started.
    bool buildAndWait(int operation);

    // Starts the operation and returns at once; the build runs on from the event loop.
    virtual bool internalBuild(int operation, bool showSummary, bool flag) = 0;
    // Whether the last internalBuild started a build (a refused check, no solution or a failed save start none).
    virtual bool internalBuildStarted() const = 0;
    virtual bool isBuilding() const = 0;
    // The outcome of the last finished build.
    virtual int buildResult() const = 0;
};
