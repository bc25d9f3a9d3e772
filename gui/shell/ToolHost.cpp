/*
 * Keeps one process-wide host pointer that is not owned; a destroyed host unregisters itself, and
 * a do-nothing fallback answers otherwise.
 */
#include "ToolHost.h"

static ToolHost *&installedHost()
{
    static ToolHost *host = nullptr;
    return host;
}

ToolHost::~ToolHost()
{
    if (installedHost() == this)
        installedHost() = nullptr;
}

ToolHost *ToolHost::current()
{
    static ToolHost fallback;
    return installedHost() ? installedHost() : &fallback;
}

void ToolHost::install(ToolHost *host)
{
    installedHost() = host;
}
