#include "SimHostMemoryWindow.h"

bool SimHostMemoryWindow::lookUp(uint32_t address)
{
    SimMemoryHostBytes found;
    if (!find(model, address, &found) || !found.bytes)
        return false;
    window = found;
    return true;
}
