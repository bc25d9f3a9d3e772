#pragma once
// A target interface that runs nothing itself: always stopped, and resetting, running, stepping,
// stopping and cache invalidation do nothing. For targets whose program some other party runs,
// and for stand-ins.
#include "TargetInterface.h"

class InertTargetInterface : public TargetInterface
{
public:
    using TargetInterface::TargetInterface;

    bool isStopped() override { return true; }
    void resetTarget(bool, bool) override {}
    void go() override {}
    void runFrom(bool, uint64_t, bool) override {}
    void stepInstruction() override {}
    void stop() override {}
    void invalidateCaches(bool) override {}
};
