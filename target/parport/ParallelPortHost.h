#pragma once
// The seam through which the parallel-port cable drivers reach a port: opening a ppdev device
// by path. The process uses Linux's ppdev unless a test installs a host of emulated ports.
#include "ParallelPort.h"

#include <memory>
#include <string>

class ParallelPortHost
{
public:
    virtual ~ParallelPortHost();

    // Null with errnoValue set when the device cannot be opened.
    virtual std::unique_ptr<ParallelPort> open(const std::string &path, int &errnoValue) = 0;

    static ParallelPortHost &current();
    // Installs a host in place of ppdev's (null restores it); the caller keeps ownership.
    static void install(ParallelPortHost *host);
};
