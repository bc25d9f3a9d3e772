/*
 * Reads a whole script file as Latin-1 text and passes it, with its path, to the main window for
 * evaluation.
 */
#include "JavaScriptFileType.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/Path.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QFile>

void *JavaScriptFileType::run(const Path &path, XMLElement *)
{
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly)) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Cannot open file"),
                              QStringLiteral("Can't open '%1' for reading.").arg(path.toString()), 1);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The text ends at the first zero byte.
    const QString text = QString::fromLatin1(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    if (corvelWindow)
        corvelWindow->evaluateScript(path.toString(), text);
    // Non-null means only that the file was read: the result is the same without a main window,
    // and whatever the script did.
    return this;
}
