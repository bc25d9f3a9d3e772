/*
 * Pops the top entry for a closing word and checks that it is of the kind that word closes.
 */
#include "ControlEntries.h"

#include <forth/core/ForthException.h>

template <typename Kind> std::shared_ptr<Kind> popEntry(ControlStack &stack, const char *message)
{
    std::shared_ptr<CSEntry> entry = stack.pop();
    // The exact type counts, so a CSDest does not pass for a CSOrig though both are CSLabelEntry;
    // the static cast below relies on this.
    if (typeid(*entry) != typeid(Kind))
        throw ForthException(ForthException::ControlMismatch, QLatin1String(message));
    return std::static_pointer_cast<Kind>(entry);
}

template std::shared_ptr<CSOrig> popEntry(ControlStack &, const char *);
template std::shared_ptr<CSDest> popEntry(ControlStack &, const char *);
template std::shared_ptr<CSColonSys> popEntry(ControlStack &, const char *);
template std::shared_ptr<CSDoSys> popEntry(ControlStack &, const char *);
template std::shared_ptr<CSOfSys> popEntry(ControlStack &, const char *);
template std::shared_ptr<CSCaseSys> popEntry(ControlStack &, const char *);
