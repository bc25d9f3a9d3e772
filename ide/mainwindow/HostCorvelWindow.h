#pragma once
// The main window of the IDE run for host programs: one target (this machine) that is always
// connected, and the host's GCC-style diagnostics.
#include "CorvelWindow.h"

class HostCorvelWindow : public CorvelWindow
{
    Q_OBJECT

public:
    HostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles);

    bool isTargetConnected() override { return true; }
    // The host's target never holds the solution's files: they may be checked at any time.
    bool canCheckProjectChanged() override { return true; }
    // No host debugger is attached to this window yet.
    bool canDebug() override { return false; }
    bool targetCapabilityBit4() override { return false; }
    bool canVerify() override { return false; }
    DiagnosticParser *createDiagnosticParser() override;
    void deleteDiagnosticParser(DiagnosticParser *parser) override;
    bool confirmStopDebugging() override { return true; }
    bool isNativeProjectType(int type) override { return type == 15; }
    void deleteProjectSystem() override;
    // One program at a time; without a host debugger nothing starts.
    int debugTargetCount() override { return 1; }
    SymbolicDebuggerInterface *debugger() override { return nullptr; }
    void startDebugging(ProjectElement *, const QString &, int) override {}
    void executeProject(ProjectElement *, const QString &) override {}
    void verifyProject(ProjectElement *, const QString &) override {}

public slots:
    void debugStopClicked() override {}
    void debugRestartClicked() override {}
};
