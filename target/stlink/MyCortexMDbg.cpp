#include "MyCortexMDbg.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <cstdarg>
#include <cstdio>

MyCortexMDbg::MyCortexMDbg(STLinkInterface &stlink, TargetInterface *target) : CortexMDbg(stlink), target(target)
{
}

void MyCortexMDbg::LogMessage(const char *format, ...)
{
    // A longer message is cut at the buffer's end rather than written past it.
    char text[messageSize];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (target && target->helper())
        target->helper()->logMessage(QString::fromLocal8Bit(text), false, false);
}
