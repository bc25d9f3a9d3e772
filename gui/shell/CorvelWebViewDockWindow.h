#pragma once
// A dock window showing a web page. With its inspector switched on, Ctrl+Shift+E opens the web
// inspector below the page, and hides and shows it again on later presses.
#include "CorvelDockWindow.h"

class QSplitter;
class QWebInspector;
class QWebView;

class CorvelWebViewDockWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    CorvelWebViewDockWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                            const char *name);

    QWebView *webView() const { return view; }
    QWebInspector *inspector() const { return webInspector; }
    // Off after construction: the key combination is then an ordinary key press.
    void setInspectorEnabled(bool on) { inspectorEnabled = on; }
    bool isInspectorEnabled() const { return inspectorEnabled; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggleInspector();

    QWebView *view;
    QSplitter *splitter = nullptr;
    QWebInspector *webInspector = nullptr;
    bool inspectorEnabled = false;
};
