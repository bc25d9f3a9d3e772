#include "StartupMessages.h"

#include <base/core/Logging.h>
#include <gui/dialogs/Splash.h>

namespace {
Splash *splash = nullptr;
}

void showStartupMessage(const QString &text)
{
    if (logMask & 4)
        logMessage(nullptr, 1, "%s", text.toUtf8().constData());
    if (splash)
        splash->showMessage(text);
}

Splash *startupSplash()
{
    return splash;
}

void setStartupSplash(Splash *frame)
{
    splash = frame;
}
