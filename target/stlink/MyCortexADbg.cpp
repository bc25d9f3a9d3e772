/*
 * Formats the kit's Cortex-A messages into the log of a target that is kept by pointer and not
 * owned.
 */
#include "MyCortexADbg.h"

#include "KitMessage.h"

MyCortexADbg::MyCortexADbg(STLinkInterface &stlink, TargetInterface *target) : CortexADbg(stlink), target(target)
{
}

void MyCortexADbg::LogMessage(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    writeKitMessage(target, format, arguments);
    va_end(arguments);
}
