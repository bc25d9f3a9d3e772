#include "DorrinRun.h"

#include "base/core/SystemMacros.h"
#include "tools/loader/LoaderEntryPoint.h"
#include "tools/loader/System.h"

int runDorrin(const QStringList &arguments)
{
    // Lives as long as the loader's System, which is torn down at exit.
    static SystemMacros macros;
    System *system = nullptr;
    const int status = runReportingFailures(arguments, [&] {
        system = &System::instance(&macros);
        system->setToolName(QStringLiteral("Loader"));
        return system->run(arguments);
    });
    // Here, not at exit: by then the property classes a target's disconnect reads are gone.
    if (system && !system->endSessions(status == 0))
        return 1;
    return status;
}
