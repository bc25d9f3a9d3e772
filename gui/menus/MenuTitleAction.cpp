/*
 * Wraps a title label in an action that counts as a separator.
 */
#include "MenuTitleAction.h"

#include <gui/labels/MenuTitle.h>

MenuTitleAction::MenuTitleAction(const QString &text, QWidget *parent)
    : QTx::SingleWidgetAction(createMenuTitleLabel(text, parent), parent)
{
    setSeparator(true);
}
