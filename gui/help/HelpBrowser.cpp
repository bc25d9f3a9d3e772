/*
 * Builds the dock window that shows a help page under a title header, and keeps a process-wide
 * pointer to the newest such window so that view() can reach its page without an instance. The
 * header text follows the page's change signals.
 */
#include "HelpBrowser.h"
#include "HelpView.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<HelpBrowser> &theBrowser()
{
    // A QPointer turns null when the window is destroyed, so view() then answers null instead of a
    // dangling pointer.
    static QPointer<HelpBrowser> browser;
    return browser;
}
} // namespace

HelpBrowser::HelpBrowser(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Help Browser"), QIcon(), "WebBrowser", parent, "$ide_help_browser")
{
    headerLabel = new QLabel(this);
    headerLabel->setObjectName(QStringLiteral("HelpHeader"));
    headerLabel->hide();
    pageView = new HelpView(this);
    contentLayout()->addWidget(headerLabel);
    contentLayout()->addWidget(pageView);
    setFocusProxy(pageView);
    connect(pageView, &QTextBrowser::sourceChanged, this, &HelpBrowser::updateHeader);
    connect(pageView, &QTextEdit::textChanged, this, &HelpBrowser::updateHeader);
    theBrowser() = this;
}

HelpBrowser::~HelpBrowser() = default;

HelpView *HelpBrowser::view()
{
    return theBrowser() ? theBrowser()->pageView : nullptr;
}

void HelpBrowser::updateHeader()
{
    const QString title = pageView->pageTitle();
    headerLabel->setText(title);
    headerLabel->setVisible(!title.isEmpty());
}
