/*
 * Holds the state of one row: its value, address, format and display, and whether the last listing
 * left it changed, unchanged or stale. Every constructor passes through init() and reset(), so a
 * row starts out blank. Staleness spreads down to the members, while the colour of a change
 * spreads up to the parents. The value text is derived from value and format, so it can be rebuilt
 * at any time. Options and listing pointers are reached through the owning view, from which the
 * destructor withdraws the row.
 */
#include "VariableViewItem.h"

#include "VariableView.h"

#include <base/xml/XMLElement.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>

#include <algorithm>

namespace {
QColor schemeColor(ColorScheme::Entry entry)
{
    return ColorSchemes::instance().currentScheme().entries[entry].color;
}

// The whole text has to be a decimal number: "12" passes, while "", "-1" and "0x10" do not.
bool readsAsUnsigned(const QString &text, qulonglong &number)
{
    bool ok = false;
    number = text.toULongLong(&ok, 10);
    return ok;
}
} // namespace

VariableViewItem::VariableViewItem(VariableView *view, Q3ListViewItem *after) : CorvelListViewItem(view, after)
{
    init();
    // Only top-level rows take an ordinal; it lets compare() restore the order in which they were
    // created.
    ordinal = view->nextOrdinal();
}

VariableViewItem::VariableViewItem(VariableViewItem *parent, Q3ListViewItem *after)
    : CorvelListViewItem(parent, after), parentItem(parent)
{
    init();
}

// Makes a row that shows a given text without having evaluated anything. The delegated constructor
// resets all fields first, so format and state have to be set in this body to last.
VariableViewItem::VariableViewItem(VariableView *view, Q3ListViewItem *after, const QString &fileName,
                                   const Path &path, int line, const QString &name, const QString &expression,
                                   const QString &valueText, int format)
    : VariableViewItem(view, after)
{
    this->fileName = fileName;
    this->path = path;
    this->line = line;
    this->expression = expression;
    this->format = format;
    setText(VariableView::ExpressionColumn, name);
    setText(VariableView::ValueColumn, valueText);
    digitSeparator = view->option(VariableView::ShowDigitSeparator);
    state = NotEvaluated;
}

VariableViewItem::~VariableViewItem()
{
    // The view may still point at the row as the place of the next listed value.
    if (VariableView *owner = variableView()) {
        if (owner->currentParent == this)
            owner->currentParent = nullptr;
        if (owner->spareRow == this)
            owner->spareRow = nullptr;
        // Entries are set to null and not erased, so the other parents keep their positions.
        std::replace(owner->parents.begin(), owner->parents.end(), this, static_cast<VariableViewItem *>(nullptr));
    }
}

void VariableViewItem::init()
{
    setFixedFont(true);
    reset();
}

// Gives null when the owner is not a VariableView, which is why callers test the result.
VariableView *VariableViewItem::variableView() const
{
    return qobject_cast<VariableView *>(static_cast<QObject *>(ownerView()));
}

// Blanks the row for reuse. The text of the expression column, the parent and the ordinal are
// kept.
void VariableViewItem::reset()
{
    for (int column = VariableView::ValueColumn; column <= VariableView::TypeColumn; ++column)
        setText(column, QString());
    markUnchanged();
    value = previousValue = ExpressionValue();
    format = -1;
    fileName.clear();
    path = Path();
    line = 0;
    expression.clear();
    typeText.clear();
    address = 0;
    byteSize = bitSize = age = 0;
    userDisplay = explicitChoice = isPointer = isArray = false;
    mode = start = count = 0;
    listSpec.reset();
    listField.clear();
    digitSeparator = nullptr;
    structureParent = false;
    setOpen(false);
    setExpandable(false);
}

// Colours the parents too, so a change inside a closed structure can be seen from outside. Only
// this row's state becomes Changed, and a row without value text keeps the normal colour.
void VariableViewItem::markChanged()
{
    state = Changed;
    for (VariableViewItem *row = this; row; row = row->parentItem)
        row->setColumnTextColor(VariableView::ValueColumn,
                                schemeColor(row->text(VariableView::ValueColumn).isEmpty() ? ColorScheme::Value
                                                                                           : ColorScheme::ValueChanged));
}

