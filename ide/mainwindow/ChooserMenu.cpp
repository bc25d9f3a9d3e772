#include "ChooserMenu.h"
#include "WindowLookups.h"

#include <gui/menus/CorvelPopupMenu.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <QMenu>
#include <QWidget>

void addChooserToMenu(QMenu *menu, ChoiceNarrowingWidget *chooser, int width, const char *command)
{
    chooser->setMinimumWidth(width);
    chooser->setMargin(1);
    menu->addAction(new QTx::SingleWidgetAction(chooser, menu));
    menu->setFocusProxy(chooser);
    // A menu opens with the keys on its focus child: made that now, the search box takes what is
    // typed from the start.
    chooser->setFocus(Qt::PopupFocusReason);
    if (Q3Action *action = registeredAction(command))
        addQuickAccessTip(menu, action->accel());
}

void showChooserPopup(QWidget *chooser, QWidget *over, int left, int width, Qt::WindowFlags flags)
{
    // A pop-up holds the keyboard and the mouse while it is open: the keys reach its search box
    // under any window manager, and a press outside closes it.
    chooser->setWindowFlags(flags);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->move(over->mapToGlobal(QPoint(over->width() - 1, 0)) - QPoint(left, 0));
    chooser->setFixedWidth(width);
    chooser->show();
    chooser->activateWindow();
    chooser->setFocus(Qt::OtherFocusReason);
}
