#include "HelpBrowser.h"
#include "HelpView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>

#include <QBoxLayout>
#include <QPointer>

namespace {
QPointer<HelpBrowser> &theBrowser()
{
    static QPointer<HelpBrowser> browser;
    return browser;
}
} // namespace

HelpBrowser::HelpBrowser(QWidget *parent, const char *helpAnchor, Qt::WindowFlags flags)
    : CorvelDockWindow(QStringLiteral("Browser"), QIcon(), "WebBrowser", parent, helpAnchor, flags)
{
    // The window's commands keep the stem "WebBrowser"; its object name is the help anchor, when given.
    if (!helpAnchor)
        setObjectName(QStringLiteral("HelpBrowser"));
    pageView = new HelpView(this);
    setWindowIconText(QStringLiteral("Browser"));
    GUIBuilder::populate(dockToolbar(), QStringLiteral("BrowserStrip"));
    contentLayout()->addWidget(pageView);
    setFocusProxy(pageView);
    theBrowser() = this;
}

HelpBrowser::~HelpBrowser() = default;

HelpView *HelpBrowser::view()
{
    return theBrowser() ? theBrowser()->pageView : nullptr;
}
