/*
 * Keeps a kind next to the system clipboard's text. Copies go through setText, which records the
 * kind, and the clipboard's own change signal clears it again.
 */
#include "CorvelClipboard.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>

CorvelClipboard::CorvelClipboard()
{
    connect(QApplication::clipboard(), &QClipboard::changed, this, &CorvelClipboard::changed);
}

CorvelClipboard *CorvelClipboard::instance()
{
    // Created on first use, which needs a running QApplication because the constructor connects to
    // its clipboard.
    static CorvelClipboard *clipboard = new CorvelClipboard;
    return clipboard;
}

void CorvelClipboard::setText(const QString &text, quint8 kind)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Setting the text can emit changed, which zeroes copyKind, so the kind must be stored
    // afterwards.
    copyKind = kind;
}

QString CorvelClipboard::text() const
{
    return QApplication::clipboard()->text(QClipboard::Clipboard);
}

void CorvelClipboard::changed(QClipboard::Mode mode)
{
    // Changes of the mouse selection or find buffer leave the kind alone.
    if (mode == QClipboard::Clipboard)
        copyKind = 0;
}

void CorvelClipboard::copy(const QString &text, bool append, quint8 kind)
{
    CorvelClipboard *clipboard = instance();
    if (append) {
        clipboard->setText(clipboard->text() + text, kind);
        return;
    }
    EnvironmentPropertyValue *cutBlank = environmentSetting(QStringLiteral("Text Editor/Cut Blank Lines"));
    // Appended text has already returned above, so blanks are dropped only when replacing; without
    // the setting they are copied.
    if (cutBlank && !cutBlank->boolValue() && text.simplified().isEmpty())
        return;
    clipboard->setText(text, kind);
}
