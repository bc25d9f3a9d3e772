// What the symbol browser does with the chosen row: go to it, search for it, watch it, break on
// it, show its memory or disassembly, list its properties, export the tree.
#include "SymbolsWindow.h"

#include "BreakpointWindow.h"
#include "MemoryWindow.h"
#include "SymbolsListViewItem.h"
#include "WatchWindow.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/core/FindParameters.h>
#include <base/core/SizeTexts.h>
#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>
#include <widget/CodeEdit.h>

namespace {
// The property classes of the symbol's sheet; several share a name and differ by their short text.
const struct PropertyText
{
    // The name and short text together pick out an entry, since "class" alone occurs five times.
    // An entry's index here is also its index in propertyClasses, so the two must keep the same
    // order.
    const char *name, *shortText, *longText;
} propertyTexts[] = {
    {"name", "(Name)", "The name of the symbol."},
    {"class", "Value", "The value of the symbol."},
    {"class", "Code Address", "The code address of the symbol."},
    {"class", "Code Range", "The range of the addresses covered by the function symbol."},
    {"class", "Data Address", "The data address of the symbol."},
    {"class", "Data Range", "The range of the addresses covered by the data symbol."},
    {"size", "Data Size", "The size in bytes of the data item."},
    {"size", "Code Size", "The size in bytes of the function code."},
    {"definedin", "File Name", "The file name of the source file the symbol is defined in."},
    {"datatype", "Type", "The source-level data type of this symbol."},
    {"section", "Section", "The section that the symbol is defined in."},
    {"stackuse", "Frame Size", "The stack used by the function."},
};
// Sizes with their thousands grouped; nothing for none.
QString groupedSize(int64_t size)
{
    // A size of 0 gives an empty cell in the properties dialog instead of a "0".
    return size > 0 ? formatGroupedNumber(size) : QString();
}
} // namespace

SymbolsListViewItem *SymbolsWindow::currentRow() const
{
    // The cast gives null both when nothing is current and when the item is of another type, so
    // callers test just the one pointer.
    return dynamic_cast<SymbolsListViewItem *>(symbolTree->currentItem());
}

SymbolInformation *SymbolsWindow::currentSymbol() const
{
    SymbolsListViewItem *row = currentRow();
    // Group rows made from a caption alone carry no symbol. A group row made from a section symbol
    // does carry one, so it counts as a symbol row here.
    return row ? row->symbol() : nullptr;
}

void SymbolsWindow::find()
{
    // The filter keeps its text: the user may only want to refine it.
    filter->lineEdit()->setFocus(Qt::ShortcutFocusReason);
}

void SymbolsWindow::itemSelectionChanged()
{
    // Runs on a selection change and again after executableSelected has refilled the tree. The two
    // searches need just a row, because they look for its text; going to the definition also needs
    // a symbol with a source file.
    SymbolsListViewItem *row = currentRow();
    findInProjectCommand->setEnabled(row);
    findInSolutionCommand->setEnabled(row);
    goToDefinitionCommand->setEnabled(row && row->symbol() && !row->symbol()->fileName().isEmpty());
}

void SymbolsWindow::goToDefinition()
{
    SymbolInformation *symbol = currentSymbol();
    // The conditions are tested here as well as in itemSelectionChanged, so the slot does nothing,
    // whatever state its action is in, when the symbol has no source file.
    if (!symbol || symbol->fileName().isEmpty() || !corvelWindow)
        return;
    CodeEdit *editor = corvelWindow->showSourceLocation(executableCombo->currentText(), Path(symbol->fileName()));
    if (!editor)
        return;
    corvelWindow->activateEditor(editor);
    editor->gotoLine(symbol->line(), -1);
}

void SymbolsWindow::locateDisassembly()
{
    if (SymbolInformation *symbol = currentSymbol())
        if (corvelWindow)
            corvelWindow->locateDisassembly(symbol->address());
}

void SymbolsWindow::exportAsText()
{
    // The base class is named in the call because this class's own exportAsText() hides the one
    // that takes a title. An empty tree, such as one whose filter matches nothing, opens no
    // editor.
    if (!executableCombo->currentText().isEmpty() && symbolTree->topLevelItemCount() > 0)
        ListViewPrinter::exportAsText(QStringLiteral("Symbols"));
}