void VariableViewItem::markUnchanged()
{
    state = Unchanged;
    setColumnTextColor(VariableView::ValueColumn, schemeColor(ColorScheme::Value));
}

void VariableViewItem::markStaleRecursive()
{
    state = Stale;
    for (Q3ListViewItem *child = firstChild(); child; child = child->nextSibling())
        if (child->rtti() == Rtti)
            static_cast<VariableViewItem *>(child)->markStaleRecursive();
}

// The placeholder has no value to show. Without a digitSeparator option the digits stay ungrouped.
void VariableViewItem::refreshValueText()
{
    if (text(VariableView::ExpressionColumn).isEmpty())
        return;
    setText(VariableView::ValueColumn,
            VariableView::formatValue(value, format, digitSeparator && digitSeparator->boolValue()));
}

void VariableViewItem::setAddressText(const QString &text)
{
    // Base 0 accepts the 0x prefix: "0x1000" is read as 4096. Unreadable text gives address 0,
    // which also rules out an offset.
    bool ok = false;
    address = text.toULongLong(&ok, 0);
    if (!ok)
        address = 0;
    VariableView *owner = variableView();
    if (owner && owner->optionOn(VariableView::ShowStructOffsets) && address && parentItem &&
        parentItem->structureParent) {
        // The parent's address may not have been read yet, so it is taken from its text once and
        // kept.
        if (!parentItem->address) {
            bool parentOk = false;
            parentItem->address = parentItem->text(VariableView::AddressColumn).toULongLong(&parentOk, 0);
        }
        if (parentItem->address) {
            // With the parent at 0x1000 and the member at 0x1008 the column shows "+0x8". The
            // address field keeps the absolute value, which nested structures need for their own
            // offsets.
            const int32_t offset = int32_t(address - parentItem->address);
            setText(VariableView::AddressColumn, QStringLiteral("+0x") + QString::number(offset, 16));
            return;
        }
    }
    setText(VariableView::AddressColumn, text);
    setColumnTextColor(VariableView::AddressColumn, schemeColor(ColorScheme::Address));
}

void VariableViewItem::setListField(const QString &field)
{
    listField = field;
    // Without a listSpec the row no longer counts as a list in updateActions().
    if (field.isEmpty()) {
        listSpec.reset();
        return;
    }
    listSpec = std::make_unique<XMLElement>("List");
    listSpec->setAttribute("Head", "*($(T)*)HEAD");
    listSpec->setAttribute("Data", "*($(T))CURRENT");
    // The debugger reads at most 1023 characters of the "Next" text.
    const QByteArray next = (QStringLiteral("(*($(T))CURRENT).") + field).left(1023).toUtf8();
    listSpec->setAttribute("Next", next.constData());
}

// Tries the special orders before the plain text order. The placeholder's result changes sign with
// the direction because the view reverses the order when descending.
int VariableViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    const QString mine = text(VariableView::ExpressionColumn), theirs = other->text(VariableView::ExpressionColumn);
    // The placeholder row stays last whichever way the view is sorted.
    if (mine.isEmpty() != theirs.isEmpty())
        return (mine.isEmpty() ? 1 : -1) * (ascending ? 1 : -1);
    qulonglong a = 0, b = 0;
    // Numeric names, such as array indexes, are ordered as numbers whichever column is sorted, so
    // 9 comes before 10.
    if (readsAsUnsigned(mine, a) && readsAsUnsigned(theirs, b))
        return a < b ? -1 : a > b ? 1 : 0;
    if (column == VariableView::SizeColumn && readsAsUnsigned(text(column), a) &&
        readsAsUnsigned(other->text(column), b))
        return a < b ? -1 : a > b ? 1 : 0;
    if (column == VariableView::OrdinalColumn && other->rtti() == Rtti) {
        const unsigned theirOrdinal = static_cast<const VariableViewItem *>(other)->ordinal;
        return ordinal < theirOrdinal ? -1 : ordinal > theirOrdinal ? 1 : 0;
    }
    return CorvelListViewItem::compare(other, column, ascending);
}

// clickedItem() left ungrouped digits in the cell; they are replaced by the normal text before the
// editor closes.
void VariableViewItem::cancelRename(int column)
{
    if (column == VariableView::ValueColumn)
        refreshValueText();
    CorvelListViewItem::cancelRename(column);
}
