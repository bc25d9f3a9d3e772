/*
 * Keeps a tree row's last value and derives the change mark and text colour from each new one,
 * leaving the text to the subclass's display. Writes go the other way, from a field row up to the
 * row that registerRow finds. The two paths meet only through the tree, so a field row needs its
 * parent for writing but not for showing.
 */
#include "BitFieldListViewItemBase.h"

#include <settings/ColorSchemes.h>

#include <QPixmap>
#include <QTreeWidget>

namespace {

QIcon markIcon(bool changedValue)
{
    QPixmap square(16, 16);
    square.fill(changedValue ? QColor(Qt::red) : QColor(Qt::gray));
    return QIcon(square);
}

} // namespace

BitFieldListViewItemBase::BitFieldListViewItemBase(QTreeWidgetItem *parent, uint64_t position, uint32_t size,
                                                   const QString &name, int accessCode, bool withStateIcon)
    : QObject(nullptr), CorvelTreeWidgetItem(parent), location(position), width(size), access(accessCode)
{
    // A Qt 5 row starts user-checkable; only the one-bit field rows are.
    setFlags(flags() & ~Qt::ItemIsUserCheckable);
    if (withStateIcon)
        setIcon(0, markIcon(false));
    setText(0, name);
    for (int column = 0; column < 3; ++column)
        setFont(column, rowFont());
}

QFont &BitFieldListViewItemBase::rowFont()
{
    static QFont font;
    return font;
}

void BitFieldListViewItemBase::setValue(uint64_t newValue)
{
    // Must be computed before value is overwritten. The first value never counts as a change;
    // after 5, a 7 marks the row, and a second 7 clears the mark again.
    changed = valid && newValue != value;
    setIcon(0, markIcon(changed));
    QColor colour =
        ColorSchemes::instance().currentScheme().entries[changed ? ColorScheme::ValueChanged : ColorScheme::Value].color;
    // A scheme without a valid colour falls back to the tree's text colour, and a row outside a
    // tree to black.
    if (!colour.isValid() && treeWidget())
        colour = treeWidget()->palette().color(QPalette::Text);
    if (!colour.isValid())
        colour = Qt::black;
    if (access == ReadOnly)
        colour.setAlpha(128);
    value = newValue;
    valid = true;
    display(newValue, colour);
}

void BitFieldListViewItemBase::writeField(uint32_t lowest, uint32_t count, uint32_t field)
{
    // The test against this stops endless recursion when the row is itself the register row.
    if (BitFieldListViewItemBase *owner = registerRow(); owner && owner != this)
        owner->writeField(lowest, count, field);
}

BitFieldListViewItemBase *BitFieldListViewItemBase::registerRow()
{
    // The qualification is needed because QObject has a parent() too, and rows are built with a
    // null QObject parent.
    return isRegisterRow() ? this : registerRowBase(QTreeWidgetItem::parent());
}

void BitFieldListViewItemBase::clearValueText()
{
    setText(1, QString());
}

BitFieldListViewItemBase *registerRowBase(QTreeWidgetItem *item)
{
    return dynamic_cast<BitFieldListViewItemBase *>(item);
}
