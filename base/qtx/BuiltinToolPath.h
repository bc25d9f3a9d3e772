#pragma once
// Resolves the bare names of the suite's own build-step utilities to the installed programs,
// which need not be on the search path and share names with system commands.
#include <QString>

namespace QTx {

// "<installation>/bin/<name>" for the suite's utilities, any other name unchanged.
QString builtinToolPath(const QString &name);

} // namespace QTx
