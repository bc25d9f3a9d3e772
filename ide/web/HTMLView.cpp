/*
 * Switches off WebKit's own link handling and turns what the user does on the page into signals or
 * commands. Followed links leave as text through linkClicked and menu requests as a screen
 * position, while the extra mouse buttons trigger the main window's browser actions.
 */
#include "HTMLView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3Action.h>
#include <gui/web/WebLinkText.h>

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWebPage>

HTMLView::HTMLView(QWidget *parent) : CorvelWebView(parent)
{
    setObjectName(QStringLiteral("HTMLView"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setAcceptDrops(false);
    // Without this policy WebKit would load followed links itself and never emit the linkClicked
    // signal connected below.
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(page(), &QWebPage::linkClicked, this, &HTMLView::urlLinkClicked);
    connect(page(), &QWebPage::linkHovered, this,
            [this](const QString &link) { emit linkHighlighted(link.isEmpty() ? QString() : link); });
}

void HTMLView::urlLinkClicked(const QUrl &link)
{
    emit linkClicked(webLinkText(link));
}

void HTMLView::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

void HTMLView::mousePressEvent(QMouseEvent *event)
{
    const char *command = event->button() == Qt::XButton1 ? "Browser.Back"
                          : event->button() == Qt::XButton2 ? "Browser.Forward"
                                                            : nullptr;
    if (!command) {
        CorvelWebView::mousePressEvent(event);
        return;
    }
    event->accept();
    // Looked up by name at each press. When the action is missing or disabled the press is still
    // used up, so WebKit does not see it.
    auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(command)));
    if (action && action->isEnabled())
        action->activate();
}

void HTMLView::mouseReleaseEvent(QMouseEvent *event)
{
    // These are the same two buttons as XButton1 and XButton2 above. Their release is held back
    // too, since the page never got the press.
    if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton) {
        event->accept();
        return;
    }
    CorvelWebView::mouseReleaseEvent(event);
}
