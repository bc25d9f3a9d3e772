#pragma once
// The named web dialogs of the GUI definition, each opened by the action registered with it.
#include <gui/web/WebViewStyle.h>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>

class CorvelWebViewDialogFactory : public QObject
{
    Q_OBJECT

public:
    // Made on first use, kept for the program.
    static CorvelWebViewDialogFactory *instance();

    // Nothing for an empty name or URL; a later dialog of the same name replaces the entry.
    void registerDialog(const QString &name, const QUrl &url, const WebViewStyle &style, QObject *action);
    // The dialog's result, or -1 for a name not registered.
    int execDialogByName(const QString &name);

    struct Entry {
        QUrl url;
        WebViewStyle style;
        QPointer<QObject> action;
    };
    const QMap<QString, Entry> &registry() const { return dialogs; }

public slots:
    // Runs, one after the other, every dialog registered with the action that sent the signal.
    void openDialog();

private:
    CorvelWebViewDialogFactory() = default;
    int execDialog(const QString &name, const Entry &entry);

    QMap<QString, Entry> dialogs;
};
