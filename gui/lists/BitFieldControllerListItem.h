#pragma once
// A register bit field's row in a tree widget: the names of its values, their numbers and the
// current value; choosing a name sets the value.
#include "CorvelTreeWidgetItem.h"

#include <QList>
#include <QStringList>

class QModelIndex;
class QTreeWidget;

class BitFieldControllerListItem : public CorvelTreeWidgetItem
{
public:
    BitFieldControllerListItem(QTreeWidget *parent, const QStringList &valueNames, const QList<quint64> &values,
                               quint64 current);

    const QStringList &valueNames() const { return names; }
    const QList<quint64> &values() const { return numbers; }
    quint64 currentValue() const { return current; }
    void setCurrentValue(quint64 value) { current = value; }
    // The position of the current value among the values; 0 when it is none of them.
    int currentValueIndex() const;
    // The user chose the value of that name; an unknown name changes nothing.
    virtual void valueChosen(const QString &name);

private:
    QStringList names;
    QList<quint64> numbers;
    quint64 current;
};

// The row of the index when it is a bit field's, else null.
BitFieldControllerListItem *bitFieldItemAt(QTreeWidget *tree, const QModelIndex &index);
