#pragma once
// A register bit field's row whose value is one of a list of named values: the value column shows
// the label of the current value and a combo box offers the labels "NAME (value)".
#include "BitFieldListViewItemBase.h"

#include <QStringList>
#include <QVector>

class BitFieldControllerListItem : public BitFieldListViewItemBase
{
    Q_OBJECT

public:
    BitFieldControllerListItem(QTreeWidgetItem *registerItem, uint32_t lowestBit, uint32_t width, const QString &name,
                               int access, const QVector<qint32> &values, const QStringList &valueNames);

    const QStringList &valueNames() const { return labels; }
    const QVector<qint32> &values() const { return numbers; }
    // The position of the current value among the values; 0 when it is none of them.
    int currentIndex() const;
    // Shows the label of the first value equal to the value, in the colour; a value without a
    // label leaves the row as it was.
    void setValueText(quint64 value, const QColor &colour);
    // Parses a number and writes it into the field's bits.
    void setValueText(const QString &text) override;
    void display(uint64_t shown, const QColor &colour) override { setValueText(quint64(shown), colour); }
    // The user chose the value at that position; it is written into the register.
    void selectValue(int index);
    // The value, in decimal, whose label the value column shows; empty when none matches.
    QString valueTextOfLabel() const;

public slots:
    // The user chose the value of that label; an unknown label changes nothing.
    void activated(const QString &label);

private:
    int indexOfValue(uint64_t fieldValue) const;

    QVector<qint32> numbers;
    QStringList labels;
};
