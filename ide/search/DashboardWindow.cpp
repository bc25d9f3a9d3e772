#include "DashboardWindow.h"

#include <base/core/InstallDirectories.h>

#include <QUrl>
#include <QWebPage>
#include <QWebView>

DashboardWindow::DashboardWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                 QWidget *parent, const char *name)
    : CorvelWebViewDockWindow(caption, icon, dockWindowName, parent, name)
{
    // The page only shows; what its links open is the main window's choice.
    webView()->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(webView(), &QWebView::linkClicked, this, &DashboardWindow::urlLinkClicked);
}

QString DashboardWindow::defaultDockSite(const QString &perspective)
{
    // Beside the editors: in front everywhere, merely shown in the Properties perspective.
    return perspective.compare(QLatin1String("Properties"), Qt::CaseInsensitive) ? QStringLiteral("^DockEditLeft")
                                                                                  : QStringLiteral("*DockEditLeft");
}

void DashboardWindow::loadDashboard()
{
    // From the local path, so an installation folder that starts with "/" keeps its root.
    webView()->load(QUrl::fromLocalFile(QTx::installDirectory() + QStringLiteral("/html/dashboard.htm")));
}

void DashboardWindow::urlLinkClicked(const QUrl &url)
{
    const QString text = url.toString();
    emit linkClicked(text.startsWith(QLatin1String("file:///")) ? url.toLocalFile() : text);
}
