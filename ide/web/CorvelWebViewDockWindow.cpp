/*
 * Puts a web view into a dock window and takes the window's caption, icon and dock site from a
 * parsed style. Both constructors end in setupView, which creates the view inside a layout of its
 * own; the inspector is later opened in that same layout. The style is kept for the window's life,
 * because defaultDockSite reads it again for each perspective it is asked about.
 */
#include "CorvelWebViewDockWindow.h"

#include "CorvelWebView.h"
#include "WebInspectorSplit.h"

#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <gui/web/WebIcon.h>
#include <mainwindow/CorvelWindow.h>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QWebInspector>

namespace {

QIcon styleIcon(const WebViewStyle &style)
{
    const QString name = style.text(QStringLiteral("icon"));
    // Without a main window there is nothing to expand macros with, and the name is used as
    // written.
    SystemMacros *macros = corvelWindow ? corvelWindow->systemMacros() : nullptr;
    return loadWebIcon(macros ? macros->replaceMacros(name) : name);
}

// A property of the perspective's own form ("debug-dock-site"), else the general one.
const WebViewStyleValue *perspectiveProperty(const WebViewStyle &style, const QString &perspective,
                                             const QString &property)
{
    // With perspective "Debug" and property "dock-site" the key tried first is "debug-dock-site",
    // then plain "dock-site". The perspective is lowered because the lookup is by exact key.
    auto found = style.constFind(perspective.toLower() + QLatin1Char('-') + property);
    if (found == style.cend())
        found = style.constFind(property);
    // The pointer reaches into the style's own storage, so it holds only while that style is
    // neither changed nor destroyed.
    return found == style.cend() ? nullptr : &*found;
}

} // namespace

CorvelWebViewDockWindow::CorvelWebViewDockWindow(const QString &caption, const QString &styleText, const QIcon &icon,
                                                 const char *name, QWidget *parent, const char *helpIdentifier,
                                                 Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, name, parent, helpIdentifier, flags), viewStyle(parseWebViewStyle(styleText))
{
    setupView(parent);
}

// Caption and icon are read from the style argument: the base class is constructed before
// viewStyle exists.
CorvelWebViewDockWindow::CorvelWebViewDockWindow(const WebViewStyle &style, const char *name, QWidget *parent,
                                                 const char *helpIdentifier, Qt::WindowFlags flags)
    : CorvelDockWindow(style.text(QStringLiteral("caption")), styleIcon(style), name, parent, helpIdentifier, flags),
      viewStyle(style)
{
    setupView(parent);
}

CorvelWebViewDockWindow::~CorvelWebViewDockWindow()
{
    // Deleted here, while this class's members are still whole. A child left to QWidget's
    // destructor would go only after they are gone.
    delete view;
}

void CorvelWebViewDockWindow::setupView(QWidget *parent)
{
    viewLayout = new QVBoxLayout;
    viewLayout->setContentsMargins(0, 0, 0, 0);
    view = new CorvelWebView(parent);
    connect(view, &QWebView::titleChanged, this, &CorvelWebViewDockWindow::pageTitleChanged);
    viewLayout->addWidget(view);
    contentLayout()->addLayout(viewLayout);
}

void CorvelWebViewDockWindow::setUrl(const QUrl &url)
{
    view->load(url);
}

void CorvelWebViewDockWindow::pageTitleChanged(const QString &title)
{
    // An empty title, as a page without one may report, leaves the caption that is already there.
    if (titleFromPage && !title.isEmpty())
        setWindowTitle(title);
}

// Builds the site name in two steps, first the place, then a prefix for the visibility. With
// "dock-site" as "top-left" and "dock-visibility" as "front" the result is "^DockLeftTop"; with
// "visible" it is "*DockLeftTop", and with "hidden" or no visibility at all just "DockLeftTop".
QString CorvelWebViewDockWindow::defaultDockSite(const QString &perspective)
{
    static const QMap<QString, QString> sites{
        {QStringLiteral("top-left"), QStringLiteral("DockLeftTop")},
        {QStringLiteral("middle-left"), QStringLiteral("DockLeftMiddle")},
        {QStringLiteral("bottom-left"), QStringLiteral("DockLeftBottom")},
        {QStringLiteral("top-right"), QStringLiteral("DockRightTop")},
        {QStringLiteral("middle-right"), QStringLiteral("DockRightMiddle")},
        {QStringLiteral("bottom-right"), QStringLiteral("DockRightBottom")},
        {QStringLiteral("edit-left"), QStringLiteral("DockEditLeft")},
        {QStringLiteral("edit-right"), QStringLiteral("DockEditRight")},
        {QStringLiteral("bottom-center"), QStringLiteral("DockBottom")},
        {QStringLiteral("bottom-center-left"), QStringLiteral("DockBottom")},
        {QStringLiteral("bottom-center-right"), QStringLiteral("DockBottomRight")}};
    QString site;
    const WebViewStyleValue *siteValue = perspectiveProperty(viewStyle, perspective, QStringLiteral("dock-site"));
    if (!siteValue)
        return site;
    // An unknown name yields a null string, which is what the next test looks for.
    site = sites.value(siteValue->text);
    if (site.isNull() && (logMask & 1))
        logMessage("error", 1, "unknown dock-site value: %s", siteValue->text.toUtf8().constData());
    // Looked up apart from the site, so a perspective's own site can be combined with the general
    // visibility, or the other way round.
    if (const WebViewStyleValue *visibility =
            perspectiveProperty(viewStyle, perspective, QStringLiteral("dock-visibility"))) {
        if (visibility->text == QLatin1String("visible"))
            site.prepend(QLatin1Char('*'));
        else if (visibility->text == QLatin1String("front"))
            site.prepend(QLatin1Char('^'));
        else if (visibility->text != QLatin1String("hidden") && (logMask & 1))
            logMessage("error", 1, "unknown dock-visibility value: %s", visibility->text.toUtf8().constData());
    }
    return site;
}

void CorvelWebViewDockWindow::keyPressEvent(QKeyEvent *event)
{
    // QWidget's handler ignores a key it has no use for, so the event travels on to the parent
    // widget. The inspector key returns without that call and stops here.
    if (!debugEnabled || !isWebInspectorKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // isHidden tells whether the inspector itself was hidden, whatever its parents do; isVisible
    // would also be false when only the dock window is out of sight. The inspector is created once
    // and afterwards only shown and hidden.
    if (webInspector)
        webInspector->setVisible(webInspector->isHidden());
    else
        webInspector = openWebInspector(viewLayout, view, this);
}
