#include "MenuTitleAction.h"

#include <gui/labels/MenuTitle.h>

MenuTitleAction::MenuTitleAction(const QString &text, QWidget *parent)
    : QTx::SingleWidgetAction(new MenuTitle(text, parent), parent)
{
    setSeparator(true);
}
