#include "BuiltinToolPath.h"

#include "base/core/InstallDirectories.h"

namespace QTx {

QString builtinToolPath(const QString &name)
{
    static const char *const tools[] = {"filecopy", "xmlcopy", "hdrmake", "modeset",
                                        "fileremove", "filemove", "dirmake", "echo"};
    for (const char *tool : tools)
        if (name == QLatin1String(tool))
            return installDirectory() + QStringLiteral("/bin/") + name;
    return name;
}

} // namespace QTx
