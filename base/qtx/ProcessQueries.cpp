#include "ProcessQueries.h"

#include <unistd.h>

namespace QTx {

int processorCount()
{
    return int(sysconf(_SC_NPROCESSORS_ONLN));
}

bool isParentProcess(int pid)
{
    return pid == getppid();
}

} // namespace QTx
