// The GUI definition's web dialogs: the actions that open them.
#include "GUIBuilder.h"

#include <base/core/SystemMacros.h>
#include <gui/actions/CorvelAction.h>
#include <gui/groups/ShellHost.h>
#include <gui/web/WebIcon.h>
#include <gui/web/WebViewStyle.h>

#include <QUrl>
#include <QWidget>

QString GUIBuilder::expandMacros(const QString &text)
{
    SystemMacros *table = macros();
    return table ? table->replaceMacros(text) : text;
}

QUrl GUIBuilder::pageUrl(const QString &text)
{
    // A page named by a path ("$(CorvelDir)/html/...") is a local file.
    return QUrl::fromUserInput(expandMacros(text));
}

void GUIBuilder::createDialogActions(const DialogRegistration &registerDialog)
{
    QObject *parent = ShellHost::current()->mainWindow();
    for (const QDomElement &element : definitionElements(QStringLiteral("dialog"))) {
        const WebViewStyle style = parseWebViewStyle(element.attribute(QStringLiteral("style")));
        const QString iconName = style.text(QStringLiteral("icon"));
        const QIcon icon = iconName.isEmpty() ? QIcon() : loadWebIcon(expandMacros(iconName));
        // Each element has an action of its own, even where two name the same identifier.
        const QByteArray identifier = element.attribute(QStringLiteral("open-action")).toLatin1();
        auto *action = new CorvelAction(icon, parent, identifier.constData());
        registerDialog(element.attribute(QStringLiteral("name")),
                       pageUrl(element.attribute(QStringLiteral("url"))), style, action);
    }
}
