/*
 * Holds what the downloaders share: the copied network settings, the choice of the HTTP
 * implementation, the user agent text and the outlet for trace lines. The log handler is a single
 * one for the whole program, so installing another replaces it for every downloader.
 */
#include "Downloader.h"

#include "base/core/HostQueries.h"
#include "base/core/ProductInformation.h"
#include "QHttpDownloader.h"

Downloader::Downloader(const DownloaderOptions &options, QObject *parent)
    : QObject(parent), caching(options.caching), proxyHost(options.proxyHost), proxyPort(options.proxyPort)
{
}

Downloader *createHttpDownloader(const DownloaderOptions &options, QObject *parent)
{
    return new QHttpDownloader(options, parent);
}

QString userAgentString()
{
    // Built at the first call and then reused. Blanks in the release become "_", because a blank
    // would end the product token: "1.0 beta" is sent as "1.0_beta".
    static const QString text = [] {
        const QString product = QString::fromLatin1(corvelName()) + QLatin1Char('-') + QString::fromLatin1(platformName())
                                + QLatin1Char('/') + QString::fromLatin1(releaseString()).replace(QLatin1Char(' '), QLatin1Char('_'))
                                + QLatin1Char('.') + QString::number(revisionNumber()) + QLatin1Char('.')
                                + QString::fromLatin1(buildNumber()) + QLatin1Char('.')
                                + QString::fromLatin1(sourceRevisionString());
        const QString platform = QTx::hostOperatingSystem() + QLatin1Char(';') + QTx::hostMachine() + QLatin1String(";x64");
        return product + QLatin1String(" (") + platform + QLatin1Char(')');
    }();
    return text;
}

namespace {

std::function<void(const QString &)> &logHandler()
{
    // Constructed at first use, so even a message logged during static initialisation finds a
    // valid, empty handler.
    static std::function<void(const QString &)> handler;
    return handler;
}

} // namespace

void setNetworkLogHandler(const std::function<void(const QString &)> &handler)
{
    logHandler() = handler;
}

void networkLogMessage(const QString &text)
{
    if (logHandler())
        logHandler()(text);
}
