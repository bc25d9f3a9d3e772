/*
 * Builds setting names from a fixed word table indexed by operation.
 */
#include "SourceControlImmediateSettingNames.h"

namespace {
const char *const operationWords[SourceControlOperationCount] = {"Commit", "Update", "Revert",   "Lock", "Unlock",
                                                                  "Add",    "Remove", "Resolved", "Get"};
}

const char *sourceControlOperationWord(int index)
{
    // The bounds test covers negative indexes too, so the table is read only at 0 to 8.
    return index >= 0 && index < SourceControlOperationCount ? operationWords[index] : nullptr;
}

QString sourceControlImmediateSettingName(int index)
{
    const char *word = sourceControlOperationWord(index);
    // Index 8 gives the name ending in "Immediate Get".
    return word ? QStringLiteral("Environment/Source Code Control/Immediate %1").arg(QLatin1String(word)) : QString();
}
