/*
 * Moves register values between the debugger and the tree. The debugger is looked up through the
 * row's tree and the window around it at each access, so nothing here works until the row is
 * inside such a window. Typed text and single-field edits both end in commit, which writes and
 * then reads back where the register can be read; a read also refreshes the child rows of the
 * register's bit fields.
 */
#include "RegistersWindowListViewItem.h"
#include "RegisterAccess.h"
#include "RegistersWindow.h"

#include <settings/PropertyValue.h>

#include <QTreeWidget>

namespace {

RegistersWindow *windowOf(const QTreeWidget *tree)
{
    // A null tree starts the walk at null, so the result is null as well.
    for (QWidget *widget = tree ? tree->parentWidget() : nullptr; widget; widget = widget->parentWidget())
        if (auto *window = qobject_cast<RegistersWindow *>(widget))
            return window;
    return nullptr;
}

} // namespace

RegistersWindowListViewItem::RegistersWindowListViewItem(QTreeWidgetItem *parentItem, uint64_t position, uint32_t size,
                                                         const QString &name, int accessCode,
                                                         PropertyValue *displayOptionValue)
    : BitFieldListViewItemBase(parentItem, position, size, name, accessCode, true), displayOption(displayOptionValue)
{
    // The lookup needs the row to be in its tree already, which the base constructor sees to
    // through parentItem. Without a debugger the size falls back to 4.
    if (!size) {
        RegisterAccess *debugger = registerAccess();
        width = debugger ? debugger->defaultRegisterSize() : 4;
    }
}

RegisterAccess *RegistersWindowListViewItem::registerAccess() const
{
    RegistersWindow *window = windowOf(treeWidget());
    return window ? window->registerAccess() : nullptr;
}

void RegistersWindowListViewItem::display(uint64_t shown, const QColor &colour)
{
    setText(1, formatRegisterValue(shown, width, 0, format, isFloat, displayOption && displayOption->boolValue()));
    setForeground(1, colour);
}

bool RegistersWindowListViewItem::operator<(const QTreeWidgetItem &other) const
{
    if (auto *registerRow = dynamic_cast<const RegistersWindowListViewItem *>(&other))
        return location < registerRow->location;
    return CorvelTreeWidgetItem::operator<(other);
}

int RegistersWindowListViewItem::digitSeparatorSetting() const
{
    return displayOption ? displayOption->intValue() : -1;
}

bool RegistersWindowListViewItem::readFromTarget(uint64_t at, uint32_t size, uint64_t &result)
{
    RegisterAccess *debugger = registerAccess();
    if (!debugger)
        return false;
    if (isDebugRegister)
        return debugger->readDebugRegister(uint32_t(at), size, result);
    return debugger->readRegister(uint32_t(at), size, isRegisterNumber, result);
}

bool RegistersWindowListViewItem::writeToTarget(uint64_t at, uint32_t size, uint64_t newValue)
{
    RegisterAccess *debugger = registerAccess();
    if (!debugger)
        return false;
    if (isDebugRegister)
        return debugger->writeDebugRegister(uint32_t(at), size, newValue);
    if (!debugger->writeRegister(uint32_t(at), size, newValue, isRegisterNumber))
        return false;
    // Reached only after a successful write of an ordinary register; debug registers return
    // earlier and are not reported.
    debugger->registerWritten(uint32_t(at), isRegisterNumber);
    return true;
}

void RegistersWindowListViewItem::readValue(bool force)
{
    if (!force && (access == WriteOnly || access == NoAccess))
        return;
    uint64_t read = 0;
    // A failed read leaves the old value and the fields as they are.
    if (!readFromTarget(location, width, read))
        return;
    setValue(read);
    // Each field gets its own bits moved down to bit 0: from 0xA5, a field at location 4 with
    // width 4 shows 0xA. The tests on 64 and 32 keep both shifts below the width of their types,
    // beyond which C++ leaves them undefined.
    for (int i = 0; i < childCount(); ++i)
        if (BitFieldListViewItemBase *field = registerRowBase(child(i)); field && field->location < 64)
            field->setValue(uint32_t(read >> field->location & (field->width >= 32 ? 0xFFFFFFFFu : (1u << field->width) - 1)));
}

void RegistersWindowListViewItem::commit(uint64_t newValue)
{
    if (access != ReadOnly)
        writeToTarget(location, width, newValue);
    // What cannot be read back is shown as written; otherwise the target's own answer replaces the
    // typed value, also on a read-only row.
    if (access == WriteOnly || access == NoAccess)
        setValue(newValue);
    else
        readValue(false);
}

void RegistersWindowListViewItem::setValueText(const QString &text)
{
    commit(parseRegisterText(text, width, format, isFloat));
}

void RegistersWindowListViewItem::writeField(uint32_t lowest, uint32_t count, uint32_t field)
{
    // The other bits come from the value the row last held, not from a new read.
    commit(replaceBitField(value, lowest, count, field));
}

void RegistersWindowListViewItem::setFormat(int newFormat)
{
    format = newFormat;
    refreshDisplay();
}

void RegistersWindowListViewItem::refreshDisplay()
{
    if (valid)
        setValue(value);
}
