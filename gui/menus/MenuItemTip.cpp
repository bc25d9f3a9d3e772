/*
 * Compares an entry's tool tip with its text, cleared of dots and markers, and shows the tip when
 * they differ.
 */
#include "MenuItemTip.h"
#include "CorvelPopupMenu.h"

#include <base/core/MnemonicText.h>
#include <QAction>
#include <QMenu>

MenuItemTip::MenuItemTip(QMenu *menu) : QTx::ToolTip(menu) {}

QString MenuItemTip::tipFor(const QAction *action)
{
    if (!action)
        return QString();
    const QString tipText = action->toolTip();
    // "&Copy..." becomes "Copy". QAction derives a tool tip from the text when none is set, so
    // such entries match here.
    const QString plain = removeMnemonicMarkers(QString(action->text()).remove(QStringLiteral("...")));
    if (tipText.isEmpty() || tipText == plain.trimmed())
        return QString();
    return tipText;
}

void MenuItemTip::maybeTip(const QPoint &pos)
{
    auto *menu = qobject_cast<CorvelPopupMenu *>(widget());
    if (!menu)
        return;
    const QString text = tipFor(menu->actionAt(pos));
    if (!text.isEmpty())
        tip(menu->rect(), text);
}
