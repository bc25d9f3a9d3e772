#include "KitMessage.h"

#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <cstdio>

void writeKitMessage(TargetInterface *target, const char *format, va_list arguments)
{
    char text[kitMessageSize];
    vsnprintf(text, sizeof text, format, arguments);
    if (target && target->helper())
        target->helper()->logMessage(QString::fromLocal8Bit(text), false, false);
}
