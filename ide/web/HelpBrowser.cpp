#include "HelpBrowser.h"
#include "HelpView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>

#include <QBoxLayout>

HelpBrowser::HelpBrowser(QWidget *parent, const char *helpAnchor, Qt::WindowFlags flags)
    : CorvelDockWindow(QStringLiteral("Browser"), catalogueIcon("Browser"), "WebBrowser", parent, helpAnchor, flags)
{
    // The window's commands keep the stem "WebBrowser"; its object name is the help anchor, when given.
    if (!helpAnchor)
        setObjectName(QStringLiteral("HelpBrowser"));
    pageView = new HelpView(this);
    setWindowIconText(QStringLiteral("Browser"));
    GUIBuilder::populate(dockToolbar(), QStringLiteral("BrowserStrip"));
    contentLayout()->addWidget(pageView);
    setFocusProxy(pageView);
}

HelpBrowser::~HelpBrowser() = default;
