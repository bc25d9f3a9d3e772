#pragma once
// The main window of the IDE for ARM targets: solutions of the ARM project system, GCC-style
// diagnostics, and projects recorded with the ARM importance 8.
#include <mainwindow/CorvelWindow.h>

class ARMHalvaneWindow : public CorvelWindow
{
    Q_OBJECT

public:
    // With cortexM only Cortex-M cores are offered.
    ARMHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles, bool cortexM);

    DiagnosticParser *createDiagnosticParser() override;
    void deleteDiagnosticParser(DiagnosticParser *parser) override;
    // While debugging: "Stop debugging?"; Yes stops the debugger and goes on, No keeps it and refuses.
    bool confirmStopDebugging() override;
    bool isNativeProjectType(int type) override { return type == 8; }
    // Targets 0 and 8.
    bool createProjectSystem(int target) override;
    void deleteProjectSystem() override;
    // The last project is reopened at start only when it was an ARM one.
    bool acceptsProjectImportance(int importance) const { return importance == 8; }
    // The ELF program with its sections, for the memory summary; null when it cannot be read.
    ObjectFileInterface *createObjectFileInterface(const Path &executable, bool loadSections) override;

public slots:
    void debugStopClicked() override {}
    void debugRestartClicked() override {}

private:
    bool cortexMOnly;
};