// Shared by findInProject and findInSolution, which differ only in the context they pass. It does
// nothing without a current row or a find window.
void SymbolsWindow::findInFiles(int context)
{
    SymbolsListViewItem *row = currentRow();
    QObject *results = corvelWindow ? corvelWindow->findWindow() : nullptr;
    if (!row || !results)
        return;
    FindParameters request;
    // The text of the first column is searched for, so on a group row it is the group's caption.
    request.findText = row->text(0);
    // Searching for "main" this way finds neither "domain" nor "Main".
    request.flags = SearchWholeWord | SearchMatchCase;
    if (windowSettingOn("Find In Files/Search Dependencies"))
        request.flags |= SearchDependencies;
    request.context = FindParameters::FindContext(context);
    request.fileTypes = QStringLiteral("*.*");
    // The slot is called by name, so the find window is needed only as a QObject. The name and the
    // argument types must match its "search" slot exactly; a mismatch compiles and shows up only
    // as a run-time warning.
    QMetaObject::invokeMethod(results, "search", Q_ARG(FindParameters, request), Q_ARG(int, 0));
}

void SymbolsWindow::findInProject()
{
    findInFiles(FindParameters::CurrentProject);
}

void SymbolsWindow::findInSolution()
{
    findInFiles(FindParameters::EntireSolution);
}

void SymbolsWindow::setExpressionBreakpoint()
{
    SymbolsListViewItem *row = currentRow();
    BreakpointWindow *breakpoints = corvelWindow ? corvelWindow->breakpointWindow : nullptr;
    // The empty path and line -1 tie the breakpoint to no source line; the row's text is what it
    // is set on.
    if (row && breakpoints)
        breakpoints->setBreakpoint(Path(), -1, row->text(0));
}

void SymbolsWindow::addToWatch()
{
    SymbolInformation *symbol = currentSymbol();
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    // A current symbol implies a current row, so currentRow() needs no test of its own below.
    if (symbol && watch)
        watch->addWatch(Path(symbol->fileName()), symbol->line(), currentRow()->text(0), currentRow()->text(0));
}

void SymbolsWindow::locateMemory()
{
    SymbolInformation *symbol = currentSymbol();
    MemoryWindow *memory = corvelWindow ? corvelWindow->currentMemoryWindow.data() : nullptr;
    if (!symbol || !memory)
        return;
    // The symbol's size goes along with its address, so the memory window is told the extent of
    // the symbol and not just where it starts.
    memory->update(SymbolicDebuggerAddress(symbol->address()), symbol->size());
    corvelWindow->showWindow(memory, false);
}

