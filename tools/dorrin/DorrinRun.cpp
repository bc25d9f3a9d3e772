#include "DorrinRun.h"

#include "base/core/SystemMacros.h"
#include "tools/loader/LoaderEntryPoint.h"
#include "tools/loader/System.h"

int runDorrin(const QStringList &arguments)
{
    // Lives as long as the loader's System, which is torn down at exit.
    static SystemMacros macros;
    return runReportingFailures(arguments, [&] {
        System &system = System::instance(&macros);
        system.setToolName(QStringLiteral("Loader"));
        return system.run(arguments);
    });
}
