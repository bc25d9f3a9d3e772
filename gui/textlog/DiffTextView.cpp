/*
 * A text view for one side, or the middle, of a diff display, and the printing of its numbered
 * rows. The context menu adds entries that call back into the owning DiffDisplayWidget, depending
 * on how many differences it holds and whether it merges.
 */
#include "DiffTextView.h"
#include "DiffDisplayWidget.h"

#include <gui/menus/CorvelPopupMenu.h>

#include <QContextMenuEvent>
#include <cstring>

DiffTextView::DiffTextView(DiffDisplayWidget *owner, const char *slot)
    : TextLogWidget(owner), diffWidget(owner), keepChangeSlot(slot)
{
    setCursorStyle(NoCursor);
    setCopyEscapeSequences(false);
}

void DiffTextView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new CorvelPopupMenu(this, "diff-text-view-context-menu");
    populateContextMenu(menu);
    const int differences = diffWidget->differenceCount();
    if (differences >= 1)
        menu->addSeparator();
    // Stepping needs two differences; Locate is offered even without one, where it does nothing.
    if (differences >= 2) {
        menu->addAction(QStringLiteral("&Next Difference"), diffWidget, &DiffDisplayWidget::nextDifference);
        menu->addAction(QStringLiteral("P&revious Difference"), diffWidget, &DiffDisplayWidget::prevDifference);
    }
    menu->addAction(QStringLiteral("&Locate Difference"), diffWidget, &DiffDisplayWidget::locateDifference);
    // The middle view shows what is kept: it has no side to keep a change from.
    if (diffWidget->middleView && std::strcmp(keepChangeSlot, "middle") != 0) {
        menu->addSeparator();
        QAction *keep = menu->addAction(QStringLiteral("&Keep Change"));
        // The slot is known only as a string at run time, so the connection can fail; the entry is
        // then taken out again.
        if (!connect(keep, SIGNAL(triggered()), diffWidget, keepChangeSlot))
            menu->removeAction(keep);
    }
    clearShortcuts(menu);
    menu->setActiveAction(menu->actions().first());
    // exec() returns once the menu has closed, so it can be deleted right after.
    menu->exec(event->globalPos());
    delete menu;
}

// Width 4 and number 12 give "  12 " before the text.
void printNumberedLine(DiffTextView *view, int number, const QString &text)
{
    view->appendText(QString::asprintf("% *d ", view->lineNumberWidth, number) + text + QLatin1Char('\n'));
}
