// The variable view's display formats, pointer and array displays and their actions.
#include "VariableView.h"

#include "ArrayStartSizeDialog.h"
#include "DebuggerDisplaySettings.h"
#include "PointerSizeDialog.h"
#include "VariableViewItem.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/link/ParserException.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelAction.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ActionGroup.h>

#include <QInputDialog>

namespace {
// Describes one format action. The code is what a row keeps in its format field and what
// formatValue() takes: 2, 8, 10 and 16 are number bases, while 11 stands for unsigned decimal and
// 1 for a character. An entry's position is also its index in formatActions.
struct FormatEntry
{
    int code;
    const char *text, *menuText, *statusTip, *name, *icon;
    void (VariableView::*slot)(bool);
};
// In menu order.
const FormatEntry formatEntries[] = {
    {2, "Binary", "&Binary", "Show the selected item as binary.", "VariableShowAsBinary", "ViewBase2",
     &VariableView::showAsBinary},
    {8, "Octal", "&Octal", "Show the selected item as octal.", "VariableShowAsOctal", "ViewBase8",
     &VariableView::showAsOctal},
    {10, "Decimal", "&Decimal", "Show the selected item as decimal.", "VariableShowAsDecimal", "ViewSigned",
     &VariableView::showAsDecimal},
    {16, "Hexadecimal", "&Hexadecimal", "Show the selected item as hexadecimal.", "VariableShowAsHexadecimal",
     "ViewBase16", &VariableView::showAsHexadecimal},
    {11, "Unsigned", "&Unsigned", "Show as the selected item as unsigned decimal.", "VariableShowAsUnsigned",
     "ViewBase10", &VariableView::showAsUnsigned},
    {1, "Character", "&Character", "Show the selected item as a character.", "VariableShowAsCharacter",
     "ViewCharacter", &VariableView::showAsAscii},
};
} // namespace

// Read anew at each call, so rows with format -1 pick up a changed setting the next time they are
// formatted.
int VariableView::defaultDisplayFormat()
{
    return defaultDisplayRadix();
}

QString VariableView::formatValue(const ExpressionValue &value, int format, bool separators)
{
    const QString floatFormat = displayFloatFormat();
    if (format == -1) {
        // A floating value in the default format stays decimal whatever the default base is: with
        // a default of 16, 1.5 is still written in base 10.
        if (value.kind() == ExpressionValue::Floating)
            return value.toString(10, false, false, floatFormat, separators ? 3 : 0);
        format = defaultDisplayFormat();
    }
    int group = 0;
    // Binary and hexadecimal digits are grouped by four, octal and both decimal formats by three,
    // and characters not at all. Hexadecimal 12345678 thus splits into 1234 and 5678, decimal
    // 1234567 into 1, 234 and 567.
    if (separators)
        group = format == 2 || format == 16 ? 4 : format == 1 ? 0 : 3;
    // 11 is not a base, so it is turned into base 10 with the unsigned flag set.
    if (format == 11)
        return value.toString(10, true, false, QString(), group);
    return value.toString(format, false, format == 1, floatFormat, group);
}

// Has to follow the same rule as formatValue(), or the checked menu entry would not match the text
// in the row: a floating value with format -1 counts as decimal, any other as the default.
int VariableView::effectiveFormat(const VariableViewItem *row)
{
    if (row->format != -1)
        return row->format;
    return row->value.kind() == ExpressionValue::Floating ? 10 : defaultDisplayFormat();
}

// Gives the format to the row and everything below it, overwriting formats that members had
// before.
void VariableView::setFormatRecursive(VariableViewItem *row, int format)
{
    // An open editor is closed before the text changes. Cancelling in the value column writes the
    // text in the old format, which is why the new format is set and the text refreshed
    // afterwards.
    if (isRenaming())
        for (int column : {ExpressionColumn, ValueColumn})
            row->cancelRename(column);
    row->format = format;
    row->refreshValueText();
    for (Q3ListViewItem *child = row->firstChild(); child; child = child->nextSibling())
        if (child->rtti() == VariableViewItem::Rtti)
            setFormatRecursive(static_cast<VariableViewItem *>(child), format);
}

