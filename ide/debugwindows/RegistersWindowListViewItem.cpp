#include "RegistersWindowListViewItem.h"
#include "RegisterAccess.h"
#include "RegistersWindow.h"

#include <project/elements/ProjectElement.h>

#include <base/memmap/DebuggerRegister.h>

RegistersWindowListViewItem::RegistersWindowListViewItem(RegistersWindow *owner, QTreeWidgetItem *group,
                                                         const DebuggerRegister &description)
    : CorvelTreeWidgetItem(group), window(owner)
{
    setText(0, QString::fromUtf8(description.name ? description.name : ""));
    location = description.number;
    if (description.size) {
        width = uint32_t(description.size);
    } else {
        RegisterAccess *debugger = window->registerAccess();
        width = debugger ? debugger->defaultRegisterSize() : 4;
    }
    access = description.access;
    this->description = QString::fromUtf8(description.description ? description.description : "");
    isRegisterNumber = description.isRegisterNumber;
    isDebugRegister = description.isDebugRegister;
    // Descriptions read from XML mark the floating-point format; the others have none.
    isFloat = description.flag1 && description.flag3;
    setText(2, isRegisterNumber ? QString(10, QLatin1Char(' ')) : QStringLiteral("0x") + QString::number(location, 16));
}

void RegistersWindowListViewItem::display(uint64_t shown, const QColor &colour)
{
    setText(1, formatRegisterValue(shown, width, 0, format, isFloat, window->digitSeparatorShown()));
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
    return window->digitSeparatorChoice();
}

bool RegistersWindowListViewItem::readFromTarget(uint64_t at, uint32_t size, uint64_t &result)
{
    RegisterAccess *debugger = window->registerAccess();
    if (!debugger)
        return false;
    if (isDebugRegister)
        return debugger->readDebugRegister(uint32_t(at), size, result);
    return debugger->readRegister(uint32_t(at), size, isRegisterNumber, result);
}

bool RegistersWindowListViewItem::writeToTarget(uint64_t at, uint32_t size, uint64_t newValue)
{
    RegisterAccess *debugger = window->registerAccess();
    if (!debugger)
        return false;
    if (isDebugRegister)
        return debugger->writeDebugRegister(uint32_t(at), size, newValue);
    if (!debugger->writeRegister(uint32_t(at), size, newValue, isRegisterNumber))
        return false;
    debugger->registerWritten(uint32_t(at), isRegisterNumber);
    return true;
}

void RegistersWindowListViewItem::readValue(bool force)
{
    if (!force && (access == WriteOnly || access == NoAccess))
        return;
    uint64_t read = 0;
    if (!readFromTarget(location, width, read))
        return;
    setValue(read);
    for (int i = 0; i < childCount(); ++i)
        if (BitFieldListViewItemBase *field = registerRowBase(child(i)); field && field->location < 64)
            field->setValue(uint32_t(read >> field->location & (field->width >= 32 ? 0xFFFFFFFFu : (1u << field->width) - 1)));
}

void RegistersWindowListViewItem::commit(uint64_t newValue)
{
    if (access != ReadOnly)
        writeToTarget(location, width, newValue);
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
