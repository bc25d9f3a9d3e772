#include "CorvelWebPage.h"

#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <gui/help/LinkPolicy.h>

#include <QDesktopServices>
#include <QFile>
#include <QNetworkRequest>
#include <QWebFrame>

CorvelWebPage::CorvelWebPage(QObject *parent) : QWebPage(parent), network(this)
{
    setNetworkAccessManager(&network);
}

bool CorvelWebPage::extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output)
{
    if (extension != ErrorPageExtension || !option || !output)
        return false;
    const auto *error = static_cast<const ErrorPageExtensionOption *>(option);
    auto *page = static_cast<ErrorPageExtensionReturn *>(output);
    page->baseUrl = error->url;
    if (!errorUrl.isEmpty() && errorUrl.scheme() == QLatin1String("file")) {
        QFile file(errorUrl.toLocalFile());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        page->baseUrl = errorUrl;
        page->content = QString::fromUtf8(file.readAll()).toUtf8();
        return true;
    }
    if (!errorHtml.isEmpty()) {
        page->content = errorHtml.toUtf8();
        return true;
    }
    return false;
}

bool CorvelWebPage::supportsExtension(Extension extension) const
{
    if (extension == ErrorPageExtension)
        return !errorHtml.isEmpty() || !errorUrl.isEmpty();
    return QWebPage::supportsExtension(extension);
}

bool CorvelWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    // Secure sites belong in the user's own browser, with its certificates and passwords.
    if (request.url().scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(request.url());
        return false;
    }
    // A page from outside the installation (a frame of a web site, a user's file) may link, but
    // a link that runs a command of the IDE reaches the IDE only from the suite's own pages.
    if (type == NavigationTypeLinkClicked && frame
        && !LinkPolicy::allows(frame->url().toString(), request.url().toString(), QTx::installDirectory()))
        return false;
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

void CorvelWebPage::javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID)
{
    if (logMask & 4)
        logMessage(nullptr, 1, "JavaScript: %s", message.toUtf8().constData());
    QWebPage::javaScriptConsoleMessage(message, lineNumber, sourceID);
}
