#pragma once
// Holds an ARM target's core stopped for one run, call or memory access and releases it however
// that ends.
#include "ARMTargetInterface.h"

#include <exception>

// Ends a stopped access that a failure cut short (none without a target): the failure under way
// is the one reported.
inline void abandonStoppedAccess(ARMTargetInterface *target) noexcept
{
    if (!target)
        return;
    try {
        target->endStoppedAccess(0);
    } catch (...) {
    }
}

class StoppedAccess
{
public:
    explicit StoppedAccess(ARMTargetInterface &target) : StoppedAccess(&target) {}
    // A layer without a target has no core to hold: nothing is done.
    explicit StoppedAccess(ARMTargetInterface *target) : target(target)
    {
        if (target)
            target->beginStoppedAccess();
    }
    // The end may throw (restarting the core can fail), so the holder is a plain object, never a
    // smart pointer, whose noexcept destructor would end the program instead.
    ~StoppedAccess() noexcept(false)
    {
        if (std::uncaught_exceptions() != 0)
            abandonStoppedAccess(target);
        else if (target)
            target->endStoppedAccess(0);
    }
    StoppedAccess(const StoppedAccess &) = delete;
    StoppedAccess &operator=(const StoppedAccess &) = delete;

private:
    ARMTargetInterface *target;
};
