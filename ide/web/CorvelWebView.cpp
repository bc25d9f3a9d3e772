#include "CorvelWebView.h"

#include <base/core/InstallDirectories.h>
#include <gui/help/LinkPolicy.h>
#include <gui/packages/PackageSystem.h>
#include <gui/web/CorvelWebPage.h>
#include <mainwindow/CorvelWindow.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWebFrame>

namespace {
// The address of a page the IDE generates, such as "dynamic://packages/docs/Board".
const QLatin1String generatedScheme("dynamic");
} // namespace

CorvelWebView::CorvelWebView(QWidget *parent) : QWebView(parent)
{
    auto *page = new CorvelWebPage(this);
    setPage(page);
    connect(page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &CorvelWebView::javaScriptWindowObjectCleared);
    connect(page, &QWebPage::linkHovered, this, &CorvelWebView::linkHovered);
    const QScreen *screen = QGuiApplication::primaryScreen();
    baseZoom = (screen ? screen->logicalDotsPerInchX() : 96.0) / 96.0;
    setZoomFactor(baseZoom);
}

CorvelWebView::~CorvelWebView()
{
    // No script of the page may run on into a half-destroyed view.
    setHtml(QString(), QUrl());
    delete script;
}

CorvelWebPage *CorvelWebView::corvelPage() const
{
    return static_cast<CorvelWebPage *>(page());
}

void CorvelWebView::addToJavaScriptWindowObject(const QString &name, QObject *object)
{
    page()->mainFrame()->addToJavaScriptWindowObject(name, object);
}

void CorvelWebView::setErrorPageUrl(const QUrl &url)
{
    corvelPage()->setErrorPageUrl(url);
}

void CorvelWebView::setErrorPageHtml(const QString &html)
{
    corvelPage()->setErrorPageHtml(html);
}

bool CorvelWebView::isIdePage(const QUrl &url)
{
    QString text;
    return url.scheme().isEmpty() || url.scheme() == QLatin1String("file") || url.scheme() == generatedScheme
           || CorvelNetworkAccessManager::staticContent(url, &text);
}

bool CorvelWebView::isPackagePage(const QUrl &url)
{
    // A generated page holds the package's own release notes and pages.
    if (url.scheme() == generatedScheme)
        return true;
    if (!url.isLocalFile())
        return false;
    const QString page = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (page.isEmpty() || LinkPolicy::isSuitePage(page, QTx::installDirectory()))
        return false;
    PackageSystem &packages = PackageSystem::instance();
    QStringList folders{packages.packagesDirectory()};
    for (const PackageSystemPackageInfo *package : packages.packages())
        if (package->isInstalled())
            folders.append(packages.installationDirectory(package));
    for (const QString &folder : folders) {
        const QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && page.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

void CorvelWebView::javaScriptWindowObjectCleared()
{
    delete script;
    script = corvelWindow ? qobject_cast<JavaScriptCorvelObject *>(corvelWindow->createJavaScriptObject(this))
                          : nullptr;
    if (!script)
        return;
    const QUrl url = page()->mainFrame()->url();
    // A package's own page may read what the IDE shows but not run, write or change anything.
    script->setPrivileged(!isPackagePage(url));
    emit javaScriptCorvelObjectCreated(script);
    // A page from elsewhere (an "http" site) never reaches the IDE through the object.
    if (isIdePage(url))
        addToJavaScriptWindowObject(QStringLiteral("corvel"), script);
}

void CorvelWebView::linkHovered(const QString &link, const QString &, const QString &)
{
    if (!link.isEmpty() && corvelWindow)
        corvelWindow->showMessage(link);
}
