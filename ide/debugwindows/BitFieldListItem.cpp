#include "BitFieldListItem.h"
#include "RegistersWindowListViewItem.h"

#include <base/memmap/DebuggerRegister.h>

namespace {

QStringList enumLabels(const DebuggerRegisterField &field)
{
    QStringList labels;
    for (const DebuggerRegisterEnum &entry : field.enums)
        labels << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(entry.name ? entry.name : "")).arg(int32_t(entry.value));
    return labels;
}

QList<quint64> enumValues(const DebuggerRegisterField &field)
{
    QList<quint64> values;
    for (const DebuggerRegisterEnum &entry : field.enums)
        values << entry.value;
    return values;
}

} // namespace

RegistersWindowListViewItem *BitFieldRow::registerRow()
{
    return static_cast<RegistersWindowListViewItem *>(treeItem()->parent());
}

void BitFieldRow::setValueText(const QString &text)
{
    registerRow()->writeField(uint32_t(location), width, uint32_t(parseRegisterText(text, 0, Hexadecimal, false)));
}

void BitFieldRow::describe(const DebuggerRegisterField &field, const RegistersWindowListViewItem &owner)
{
    location = field.start;
    width = field.size ? field.size : 1;
    access = owner.access;
    isFloat = owner.isFloat;
    description = QString::fromUtf8(field.description ? field.description : "");
    QTreeWidgetItem *item = treeItem();
    item->setText(0, QString::fromUtf8(field.name ? field.name : ""));
    item->setText(2, bitRangeText(uint32_t(location), width));
}

BitFieldListItem::BitFieldListItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field)
    : CorvelTreeWidgetItem(owner)
{
    describe(field, *owner);
}

void BitFieldListItem::display(uint64_t shown, const QColor &colour)
{
    setText(1, formatRegisterValue(shown, 0, width, format, false, false));
    setForeground(1, colour);
}

void BitFieldListItem::setFormat(int newFormat)
{
    format = newFormat;
    if (valid)
        setValue(value);
}

BitFieldCheckedListItem::BitFieldCheckedListItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field)
    : CorvelTreeWidgetItem(owner)
{
    describe(field, *owner);
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(1, Qt::Unchecked);
}

void BitFieldCheckedListItem::setValueText(const QString &text)
{
    registerRow()->writeField(uint32_t(location), 1, text == QLatin1String("1") ? 1 : 0);
}

void BitFieldCheckedListItem::display(uint64_t shown, const QColor &colour)
{
    setCheckState(1, shown ? Qt::Checked : Qt::Unchecked);
    setText(1, shown ? QStringLiteral("1") : QStringLiteral("0"));
    setForeground(1, colour);
}

RegisterEnumFieldItem::RegisterEnumFieldItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field)
    : BitFieldControllerListItem(nullptr, enumLabels(field), enumValues(field), 0)
{
    owner->addChild(this);
    describe(field, *owner);
}

void RegisterEnumFieldItem::selectValue(int index)
{
    if (index >= 0 && index < values().size())
        registerRow()->writeField(uint32_t(location), width, uint32_t(values().at(index)));
}

QString RegisterEnumFieldItem::valueTextOfLabel() const
{
    const int at = valueNames().indexOf(text(1));
    return at < 0 || at >= values().size() ? QString() : QString::number(int32_t(values().at(at)));
}
