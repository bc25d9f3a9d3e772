/*
 * Collects by moving the caller's own iterator, on failure too: {"app", "PUBLIC"} leaves it on
 * "PUBLIC".
 */
#include "CMakeArgumentLists.h"

bool collectPrivateArguments(const QStringList &tokens, QStringList::const_iterator &position,
                             QStringList &arguments)
{
    // The tests run in this order so that the end is neither stepped past nor read.
    if (position == tokens.cend() || ++position == tokens.cend() || *position != QLatin1String("PRIVATE"))
        return false;
    if (++position == tokens.cend())
        return false;
    for (;;) {
        if (*position == QLatin1String(")")) {
            ++position;
            return true;
        }
        arguments.append(*position);
        if (++position == tokens.cend())
            return true;
    }
}
