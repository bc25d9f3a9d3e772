#pragma once
// The downloader's network options as the environment settings hold them now.
#include <base/download/Downloader.h>

// DownloaderOptions::fromSettings is defined here: caching from "Environment/Internet/HTTP Caching"
// (Yes without a setting), the proxy from "Environment/Internet/HTTP Proxy Server" and
// "Environment/Internet/HTTP Proxy Port".

// A positive integer environment setting, or the fallback when it is unset or not positive.
int environmentInt(const QString &key, int fallback);