// Creates the format and display actions first and then the context menu from them.
// updateActions() and addToolActions() use these actions without a null check, so this has to run
// before either.
void VariableView::createActions()
{
    // The group is exclusive: checking one action unchecks another, and that one reports
    // toggled(false), which the slots have to ignore.
    formatGroup = new Q3ActionGroup(this, "VariableFormatGroup", true);
    for (int index = 0; index < 6; ++index) {
        const FormatEntry &entry = formatEntries[index];
        auto *action = new CorvelAction(QLatin1String(entry.text), catalogueIcon(entry.icon),
                                        QLatin1String(entry.menuText), QKeySequence(), formatGroup, entry.name, true);
        action->setStatusTip(QLatin1String(entry.statusTip));
        formatGroup->add(action);
        // toggled also fires when updateActions() checks an action from code; showAsFormat()
        // filters those calls out with settingActions.
        connect(action, &Q3Action::toggled, this, entry.slot);
        formatActions[index] = action;
    }
    displayGroup = new Q3ActionGroup(this, "VariableDisplayGroup", true);
    const auto display = [this](const char *text, const char *icon, const char *menuText, const char *tip,
                                const char *name, void (VariableView::*slot)()) {
        auto *action = new CorvelAction(QLatin1String(text), catalogueIcon(icon), QLatin1String(menuText), QKeySequence(),
                                        displayGroup, name, true);
        action->setStatusTip(QLatin1String(tip));
        displayGroup->add(action);
        // Passes on only a choice the user makes. Without the settingActions test, merely
        // selecting a row shown as an array would open the size dialog and list the row again.
        connect(action, &Q3Action::toggled, this, [this, slot](bool on) {
            if (on && !settingActions)
                (this->*slot)();
        });
        return action;
    };
    stringAction = display("String", "VariableString", "&String",
                           "Show the selected pointer item as a null terminated string.", "VariableShowAsString",
                           &VariableView::showAsString);
    arrayAction = display("Array", "VariableArray", "A&rray", "Show the selected pointer item as an array.",
                          "VariableShowAsArray", &VariableView::showAsArray);
    // Value and List both follow the pointer: one picture.
    valueAction = display("Value", "VariablePointerTarget", "Va&lue", "Show the value of the selected pointer item.",
                          "VariableShowAsValue", &VariableView::showAsValue);
    listAction = display("List", "VariablePointerTarget", "L&ist", "Show the selected pointer item as a list.",
                         "VariableShowAsList", &VariableView::showAsList);
    deleteAllAction = new CorvelAction(QStringLiteral("Delete All Watches"), QStringLiteral("Delete &All Watches"),
                                       QKeySequence(), this, "VariableDeleteAllWatches");
    deleteAllAction->setIconSet(catalogueIcon("ActionDelete"));
    connect(deleteAllAction, &Q3Action::activated, this, &VariableView::deleteAllWatches);
    menu = new CorvelPopupMenu(this, "variable-view-context-menu");
    for (CorvelAction *action : formatActions)
        action->addTo(menu);
    menu->addSeparator();
    for (CorvelAction *action : {stringAction, arrayAction, valueAction, listAction})
        action->addTo(menu);
    menu->addSeparator();
    // These actions are registered elsewhere and shared with this menu; a name that is not
    // registered simply leaves its entry out.
    for (const char *name : {"DebugSetToZero", "DebugSetToOne", "DebugIncrement", "DebugDecrement", "DebugInvert", "DebugNegate"})
        if (Q3Action *shared = registeredAction(name))
            shared->addTo(menu);
    menu->addSeparator();
    if (Q3Action *locate = registeredAction("DebugLocateMemory"))
        locate->addTo(menu);
    // The flag is read once, here, so it has to be set before createActions() is called.
    if (watch) {
        menu->addSeparator();
        deleteAllAction->addTo(menu);
        if (Q3Action *deleteOne = registeredAction("DebugDeleteWatch"))
            deleteOne->addTo(menu);
    }
    menu->addSeparator();
    menu->addAction(catalogueIcon("ExplorerProperty"), QStringLiteral("Pr&operties"), this, &VariableView::properties);
}

// Returns null for a code that is not in formatEntries. The callers use the result at once, so a
// new format code, including one the default setting can give, needs an entry in the table.
CorvelAction *VariableView::formatAction(int format) const
{
    for (int index = 0; index < 6; ++index)
        if (formatEntries[index].code == format)
            return formatActions[index];
    return nullptr;
}

