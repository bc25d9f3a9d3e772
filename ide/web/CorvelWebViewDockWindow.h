#pragma once
// A dock window that is one web page. Its style text gives its caption, icon and default dock
// site per perspective; the page's title becomes its caption unless told otherwise. With debugging
// enabled, Ctrl+Shift+E opens the web inspector below the page, and hides and shows it later.
#include <gui/shell/CorvelDockWindow.h>
#include <gui/web/WebViewStyle.h>

class CorvelWebView;
class QUrl;
class QWebInspector;

class CorvelWebViewDockWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    CorvelWebViewDockWindow(const QString &caption, const QString &styleText, const QIcon &icon, const char *name,
                            QWidget *parent, const char *helpIdentifier, Qt::WindowFlags flags = {});
    // Caption and icon from the style's "caption" and "icon" (its macros expanded).
    CorvelWebViewDockWindow(const WebViewStyle &style, const char *name, QWidget *parent,
                            const char *helpIdentifier, Qt::WindowFlags flags = {});
    ~CorvelWebViewDockWindow() override;

    CorvelWebView *webView() const { return view; }
    QWebInspector *inspector() const { return webInspector; }
    const WebViewStyle &style() const { return viewStyle; }
    void setUrl(const QUrl &url);
    void setTitleFromPage(bool on) { titleFromPage = on; }
    // Off after construction: the key combination is then an ordinary key press.
    void setDebugEnabled(int on) { debugEnabled = on; }
    int isDebugEnabled() const { return debugEnabled; }

    // "dock-site" and "dock-visibility", or their forms for the perspective ("debug-dock-site");
    // null when the style names no site.
    QString defaultDockSite(const QString &perspective) override;

public slots:
    void pageTitleChanged(const QString &title);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupView(QWidget *parent);

    CorvelWebView *view = nullptr;
    QBoxLayout *viewLayout = nullptr;
    bool titleFromPage = true;
    WebViewStyle viewStyle;
    QWebInspector *webInspector = nullptr;
    int debugEnabled = 0;
};
