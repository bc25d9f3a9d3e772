#pragma once
// A register bit field's row in a tree widget whose value is one of a list of named values: the
// value column shows the name of the current value and a combo box offers the names.
#include "CorvelTreeWidgetItem.h"

#include <QList>
#include <QStringList>

class QColor;
class QTreeWidget;

class BitFieldControllerListItem : public CorvelTreeWidgetItem
{
public:
    BitFieldControllerListItem(QTreeWidget *parent, const QStringList &valueNames, const QList<quint64> &values,
                               quint64 current);

    const QStringList &valueNames() const { return names; }
    const QList<quint64> &values() const { return numbers; }
    quint64 currentValue() const { return current; }
    // The position of the current value among the values; 0 when it is none of them.
    int currentValueIndex() const;
    // Shows the name of the first value equal to the value, in the colour; a value without a
    // name leaves the row as it was.
    void setValueText(quint64 value, const QColor &colour);
    // The user chose the value of that name; an unknown name changes nothing.
    void activated(const QString &name);
    // The user chose the value at that position; the row takes it (a register's row writes it).
    virtual void selectValue(int index);

private:
    QStringList names;
    QList<quint64> numbers;
    quint64 current;
};