void VariableView::addToolActions(QWidget *strip)
{
    // The strip's order differs from the menu's: unsigned and hexadecimal before decimal.
    for (int format : {2, 8, 11, 16, 10, 1})
        formatAction(format)->addTo(strip);
}

// Makes the enabled and checked states follow the given row, or disables the format actions when
// there is none. While settingActions is true the toggles this causes change no row, so every way
// out has to clear it again.
void VariableView::updateActions(VariableViewItem *row)
{
    settingActions = true;
    // A structure has no number of its own but can still be formatted, because the format is
    // passed down to its members.
    const bool formattable = row && (row->value.isNumeric() || row->childCount() > 0);
    for (CorvelAction *action : formatActions)
        action->setEnabled(formattable);
    if (!row) {
        settingActions = false;
        return;
    }
    formatAction(effectiveFormat(row))->setOn(true);
    // A row displayed as a list keeps the pointer displays available, so the user can switch back
    // from it.
    const bool pointer = row->isPointer || row->listSpec;
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    const bool lists = debugger && debugger->canDisplayLists();
    stringAction->setEnabled(pointer);
    // An array that is no pointer can still be listed again with another start and count.
    arrayAction->setEnabled(pointer || row->isArray);
    valueAction->setEnabled(pointer);
    listAction->setEnabled(pointer && lists);
    // One display shows as chosen; where several apply, the later in the menu wins.
    CorvelAction *shown = nullptr;
    // The modes are those the slots pass to relistItem(): 1 for value, 2 for array, 3 for string.
    // A list is known by its listSpec and not by a mode, so a row with mode 2 and a listSpec shows
    // List as checked.
    if (row->mode == 3)
        shown = stringAction;
    if (row->isArray || row->mode == 2)
        shown = arrayAction;
    if (row->mode == 1)
        shown = valueAction;
    if (row->listSpec)
        shown = listAction;
    for (CorvelAction *action : {stringAction, arrayAction, valueAction, listAction})
        action->setOn(action == shown);
    settingActions = false;
}

void VariableView::selectionChanged(Q3ListViewItem *item)
{
    updateActions(item && item->rtti() == VariableViewItem::Rtti ? static_cast<VariableViewItem *>(item) : nullptr);
}

// Ignores the action being switched off and the checks set by updateActions(); only a real choice
// reaches the selected row and its members.
void VariableView::showAsFormat(bool on, int format)
{
    if (!on || settingActions)
        return;
    if (VariableViewItem *row = selectedRow())
        setFormatRecursive(row, format);
}

void VariableView::showAsBinary(bool on) { showAsFormat(on, 2); }
void VariableView::showAsOctal(bool on) { showAsFormat(on, 8); }
void VariableView::showAsDecimal(bool on) { showAsFormat(on, 10); }
void VariableView::showAsUnsigned(bool on) { showAsFormat(on, 11); }
void VariableView::showAsHexadecimal(bool on) { showAsFormat(on, 16); }
void VariableView::showAsAscii(bool on) { showAsFormat(on, 1); }

// The count of 0 tells relistItem() to keep the string mode; any other count would turn it into an
// array. The empty field name drops an earlier list display.
void VariableView::showAsString()
{
    if (VariableViewItem *row = selectedRow()) {
        relistItem(row, 3, 0, QString(), 0);
        row->explicitChoice = true;
    }
}

void VariableView::showAsValue()
{
    if (VariableViewItem *row = selectedRow()) {
        relistItem(row, 1, 0, QString(), 0);
        row->explicitChoice = true;
    }
}

void VariableView::showAsList()
{
    VariableViewItem *row = selectedRow();
    if (!row)
        return;
    bool ok = false;
    const QString field = QInputDialog::getText(this, QStringLiteral("List display"), QStringLiteral("Name of next field"),
                                                QLineEdit::Normal, QStringLiteral("next"), &ok);
    if (!ok) {
        // The entry the user picked is checked already: the row's own display shows again.
        updateActions(row);
        return;
    }
    // The list is asked for by the field name alone, with mode 0. Accepting an empty name removes
    // the list display instead.
    relistItem(row, 0, 0, field, 0);
    row->explicitChoice = true;
}

