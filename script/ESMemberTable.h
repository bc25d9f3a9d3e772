#pragma once
// Host classes describe their members in a table of rows (name, qualified name, length, help);
// installing one makes each row a built-in function whose member id is its index in the table.
#include "ESContext.h"
#include "ESMemberDescriptor.h"

#include <cstddef>

// The row most classes use; a class may add columns of its own in a row type of its own.
struct ESMemberRow
{
    const char *name;
    const char *qualifiedName;
    int length;
    const char *help;
};

template <typename Row, std::size_t N>
void esInstallMemberTable(ESContext *context, ESObjectRecord *object, ESClass *owner, const Row (&rows)[N])
{
    for (std::size_t id = 0; id < N; ++id) {
        ESMemberDescriptor descriptor;
        esDefineBuiltinMember(&descriptor, rows[id].name, rows[id].qualifiedName, rows[id].length, 0, int(id),
                              rows[id].help);
        context->newBuiltinFunction(object, &descriptor, context->functionPrototype, owner);
    }
}
