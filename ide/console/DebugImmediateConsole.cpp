/*
 * Builds the immediate console's context menu from the entries common to consoles, the size and
 * radix choices and the history, and decides whether the debugger or the calculator is in charge.
 * The menu is made anew at each request, so its check marks and the presence of the size choice
 * follow the state at that moment. Choosing a size or radix runs a slot that only stores a number;
 * the window reads it when it evaluates the next line, so text already printed keeps its form.
 */
#include "DebugImmediateConsole.h"

#include <gui/actions/GuiSettings.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <mainwindow/CorvelWindow.h>


namespace {
struct Choice
{
    const char *text;
    int id;
    const char *slot;
};

// A submenu of choices, the current one checked.
void addChoices(CorvelPopupMenu *menu, const QString &title, std::initializer_list<Choice> choices, int current,
                QObject *receiver)
{
    auto *submenu = new CorvelPopupMenu(menu, nullptr);
    for (const Choice &choice : choices) {
        submenu->insertItem(QLatin1String(choice.text), receiver, choice.slot, QKeySequence(), choice.id);
        // The ids are the values the slots store, so a radix of 16 marks Hexadecimal and leaves
        // the other entries uncheckable.
        if (choice.id == current) {
            QAction *entry = submenu->findItem(choice.id);
            entry->setCheckable(true);
            entry->setChecked(true);
        }
    }
    menu->addSeparator();
    menu->insertItem(title, submenu);
}
} // namespace

DebugImmediateConsole::DebugImmediateConsole(QWidget *parent)
    : ConsoleWidget(parent, environmentSetting(QStringLiteral("Environment/Debug Immediate Window/Console History")),
                    nullptr)
{
}

bool DebugImmediateConsole::debuggerMode()
{
    // The pointer is tested first: without a main window the answer is false and lines go to the
    // calculator.
    return corvelWindow && (corvelWindow->targetBusy() || corvelWindow->debugSessionState() != 0);
}

CorvelPopupMenu *DebugImmediateConsole::contextMenu()
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    populateContextMenu(menu);
    // The debugger's way of evaluating a line never reads the size, so the choice would have no
    // effect there.
    if (!debuggerMode())
        addChoices(menu, QStringLiteral("Size"),
                   {{"Byte", 1, SLOT(showAsByte())},
                    {"Short", 2, SLOT(showAsShort())},
                    {"Long", 4, SLOT(showAsLong())},
                    {"Long Long", 8, SLOT(showAsLongLong())}},
                   size, this);
    addChoices(menu, QStringLiteral("Radix"),
               {{"Binary", 2, SLOT(showAsBinary())},
                {"Octal", 8, SLOT(showAsOctal())},
                {"Decimal", 10, SLOT(showAsDecimal())},
                {"Hexadecimal", 16, SLOT(showAsHexadecimal())},
                {"Unsigned", 11, SLOT(showAsUnsigned())}},
               radix, this);
    addHistorySection(menu);
    return menu;
}

void DebugImmediateConsole::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(contextMenu(), event);
}
