/*
 * Passes each Cortex-M kit message, still unformatted, with its arguments to writeKitMessage for
 * the target kept since construction.
 */
#include "MyCortexMDbg.h"

#include "KitMessage.h"

MyCortexMDbg::MyCortexMDbg(STLinkInterface &stlink, TargetInterface *target) : CortexMDbg(stlink), target(target)
{
}

void MyCortexMDbg::LogMessage(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    writeKitMessage(target, format, arguments);
    va_end(arguments);
}
