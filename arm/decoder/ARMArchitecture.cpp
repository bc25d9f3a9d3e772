/*
 * Converts architecture values to names and back through one table indexed by the value, and
 * separates the M profiles from the rest.
 */
#include "ARMArchitecture.h"

#include <strings.h>

namespace {
// The order must follow the enum, since the index is the value: entry 7 is "v7EM" and v7EM is 7.
// The last name is spelled with a dot, unlike its enumerator.
const char *const names[] = {"unknownArchitecture", "v4T", "v5TE", "v6", "v6T2", "v6M",
                             "v7M", "v7EM", "v7R", "v7A", "v8A", "v8R", "v8M_Baseline",
                             "v8M_Mainline", "v8.1M_Mainline"};
const int nameCount = sizeof names / sizeof names[0];
} // namespace

std::string armArchitectureName(int architecture)
{
    // Also turns the -1 of a failed armArchitectureFromName into "error" instead of reading before
    // the table.
    if (architecture < 0 || architecture >= nameCount)
        return "error";
    return names[architecture];
}

int armArchitectureFromName(const std::string &name)
{
    // The whole name has to match: "V7em" gives 7, while "v7" and an empty string give -1.
    for (int i = 0; i < nameCount; ++i)
        if (strcasecmp(name.c_str(), names[i]) == 0)
            return i;
    return -1;
}

bool armArchitectureHasARMState(int architecture)
{
    switch (architecture) {
    case v6M: case v7M: case v7EM: case v8M_Baseline: case v8M_Mainline: case v8_1M_Mainline:
        return false;
    // unknownArchitecture and values outside the enum land here too and count as having ARM state.
    default:
        return true;
    }
}
