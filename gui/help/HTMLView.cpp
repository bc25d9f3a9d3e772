/*
 * Displays pages but leaves navigation and text size to its owner: clicks, hovered links, context
 * menus and zoom requests go out as signals, with links made absolute against the current base.
 * The mouse's side buttons trigger the IDE's own browser commands instead.
 */
#include "HTMLView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3Action.h>

#include <QContextMenuEvent>
#include <QMouseEvent>

HTMLView::HTMLView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HTMLView"));
    // Otherwise QTextBrowser would load the clicked target itself, besides emitting the signal.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setAcceptDrops(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HTMLView::urlLinkClicked);
    // An empty link means the pointer has left one; resolving it would give the page's own
    // address.
    connect(this, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this,
            [this](const QUrl &link) { emit linkHighlighted(link.isEmpty() ? QString() : resolved(link)); });
}

void HTMLView::urlLinkClicked(const QUrl &link)
{
    emit linkClicked(resolved(link));
}

QString HTMLView::resolved(const QUrl &link) const
{
    // The base may be a plain path or a URL. With "/d/a/index.html" the link "b.html#x" becomes
    // "/d/a/b.html#x".
    const QUrl page = base.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(base) : QUrl(base);
    const QUrl full = link.isRelative() ? page.resolved(link) : link;
    if (!full.isLocalFile())
        return full.toString();
    // toLocalFile() drops the fragment, so it is put back by hand.
    return full.toLocalFile() + (full.hasFragment() ? QLatin1Char('#') + full.fragment() : QString());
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
        QTextBrowser::mousePressEvent(event);
        return;
    }
    event->accept();
    auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(command)));
    // A missing or disabled command does nothing, yet the press stays consumed.
    if (action && action->isEnabled())
        action->activate();
}

void HTMLView::mouseReleaseEvent(QMouseEvent *event)
{
    // These are the same buttons as XButton1 and XButton2; the press has already acted, so the
    // release goes no further.
    if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton) {
        event->accept();
        return;
    }
    QTextBrowser::mouseReleaseEvent(event);
}

void HTMLView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        // One step per event however large the delta; a purely horizontal turn gives 0 and no
        // step. Accepting it keeps QTextEdit's own Ctrl+wheel zoom out.
        if (delta)
            emit textSizeStepRequested(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTextBrowser::wheelEvent(event);
}

void HTMLView::keyPressEvent(QKeyEvent *event)
{
    // Matches whatever keys the platform assigns to zooming.
    if (event == QKeySequence::ZoomIn || event == QKeySequence::ZoomOut) {
        emit textSizeStepRequested(event == QKeySequence::ZoomIn ? 1 : -1);
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
