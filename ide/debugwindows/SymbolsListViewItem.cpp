/*
 * Turns a symbol into a row of texts, an icon and three size counters, and orders rows by the
 * tree's sort column. Each row asks SymbolsWindow::columnOfField where a field is shown, so the
 * window must lay out its columns before rows are filled, and rows must be filled again after the
 * layout changes. Group rows carry no symbol: they have a name and the counters, and showSizes
 * writes the counters out.
 */
#include "SymbolsListViewItem.h"

#include "SymbolsWindow.h"

#include <debugger/elfdwarf/ELFSymbolInformation.h>
#include <gui/actions/GuiSettings.h>

#include <QPainter>

namespace {
// A letter on a coloured square: F function, D data, U untyped, I indirect, S section, ? other;
// local symbols in lower case.
QIcon kindIcon(int kind, bool local)
{
    static QMap<int, QIcon> icons;
    const char *letters = nullptr;
    QColor colour;
    switch (kind) {
    case SymbolInformation::Function: letters = "Ff"; colour = QColor(120, 60, 170); break;
    case SymbolInformation::Indirect: letters = "Ii"; colour = QColor(150, 90, 190); break;
    case SymbolInformation::DataObject: letters = "Dd"; colour = QColor(0, 120, 190); break;
    case SymbolInformation::Other: letters = "Uu"; colour = QColor(120, 120, 120); break;
    case SymbolInformation::Section: letters = "SS"; colour = QColor(190, 120, 0); break;
    default: letters = "??"; colour = QColor(90, 90, 90); break;
    }
    // The lowest bit tells local from global and also picks the letter: a local function has an
    // odd key and gets letters[1], 'f'. Section symbols keep the even key, so they have one icon
    // for both.
    const int key = kind * 2 + (local && kind != SymbolInformation::Section ? 1 : 0);
    // Icons are drawn once for each key and shared by the rows that follow.
    auto found = icons.find(key);
    if (found != icons.end())
        return *found;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(letters[key & 1])));
    painter.end();
    return *icons.insert(key, QIcon(pixmap));
}

// Zero gives an empty cell instead of a "0", so rows without such a size stay blank.
QString sizeCell(uint32_t value)
{
    return value ? QString::number(value) + QLatin1Char(' ') : QString();
}
} // namespace

SymbolsListViewItem::SymbolsListViewItem(const QString &name)
{
    setText(0, name);
}

SymbolsListViewItem::SymbolsListViewItem(SymbolInformation *symbol) : info(symbol)
{
    fillFromSymbol();
}

SymbolsListViewItem::SymbolsListViewItem(QTreeWidgetItem *parent, SymbolInformation *symbol)
    : CorvelTreeWidgetItem(parent), info(symbol)
{
    fillFromSymbol();
}

// Section symbols belong to none of the three classes, so a section's own size is not counted
// beside those of the symbols in it.
bool SymbolsListViewItem::isCode(const SymbolInformation &symbol)
{
    if (auto *elf = dynamic_cast<const ELFSymbolInformation *>(&symbol))
        return elf->storage == ELFSymbolInformation::Code && symbol.kind() != SymbolInformation::Section;
    return symbol.kind() == SymbolInformation::Function || symbol.kind() == SymbolInformation::Indirect;
}

bool SymbolsListViewItem::isConst(const SymbolInformation &symbol)
{
    if (auto *elf = dynamic_cast<const ELFSymbolInformation *>(&symbol))
        return elf->storage == ELFSymbolInformation::ReadOnlyData && symbol.kind() != SymbolInformation::Section;
    return symbol.kind() == SymbolInformation::DataObject && symbol.sectionName().startsWith(QLatin1String(".rodata"));
}

bool SymbolsListViewItem::isData(const SymbolInformation &symbol)
{
    if (auto *elf = dynamic_cast<const ELFSymbolInformation *>(&symbol))
        return elf->storage == ELFSymbolInformation::Data && symbol.kind() != SymbolInformation::Section;
    return symbol.kind() == SymbolInformation::DataObject && !isConst(symbol);
}

void SymbolsListViewItem::fillFromSymbol()
{
    const SymbolInformation &symbol = *info;
    // At most one counter is set; a symbol in none of the classes leaves all three at zero.
    if (isCode(symbol))
        code = symbol.size();
    else if (isConst(symbol))
        constant = symbol.size();
    else if (isData(symbol))
        data = symbol.size();
    setText(0, symbol.name());
    setIcon(0, kindIcon(symbol.kind(), symbol.isLocal()));
    for (int kind = 0; kind < FieldCount; ++kind) {
        const int column = SymbolsWindow::columnOfField(kind);
        // Column 0 is the name, so 0 stands for a hidden field; writing there would overwrite the
        // name.
        if (column == 0)
            continue;
        setText(column, fieldText(kind));
        const bool numeric = kind == Range || kind == Size || kind == FrameSize || kind >= Code;
        if (numeric && listViewFont())
            setFont(column, *listViewFont());
    }
}

QString SymbolsListViewItem::fieldText(int kind) const
{
    // The counters are answered before the test for a symbol, because group rows have them too.
    switch (kind) {
    case Code:
        return sizeCell(code);
    case Data:
        return sizeCell(data);
    case Const:
        return sizeCell(constant);
    default:
        break;
    }
    if (!info || kind < 0 || kind >= FieldCount)
        return QStringLiteral("???");
    switch (kind) {
    case Value:
        return info->addressText();
    case Range:
        return info->rangeText();
    case Size:
        return info->sizeText() + QLatin1Char(' ');
    case Section:
        return info->sectionName();
    case Type:
        return info->typeText();
    // Only FrameSize is left here, as the range was tested above and the other kinds have their
    // own cases.
    default:
        return info->frameSizeText() + QLatin1Char(' ');
    }
}

void SymbolsListViewItem::showSizes()
{
    // Hidden fields answer column 0 and are skipped, which keeps the name intact.
    for (int kind : {Code, Const, Data})
        if (const int column = SymbolsWindow::columnOfField(kind))
            setText(column, fieldText(kind));
}

bool SymbolsListViewItem::operator<(const QTreeWidgetItem &o) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // Names compare without regard to case, and this branch also serves a row outside a tree.
    if (column == 0)
        return text(0).toUpper() < o.text(0).toUpper();
    const auto *other = dynamic_cast<const SymbolsListViewItem *>(&o);
    if (!other)
        return false;
    // The column is above 0 from here on, so a hidden field, whose column is 0, cannot match.
    const auto fieldIs = [column](int kind) { return SymbolsWindow::columnOfField(kind) == column; };
    if (fieldIs(Code))
        return code < other->code;
    if (fieldIs(Data))
        return data < other->data;
    if (fieldIs(Const))
        return constant < other->constant;
    // Group rows have no symbol; in the remaining columns they are not less than any row, nor is
    // any row less than them.
    if (!info || !other->info)
        return false;
    if (fieldIs(Value) || fieldIs(Range))
        return info->address() < other->info->address();
    if (fieldIs(Size))
        return int32_t(info->size()) < int32_t(other->info->size());
    if (fieldIs(FrameSize))
        return info->stackUsage() < other->info->stackUsage();
    return false;
}