// start and count are written only when the dialog is accepted. The dialog returns the start and
// hands back the number of elements through its argument.
bool VariableView::askArraySlice(VariableViewItem *row, int &start, int &count)
{
    ArrayStartSizeDialog dialog(this, unsigned(row->start), unsigned(row->count));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    unsigned elements = 0;
    start = int(dialog.result(elements));
    count = int(elements);
    return true;
}

// For a pointer only the number of elements is asked and the row's start is kept; other rows are
// asked for both. Cancelling calls updateActions(), since the Array entry was already checked by
// the click.
void VariableView::showAsArray()
{
    VariableViewItem *row = selectedRow();
    if (!row)
        return;
    int start = row->start, count = row->count;
    if (row->isPointer) {
        PointerSizeDialog dialog(this, unsigned(row->count));
        if (dialog.exec() != QDialog::Accepted) {
            updateActions(row);
            return;
        }
        count = int(dialog.count());
    } else if (!askArraySlice(row, start, count)) {
        updateActions(row);
        return;
    }
    relistItem(row, 2, count, QString(), start);
    row->explicitChoice = true;
}

// Lists one row again with another display. The row and its members are marked stale,
// addExpression() evaluates the expression anew, and what is still stale afterwards is removed.
void VariableView::relistItem(VariableViewItem *row, int mode, int count, const QString &listField, int start)
{
    row->markStaleRecursive();
    // Only a pointer takes the mode as given. A count other than 0 sets mode 2 for any row, so an
    // array asked for 5 elements from 10 gets start 10 and count 5 here.
    if (row->isPointer)
        row->mode = mode;
    if (count != 0) {
        row->start = start;
        row->count = count;
        row->mode = 2;
    }
    row->setListField(listField);
    row->userDisplay = true;
    // Makes this row the place where the value listed next goes, so it has to be set before
    // addExpression().
    currentParent = row;
    try {
        addExpression(rowContext(row), row->text(ExpressionColumn), row->expression);
        // A row that is still stale was not listed again. The clean-up is then skipped, which
        // keeps the row alive for the callers, who set explicitChoice on it afterwards.
        if (row->state != VariableViewItem::Stale) {
            removeStaleRows();
            selectionChanged(selectedRow());
            row->setOpen(true);
        }
    } catch (const ParserException &error) {
        // The message takes the place of the value, while row->value itself is not touched.
        row->setText(ValueColumn, error.text());
    }
}

// Formats again the top-level rows that follow the default. A top-level row with a format of its
// own is skipped together with its members.
void VariableView::displayModeChanged(EnvironmentPropertyValue *)
{
    for (Q3ListViewItem *item = firstChild(); item; item = item->nextSibling())
        if (item->rtti() == VariableViewItem::Rtti && static_cast<VariableViewItem *>(item)->format == -1)
            setFormatRecursive(static_cast<VariableViewItem *>(item), -1);
}

namespace {
// setAddressText() decides between offset and address, so passing each member its own text is
// enough to apply it. The descent stops at rows that are not structures, as their children get no
// offsets.
void reapplyOffsets(VariableViewItem *row)
{
    for (Q3ListViewItem *child = row->firstChild(); child; child = child->nextSibling()) {
        if (child->rtti() != VariableViewItem::Rtti)
            continue;
        auto *member = static_cast<VariableViewItem *>(child);
        member->setAddressText(member->text(VariableView::AddressColumn));
        if (member->structureParent)
            reapplyOffsets(member);
    }
}
} // namespace

// A change of the offset option only rewrites address texts. Any other option marks the rows stale
// before the rebuild. The placeholder and rows not yet evaluated are left as they are in both
// cases.
void VariableView::environmentOptionChanged(EnvironmentPropertyValue *setting)
{
    const bool offsets = setting == options[ShowStructOffsets];
    for (Q3ListViewItem *item = firstChild(); item; item = item->nextSibling()) {
        if (item->rtti() != VariableViewItem::Rtti || item->text(ExpressionColumn).isEmpty())
            continue;
        auto *row = static_cast<VariableViewItem *>(item);
        if (row->state == VariableViewItem::NotEvaluated)
            continue;
        if (!offsets)
            row->markStaleRecursive();
        else if (row->structureParent)
            reapplyOffsets(row);
    }
    rebuild(mainFrame());
}
