#include "DashboardWindow.h"

#include <base/core/InstallDirectories.h>
#include <gui/web/WebLinkText.h>
#include <web/CorvelWebView.h>

#include <QUrl>
#include <QWebPage>

DashboardWindow::DashboardWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                                 const char *helpIdentifier, Qt::WindowFlags flags)
    // Beside the editors: in front everywhere, merely shown in the Properties perspective.
    : CorvelWebViewDockWindow(caption,
                              QStringLiteral("dock-site: edit-left; properties-dock-visibility: visible; dock-visibility: front"),
                              icon, name, parent, helpIdentifier, flags)
{
    setTitleFromPage(false);
    // The page only shows; what its links open is the main window's choice.
    webView()->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(webView(), &QWebView::linkClicked, this, &DashboardWindow::urlLinkClicked);
    webView()->setAcceptDrops(false);
}

void DashboardWindow::loadDashboard()
{
    // From the local path, so an installation folder that starts with "/" keeps its root.
    setUrl(QUrl::fromLocalFile(QTx::installDirectory() + QStringLiteral("/html/dashboard.htm")));
}

void DashboardWindow::urlLinkClicked(const QUrl &url)
{
    emit linkClicked(webLinkText(url));
}
