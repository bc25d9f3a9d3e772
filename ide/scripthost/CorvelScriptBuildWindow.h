#pragma once
// The main window as the blocking build for scripts sees it: its build operations, its building
// flag and the outcome it records when a build ends.
#include <project/buildfiles/ScriptBuildWindow.h>

class CorvelWindow;

class CorvelScriptBuildWindow : public ScriptBuildWindow
{
public:
    explicit CorvelScriptBuildWindow(CorvelWindow *window);

    bool internalBuild(int operation, bool showSummary, bool flag) override;
    bool internalBuildStarted() const override;
    bool isBuilding() const override;
    int buildResult() const override;

private:
    CorvelWindow *window;
};
