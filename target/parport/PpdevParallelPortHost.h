#pragma once
// The parallel-port host of real hardware: Linux's ppdev devices and their ioctls.
#include "ParallelPortHost.h"

class PpdevParallelPortHost : public ParallelPortHost
{
public:
    std::unique_ptr<ParallelPort> open(const std::string &path, int &errnoValue) override;
};
