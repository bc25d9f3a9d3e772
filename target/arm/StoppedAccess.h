#pragma once
// Holds an ARM target's core stopped for one run, call or memory access and releases it however
// that ends.
#include "ARMTargetInterface.h"

#include <exception>

class StoppedAccess
{
public:
    explicit StoppedAccess(ARMTargetInterface &target) : target(target) { target.beginStoppedAccess(); }
    ~StoppedAccess() noexcept(false)
    {
        if (std::uncaught_exceptions() == 0) {
            target.endStoppedAccess(0);
            return;
        }
        try {
            target.endStoppedAccess(0);
        } catch (...) {
            // The failure under way is the one reported.
        }
    }
    StoppedAccess(const StoppedAccess &) = delete;
    StoppedAccess &operator=(const StoppedAccess &) = delete;

private:
    ARMTargetInterface &target;
};
