#pragma once
// One native function of the "TargetInterface" script object as a target registers it.
#include "TargetInterface.h"

#include <QByteArray>

struct TargetScriptFunction
{
    int id;
    const char *name;
    int argumentCount;
    const char *help;
};

// Registers a table of functions, each qualified by the prefix ("TargetInterface.prototype.").
template <size_t N>
void registerScriptFunctionTable(TargetInterface &target, ESContext *context, ESObjectRecord *object,
                                 const char *prefix, const TargetScriptFunction (&table)[N])
{
    for (const TargetScriptFunction &function : table) {
        const QByteArray qualified = QByteArray(prefix) + function.name;
        target.registerScriptFunction(context, object, function.name, qualified.constData(), function.argumentCount,
                                      0, function.id, function.help);
    }
}
