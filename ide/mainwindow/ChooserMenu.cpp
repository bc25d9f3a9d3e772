#include "ChooserMenu.h"
#include "WindowLookups.h"

#include <gui/menus/CorvelPopupMenu.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <QMenu>

void addChooserToMenu(QMenu *menu, ChoiceNarrowingWidget *chooser, int width, const char *command)
{
    chooser->setMinimumWidth(width);
    chooser->setMargin(1);
    menu->addAction(new QTx::SingleWidgetAction(chooser, menu));
    menu->setFocusProxy(chooser);
    if (Q3Action *action = registeredAction(command))
        addQuickAccessTip(menu, action->accel());
}
