#pragma once
// The dock window that shows the installation's dashboard page and hands the links clicked on it
// to the main window.
#include <web/CorvelWebViewDockWindow.h>

class QUrl;

class DashboardWindow : public CorvelWebViewDockWindow
{
    Q_OBJECT

public:
    DashboardWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                    const char *helpIdentifier, Qt::WindowFlags flags = {});

    // The page "html/dashboard.htm" of the installation.
    void loadDashboard();

signals:
    void linkClicked(const QString &address);

public slots:
    // A local file goes on as its path with its anchor, any other link as it stands.
    void urlLinkClicked(const QUrl &url);
};
