#pragma once
// The host window whose solutions build with the host's GCC and debug under GDB.
#include "HostCorvelWindow.h"

#include <memory>

class GCCHostCorvelWindowDebugger;

class GCCHostCorvelWindow : public HostCorvelWindow
{
    Q_OBJECT

public:
    GCCHostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles);
    ~GCCHostCorvelWindow() override;

    // The host GCC's own diagnostics: its context lines ("In function") are no diagnostics.
    DiagnosticParser *createDiagnosticParser() override;
    // Solutions of target 0 and 15 only.
    StandardProjectSystem *newProjectSystem(int target) override;
    bool createProjectSystem(int target) override;
    // Inside the terminal of "Debug Terminal/Debug Terminal Command Line" when the project asks for
    // one and the setting names one; otherwise as the plain host window runs it.
    void executeProject(ProjectElement *project, const QString &configuration) override;
    GCCHostCorvelWindowDebugger *gdbDebugger() const { return windowDebugger.get(); }
    // The host toolchain's nm and size answer for object files; objdump shows their disassembly.
    ObjectFileInterface *createObjectFileInterface(const Path &path, bool withoutDwarf) override;
    void deleteObjectFileInterface(ObjectFileInterface *file) override;
    FileDisassemblyCodeEdit *createDisassemblyEdit(const Path &path, XMLElement *) override;
    // The active project's "build_toolchain_directory" and "/", or empty for the search path.
    QString gccToolPrefix();

protected:
    void beginDebugSession(ProjectElement *project, const QString &configuration, bool attach) override;

private:
    std::unique_ptr<GCCHostCorvelWindowDebugger> windowDebugger;
};
