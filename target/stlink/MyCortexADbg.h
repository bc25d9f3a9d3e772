#pragma once
// The kit's Cortex-A debug object of the ST-LINK target: the kit's diagnostics go to the target log.
#include "CortexADbg.h"

class TargetInterface;

class MyCortexADbg : public CortexADbg
{
public:
    MyCortexADbg(STLinkInterface &stlink, TargetInterface *target);
    void LogMessage(const char *format, ...) override __attribute__((format(printf, 2, 3)));

private:
    TargetInterface *target;
};
