/*
 * Each of the three public functions clears the Recursive and Immediate bits before it looks up
 * the operation, so 0x35 gets the same name and icon as 5. Only the action name reads the two bits
 * again, to add their words at the end.
 */
#include "SourceControlOperations.h"

#include <gui/icons/IconCatalogue.h>
#include <settings/SourceControlImmediateSettingNames.h>

#include <cstdio>

namespace {

const char *operationWord(SourceControlOperation code)
{
    return sourceControlOperationWord(code & ~0x30);
}

} // namespace

QString operationName(SourceControlOperation code)
{
    return QString::fromLatin1(operationWord(code));
}

QIcon sourceControlOperationIcon(SourceControlOperation code)
{
    // Indexed by operation; 3, 4 and 8 have no image and give a null icon.
    static const char *const images[SourceControlOperationCount] = {
        "SourceControlCheckIn", "SourceControlGetLatestVersion",        "SourceControlUndoCheckOut",
        nullptr,                nullptr,                                "SourceControlAddToSourceControl",
        "SourceControlRemoveFromSourceControl", "SourceControlResolved", nullptr};
    const int operation = code & ~0x30;
    // Bits other than the two flags survive the mask, so 0x40 must fail this range check.
    const char *image = operation >= 0 && operation < SourceControlOperationCount ? images[operation] : nullptr;
    const QIcon *icon = image ? iconPixmap(QLatin1String(image)) : nullptr;
    return icon ? *icon : QIcon();
}

const char *sourceControlActionName(SourceControlOperation code)
{
    static char name[128];
    const char *word = operationWord(code);
    std::snprintf(name, sizeof name, "%s%s%s%s", word ? "SourceControl" : "", word ? word : "",
                  word && (code & 0x20) ? "Immediate" : "", word && (code & 0x10) ? "Recursive" : "");
    return name;
}
