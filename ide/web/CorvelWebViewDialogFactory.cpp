/*
 * Keeps a map from dialog name to URL, style and opening action, and runs a dialog from it by name
 * or when an action fires. Both ways end in execDialog, which builds a fresh dialog for the run,
 * blocks in its modal loop and returns its result.
 */
#include "CorvelWebViewDialogFactory.h"

#include "CorvelWebViewDialog.h"

#include <gui/actions/CorvelAction.h>
#include <mainwindow/CorvelWindow.h>

CorvelWebViewDialogFactory *CorvelWebViewDialogFactory::instance()
{
    static auto *factory = new CorvelWebViewDialogFactory;
    return factory;
}

void CorvelWebViewDialogFactory::registerDialog(const QString &name, const QUrl &url, const WebViewStyle &style,
                                                QObject *action)
{
    if (name.isEmpty() || url.isEmpty())
        return;
    dialogs.insert(name, Entry{url, style, action});
    // Only a command object can open a dialog (openDialog asks the sender for one).
    if (auto *opener = qobject_cast<CorvelAction *>(action))
        connect(opener, &Q3Action::activated, this, &CorvelWebViewDialogFactory::openDialog);
}

int CorvelWebViewDialogFactory::execDialogByName(const QString &name)
{
    const auto found = dialogs.constFind(name);
    return found == dialogs.cend() ? -1 : execDialog(name, *found);
}

void CorvelWebViewDialogFactory::openDialog()
{
    auto *action = qobject_cast<CorvelAction *>(sender());
    if (!action)
        return;
    // A copy: a dialog's page may register further dialogs while it runs.
    const QMap<QString, Entry> entries = dialogs;
    // The map is ordered by name, so dialogs that share an action run in that order, not in the
    // order of registration. An entry whose action has been destroyed holds null and matches
    // nothing here.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it->action == action)
            execDialog(it.key(), *it);
}

int CorvelWebViewDialogFactory::execDialog(const QString &name, const Entry &entry)
{
    const Qt::WindowFlags flags = entry.style.text(QStringLiteral("frame")) == QLatin1String("none")
                                      ? Qt::Dialog | Qt::FramelessWindowHint
                                      : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                            | Qt::WindowCloseButtonHint;
    auto *dialog = new CorvelWebViewDialog(entry.url, corvelWindow, flags);
    dialog->setObjectName(name);
    dialog->setStyle(entry.style);
    // The nested event loop may change the registry that entry refers to, so entry must not be
    // read after this call.
    const int result = dialog->exec();
    // Deferred, so that events still being handled for the dialog can finish before it goes.
    dialog->deleteLater();
    return result;
}
