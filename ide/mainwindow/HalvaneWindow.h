#pragma once
// The main window of the IDEs that connect to targets: it keeps the project and configuration of
// the running debug session, decides whether a solution may close, names the connected target and
// gives target scripts the window's objects. The target kinds' windows build on it.
#include "CorvelWindow.h"

#include <memory>

class DebuggerTargetInterface;
class LoadFileFactory;
class TargetInterface;
class TargetInterfaceFactory;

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
    virtual DebuggerTargetInterface *connectedDebuggerTarget() { return nullptr; }
    // Closes the solution unless a build or a debug session runs (the refusal is shown under the
    // action's name); true when it was closed. Every way of closing a solution comes here.
    using CorvelWindow::closeSolution;
    virtual bool closeSolution(const QString &actionText);
    bool canCloseSolution(const QString &actionText) final { return closeSolution(actionText); }
    // The window's script objects in the context of a target script.
    virtual void registerTargetScriptObjects(ESContext *context);
    // Opens the files that targets download and verify; null until a window layer installs one.
    LoadFileFactory *loadFileFactory() const { return loadFiles.get(); }

    // The target the user connected from the targets window; the window never owns it.
    TargetInterface *connectedTargetInterface() const { return targetInterface; }
    // The kinds of target the user can add; none in a window without targets.
    virtual TargetInterfaceFactory *targetInterfaceFactory() { return nullptr; }
    // Ends the connection and forgets the target; a failure to disconnect ends it too. With `lost`
    // the target is not asked to disconnect (it never connected, or is gone).
    void disconnectTargetInterface(bool lost);
    void targetDisconnected();
    void updateTargetActions();

public slots:
    // Connects the target for the project and configuration, after disconnecting the connected
    // one; a null target only disconnects. Interactive: a debug session stops only when the user
    // agrees, and errors are shown instead of thrown.
    virtual void connectTargetInterface(TargetInterface *target, bool interactive, ProjectElement *project,
                                        const QString &configuration);

protected:
    HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles);

    void setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory);
    void setDebugSession(ProjectElement *project, const QString &configuration);
    void clearDebugSession() { setDebugSession(nullptr, QString()); }

private:
    ProjectElement *sessionProject = nullptr;
    QString sessionConfiguration;
    std::unique_ptr<LoadFileFactory> loadFiles;
    TargetInterface *targetInterface = nullptr;
};
