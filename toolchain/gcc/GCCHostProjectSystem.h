#pragma once
// The project system of the IDE's host mode: native programs built with the host's GCC or Clang and
// debugged with GDB, locally or on a remote machine, with the GDB and remote-debugging options.
#include "GCCProjectSystem.h"

#include <memory>

class GCCHostProjectSystem : public GCCProjectSystem
{
public:
    // The generic options file and the installation directory are the installation's own.
    GCCHostProjectSystem(SystemMacros *systemMacros, const QString &templatesFile, const QString &executableExtension,
                         const QStringList &loadFileTypes, const char *toolchainDirectory, bool requiresStartGroup,
                         bool removeUnusedSymbols, bool generateBreakpadSymbols, bool useIndirectFiles, bool mapFile,
                         bool listCacheEnabled, ProjectSystemHelpers *helpers);
    ~GCCHostProjectSystem() override;

    // The host window's project system for a solution of that target code, with the window's
    // templates; none for a target of another window (codes other than 0 and 15).
    static std::unique_ptr<GCCHostProjectSystem> createForTarget(unsigned target, SystemMacros *systemMacros,
                                                                 const QString &templatesFile,
                                                                 ProjectSystemHelpers *helpers);

    // The ssh command that starts the GDB server on the remote machine, one argument per word, for the
    // local program and its arguments. Each stored list item is expanded on its own, so a value never
    // becomes further words; an option that makes ssh run a local program (ProxyCommand, LocalCommand,
    // KnownHostsCommand, a configuration file) and a target that reads as an option throw HException.
    QStringList remoteServerCommand(ProjectElement *element, const QString &configuration,
                                    const QString &localProgram, const QStringList &programArguments);

    bool isHostProjectSystem() override;
    void addDebugProperties(ProjectElement *element, const QString &configuration, ClassSet &classes) override;

    PropertyClass *gdbExecutable = nullptr;
    PropertyClass *gdbAdditionalOptions = nullptr;
    PropertyClass *debugRunInTerminal = nullptr;
    PropertyClass *loadGdbinit = nullptr;
    PropertyClass *gdbConsoleOutput = nullptr;
    PropertyClass *gdbDebugOutput = nullptr;
    PropertyClass *gdbPrettyPrinting = nullptr;
    PropertyClass *remoteProtocol = nullptr;
    PropertyClass *remoteTarget = nullptr;
    PropertyClass *remoteSshAdditionalOptions = nullptr;
    PropertyClass *remoteSshExecutable = nullptr;
    PropertyClass *remoteGdbserverExecutable = nullptr;
    PropertyClass *remoteExecutable = nullptr;
    PropertyClass *remoteSysroot = nullptr;
    PropertyClass *localSysroot = nullptr;
};
