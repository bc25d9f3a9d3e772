#pragma once
// The HTML watch window: the page that the debugged project names in "debug_html_watch", shown
// while a debug session runs, its scripts reading the program's state through the page's objects.
#include <gui/shell/CorvelDockWindow.h>

class CorvelWebView;
class ProjectElement;
class QWebInspector;

class CorvelWebViewWatchWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    CorvelWebViewWatchWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                             const char *helpIdentifier, Qt::WindowFlags flags = {});

    CorvelWebView *webView() const { return view; }
    QWebInspector *inspector() const { return webInspector; }
    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }

public slots:
    void startingDebugger(ProjectElement *project, const QString &configuration);
    void switchingDebugger(ProjectElement *project, const QString &configuration);
    void stoppingDebugger();
    // Opens the page's file in a text editor.
    void editScript();
    void showWebInspector(bool show);

private:
    CorvelWebView *view;
    QWebInspector *webInspector = nullptr;
};
