#pragma once
// A modal dialog that is one HTML page. Its style text places and sizes it when the page is first
// laid out, may keep its geometry between runs, and the page can end it through its script object.
#include <gui/web/WebViewStyle.h>

#include <QDialog>
#include <QUrl>

class CorvelWebView;
class EnvironmentPropertyValue;
class JavaScriptCorvelObject;
class PropertyClass;
class QFontMetrics;
class QWebInspector;

class CorvelWebViewDialog : public QDialog
{
    Q_OBJECT

public:
    CorvelWebViewDialog(const QUrl &url, QWidget *parent, Qt::WindowFlags flags);
    ~CorvelWebViewDialog() override;

    // The dialog then has no size until its page's first layout places it.
    void setStyle(const WebViewStyle &style);
    void setStyle(const QString &styleText) { setStyle(parseWebViewStyle(styleText)); }
    void setUrl(const QUrl &url);
    void setDebugEnabled(bool on) { debugEnabled = on; }
    CorvelWebView *webView() const { return view; }
    QWebInspector *inspector() const { return webInspector; }
    EnvironmentPropertyValue *savedGeometry() const { return geometryValue; }

    // What the style asks of a dialog on a screen: its size, limits and the corner it starts at.
    struct Placement {
        enum Limit { NoLimit, Minimum, Maximum };
        enum Alignment { None, Centre, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
        QSize size;
        Limit widthLimit = NoLimit, heightLimit = NoLimit;
        Alignment alignment = Centre;
        bool resizable = true, saveSize = false, savePosition = false;
    };
    static Placement placement(const WebViewStyle &style, const QRect &available, const QFontMetrics &metrics,
                               const QSize &contents);
    static QPoint alignedCorner(Placement::Alignment alignment, const QRect &available, const QSize &size);

public slots:
    void initialLayoutCompleted();
    void javaScriptCorvelObjectCreated(JavaScriptCorvelObject *object);
    void closeWindowRequested(int result);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool hasNoSizeYet() const { return width() == 0 && height() == 0; }
    void applyGeometry();
    // The stored rectangle of the dialog's name, made on first use; null when there is none.
    QRect storedGeometry();

    CorvelWebView *view;
    QWebInspector *webInspector = nullptr;
    bool debugEnabled = false;
    bool closeBeforeLayout = false;
    WebViewStyle style;
    PropertyClass *geometryClass = nullptr;
    EnvironmentPropertyValue *geometryValue = nullptr;
};
