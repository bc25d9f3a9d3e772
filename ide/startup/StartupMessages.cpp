/*
 * Sends start-up progress to the log and the splash frame, and errors to standard error and the
 * log. Every function that touches the frame shares one pointer.
 */
#include "StartupMessages.h"

#include <base/core/Logging.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/Splash.h>
#include <settings/EnvironmentPropertyValue.h>

#include <cstdio>

namespace {
// A plain pointer does not notice the frame's deletion: it has to be reset through
// setStartupSplash, or the next message would reach a dead object.
Splash *splash = nullptr;
}

void traceStartup(const QString &text)
{
    if (logMask & 4)
        logMessage(nullptr, 1, "%s", text.toUtf8().constData());
}

void showStartupMessage(const QString &text)
{
    traceStartup(text);
    if (splash)
        splash->showMessage(text);
}

void reportStartupError(const QString &text)
{
    std::fprintf(stderr, "halvane: error: %s\n", text.toLocal8Bit().constData());
    logErrorText(text);
}

Splash *startupSplash()
{
    return splash;
}

void setStartupSplash(Splash *frame)
{
    splash = frame;
}

void showSplashWhenEnabled()
{
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/Splash Screen"));
    // Without a frame the pointer stays as it was, and messages are still traced.
    if (!setting || setting->intValue() < 1)
        return;
    splash = new Splash(nullptr, 0, QString());
    splash->show();
    splash->raise();
}
