/*
 * Reads the settings afresh on each call; an option whose setting is absent keeps the default its
 * structure gives it.
 */
#include "DownloaderSettings.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

DownloaderOptions DownloaderOptions::fromSettings()
{
    DownloaderOptions options;
    if (EnvironmentPropertyValue *caching = environmentSetting(QStringLiteral("Environment/Internet/HTTP Caching")))
        options.caching = caching->boolValue();
    if (EnvironmentPropertyValue *host = environmentSetting(QStringLiteral("Environment/Internet/HTTP Proxy Server")))
        options.proxyHost = host->value();
    // A missing or non-positive port reaches the downloader as 0.
    options.proxyPort = environmentInt(QStringLiteral("Environment/Internet/HTTP Proxy Port"), 0);
    return options;
}

int environmentInt(const QString &key, int fallback)
{
    EnvironmentPropertyValue *setting = environmentSetting(key);
    // An absent setting counts as 0 and so joins the non-positive values: with fallback 4, both 0
    // and -3 give 4.
    const int value = setting ? setting->validIntValue() : 0;
    return value > 0 ? value : fallback;
}
