#pragma once
// The web view of every IDE page that runs scripts: its page serves the IDE's in-memory pages,
// every IDE page gets a fresh script object "corvel", hovered links show in the status line, and
// the zoom starts from the screen's resolution.
#include <QWebView>

class CorvelWebPage;
class JavaScriptCorvelObject;

class CorvelWebView : public QWebView
{
    Q_OBJECT

public:
    explicit CorvelWebView(QWidget *parent = nullptr);
    ~CorvelWebView() override;

    // Logical dots per inch of the screen over 96.
    double baseZoomFactor() const { return baseZoom; }
    CorvelWebPage *corvelPage() const;
    // The object of the page now shown; null before the first page.
    JavaScriptCorvelObject *scriptObject() const { return script; }
    void addToJavaScriptWindowObject(const QString &name, QObject *object);
    void setErrorPageUrl(const QUrl &url);
    void setErrorPageHtml(const QString &html);

    // A page the IDE made or installed, which may use the script object: a local file, HTML given
    // directly, a page the IDE generated, or an in-memory page.
    static bool isIdePage(const QUrl &url);
    // A page showing a package's own content: a generated page, or a local file inside the
    // packages folder or an installed package's folder, outside the installation. Its script
    // object is restricted.
    static bool isPackagePage(const QUrl &url);

public slots:
    void javaScriptWindowObjectCleared();
    void linkHovered(const QString &link, const QString &title, const QString &textContent);

signals:
    void javaScriptCorvelObjectCreated(JavaScriptCorvelObject *object);

private:
    JavaScriptCorvelObject *script = nullptr;
    double baseZoom;
};