// Builds a new menu on each call, and the caller deletes it. Its commands are the window's own and
// the application's shared actions, so their enabled state is the one they have at that moment.
CorvelPopupMenu *SymbolsWindow::createContextMenu()
{
    SymbolsListViewItem *row = currentRow();
    if (!row || !row->symbol())
        return nullptr;
    auto *menu = new CorvelPopupMenu(this, "symbol-browser-context-menu");
    goToDefinitionCommand->addTo(menu);
    if (findInProjectCommand->isEnabled()) {
        menu->addSeparator();
        findInProjectCommand->addTo(menu);
        findInSolutionCommand->addTo(menu);
    }
    menu->addSeparator();
    // These actions are registered by name elsewhere; one that is not registered is left out of
    // the menu.
    for (const char *name : {"DebugAddToWatch", "DebugLocateMemory"})
        if (Q3Action *shared = registeredAction(name))
            shared->addTo(menu);
    goToDisassemblyCommand->addTo(menu);
    if (auto *breakpoint = qobject_cast<CorvelAction *>(registeredAction("SetExpressionBreakpoint"))) {
        // The action is shared, so its text is set anew for each menu: for the row main, the
        // argument is "main" with the quotes included.
        breakpoint->setMenuTextArgument(QLatin1Char('"') + row->text(0) + QLatin1Char('"'));
        breakpoint->addTo(menu);
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Pr&operties"), this, &SymbolsWindow::properties);
    return menu;
}

void SymbolsWindow::customContextMenuRequested(const QPoint &position)
{
    // Null on a group row without a symbol or with no current row; then no menu appears.
    CorvelPopupMenu *menu = createContextMenu();
    if (!menu)
        return;
    clearShortcuts(menu);
    // The position is relative to the viewport and must be mapped to the screen. The call returns
    // only once the menu has closed, which is why it can be deleted right after.
    menu->exec(symbolTree->viewport()->mapToGlobal(position), menu->actions().value(0));
    delete menu;
}

// Properties ---------------------------------------------------------------------------------

void SymbolsWindow::createPropertyClasses()
{
    // Must run before any property values are made: propertyClass indexes this vector by table
    // position and does not check its size.
    for (const PropertyText &text : propertyTexts)
        propertyClasses.push_back(std::make_unique<PropertyClass>(
            QLatin1String(text.name), PropertyType::String, QString(), QStringLiteral("Symbol Properties"),
            QLatin1String(text.shortText), QLatin1String(text.longText), QString(), 0));
}

// Finds the class by comparing both texts with the table: "class" with "Data Range" matches entry
// 5 and gives propertyClasses[5]. The vector keeps ownership of the result.
PropertyClass *SymbolsWindow::propertyClass(const char *name, const char *shortText) const
{
    for (size_t i = 0; i < std::size(propertyTexts); ++i)
        if (qstrcmp(propertyTexts[i].name, name) == 0 && qstrcmp(propertyTexts[i].shortText, shortText) == 0)
            return propertyClasses[i].get();
    return nullptr;
}

std::unique_ptr<PropertyValueList> SymbolsWindow::symbolPropertyValues(const SymbolsListViewItem *row) const
{
    auto values = std::make_unique<PropertyValueList>(0);
    SymbolInformation *symbol = row ? row->symbol() : nullptr;
    if (!symbol)
        return values;
    const auto add = [&](const char *name, const char *shortText, const QString &text) {
        // The two texts must be spelt as in propertyTexts, or the value is made with a null class.
        values->append(new SimplePropertyValue(propertyClass(name, shortText), text));
    };
    const int kind = symbol->kind();
    const bool function = kind == SymbolInformation::Function;
    add("name", "(Name)", row->text(0));
    // An equate shows its value and has no section. Other kinds show their section, then a range
    // if they have a size and a single address if not: a function of size 0 gets "Code Address", a
    // variable of size 4 "Data Range".
    if (kind == SymbolInformation::Indirect) {
        add("class", "Value", symbol->addressText());
    } else {
        add("section", "Section", symbol->sectionName());
        if (symbol->size() != 0)
            add("class", function ? "Code Range" : "Data Range", symbol->rangeText());
        else
            add("class", function ? "Code Address" : "Data Address", symbol->addressText());
    }
    if (kind != SymbolInformation::Section)
        add("definedin", "File Name", symbol->fileName());
    if (function) {
        add("size", "Code Size", groupedSize(symbol->size()));
        // A stack use of -1 leaves the cell empty, while 0 is a real figure and is shown.
        const int frame = symbol->stackUsage();
        add("stackuse", "Frame Size", frame == -1 ? QString() : formatGroupedNumber(frame));
    } else if (kind != SymbolInformation::Other) {
        // Labels get no size line; variables, sections and equates do, left blank when the size is
        // 0.
        add("size", "Data Size", groupedSize(symbol->size()));
    }
    add("datatype", "Type", symbol->typeText());
    return values;
}

void SymbolsWindow::properties()
{
    SymbolsListViewItem *row = currentRow();
    std::unique_ptr<PropertyValueList> values = symbolPropertyValues(row);
    // An empty list means there is no row or no symbol, so past this point the row can be used
    // without a test.
    if (values->isEmpty())
        return;
    // The dialog works on the list through a plain pointer, so the list is declared first and
    // outlives it.
    SimplePropertiesDialog dialog(QStringLiteral("Set symbol properties"), corvelWindow ? corvelWindow : parentWidget(),
                                  values.get());
    dialog.setCaption(QStringLiteral("Symbol Properties [") + row->text(0) + QLatin1Char(']'));
    dialog.exec();
}
