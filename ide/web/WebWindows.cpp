/*
 * Turns the GUI definition's web entries into live objects: each dialog is registered with its
 * action in the dialog factory, and each window element becomes a dock window that loads its page.
 */
#include "WebWindows.h"

#include "CorvelWebViewDialogFactory.h"
#include "CorvelWebViewDockWindow.h"

#include <gui/actions/GUIBuilder.h>
#include <mainwindow/CorvelWindow.h>

#include <QUrl>

void registerWebDialogs()
{
    GUIBuilder::createDialogActions(
        [](const QString &name, const QUrl &url, const WebViewStyle &style, QObject *action) {
            CorvelWebViewDialogFactory::instance()->registerDialog(name, url, style, action);
        });
}

void createWebWindows(CorvelWindow *window)
{
    for (const QDomElement &element : GUIBuilder::definitionElements(QStringLiteral("window"))) {
        const QByteArray name = element.attribute(QStringLiteral("name")).toLatin1();
        // The byte arrays behind both constData() pointers outlive only this call at best: the "$"
        // one is a temporary that ends with the statement.
        auto *web = new CorvelWebViewDockWindow(parseWebViewStyle(element.attribute(QStringLiteral("style"))),
                                                name.constData(), window,
                                                ("$" + name).constData());
        web->setUrl(GUIBuilder::pageUrl(element.attribute(QStringLiteral("url"))));
    }
}
