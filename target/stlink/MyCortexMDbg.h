#pragma once
// The kit's Cortex-M debug object of the ST-LINK target: the kit's diagnostics go to the target log.
#include "CortexMDbg.h"
#include "KitMessage.h"

class TargetInterface;

class MyCortexMDbg : public CortexMDbg
{
public:
    static constexpr unsigned messageSize = kitMessageSize;

    MyCortexMDbg(STLinkInterface &stlink, TargetInterface *target);
    void LogMessage(const char *format, ...) override __attribute__((format(printf, 2, 3)));

private:
    TargetInterface *target;
};
