/*
 * Keeps the process-wide choice of port host: current() answers the installed one, or else a ppdev
 * host built on first such use.
 */
#include "ParallelPortHost.h"

#include "PpdevParallelPortHost.h"

namespace {
ParallelPortHost *installedHost = nullptr;
}

ParallelPort::~ParallelPort() = default;
ParallelPortHost::~ParallelPortHost() = default;

ParallelPortHost &ParallelPortHost::current()
{
    if (installedHost)
        return *installedHost;
    static PpdevParallelPortHost ppdev;
    return ppdev;
}

void ParallelPortHost::install(ParallelPortHost *host)
{
    installedHost = host;
}
