#pragma once
// The main window of the IDEs that connect to targets: it keeps the project and configuration of
// the running debug session, decides whether a solution may close, names the connected target and
// gives target scripts the window's objects. The target kinds' windows build on it.
#include "CorvelWindow.h"

#include <memory>

class DebuggerTargetInterface;
class LoadFileFactory;

class HalvaneWindow : public CorvelWindow
{
    Q_OBJECT

public:
    ~HalvaneWindow() override;

    // The project of the running debug session; null when none runs.
    using CorvelWindow::debugSessionProject;
    ProjectElement *debugSessionProject() const { return sessionProject; }
    ProjectElement *debugSessionProjectElement() override { return sessionProject ? sessionProject : debugTarget; }
    // The session's configuration; the build configuration when none runs, as the source lookups expect.
    QString debugSessionConfiguration() override;

    // The target the window is connected to, as the debugger sees it; null when none.
    virtual DebuggerTargetInterface *connectedTargetInterface() { return nullptr; }
    // Closes the solution unless a build or a debug session runs (the refusal is shown under the
    // action's name); true when it was closed. Every way of closing a solution comes here.
    using CorvelWindow::closeSolution;
    virtual bool closeSolution(const QString &actionText);
    bool canCloseSolution(const QString &actionText) final { return closeSolution(actionText); }
    // The window's script objects in the context of a target script.
    virtual void registerTargetScriptObjects(ESContext *context);
    // Opens the files that targets download and verify; null until a window layer installs one.
    LoadFileFactory *loadFileFactory() const { return loadFiles.get(); }

protected:
    HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles);

    void setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory);
    void setDebugSession(ProjectElement *project, const QString &configuration);
    void clearDebugSession() { setDebugSession(nullptr, QString()); }

private:
    ProjectElement *sessionProject = nullptr;
    QString sessionConfiguration;
    std::unique_ptr<LoadFileFactory> loadFiles;
};
