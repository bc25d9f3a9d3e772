#include "TextFileResultItem.h"

#include <QFileInfo>
#include <QStringList>

std::function<void(const Path &, int, int, int)> TextFileResultItem::openHit;

TextFileResultItem::TextFileResultItem(QTreeWidgetItem *parent, const Path &path, int line, int column, int length,
                                       const QString &text)
    : CorvelTreeWidgetItemWidget(parent), path(path), hitColumn(column), hitLine(line), hitLength(length),
      rowText(text)
{
    setText(0, text);
}

TextFileResultItem::~TextFileResultItem() = default;

bool TextFileResultItem::matches(const QStringList &words) const
{
    for (const QString &word : words)
        if (!rowText.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

QString TextFileResultItem::description() const
{
    return QLatin1Char('"') + QFileInfo(path.toString()).fileName() + QStringLiteral("\", line ") +
           QString::number(hitLine + 1);
}

void TextFileResultItem::locate()
{
    if (hitLine >= 0 && openHit)
        openHit(path, hitLine, hitColumn, hitLength);
}

QVariant TextFileResultItem::data(int column, int role) const
{
    if (column == 0 && role == Qt::ToolTipRole)
        return QStringLiteral("<center><p>") + path.toString() + QStringLiteral("</p><p><b>Column:</b> ") +
               QString::number(hitColumn + 1) + QStringLiteral("&nbsp;&nbsp;<b>Line:</b> ") +
               QString::number(hitLine + 1) + QStringLiteral("</p></center>");
    return CorvelTreeWidgetItem::data(column, role);
}

GroupItem::GroupItem(QTreeWidget *tree, const QString &name) : CorvelTreeWidgetItem(tree), groupName(name)
{
    setText(0, name);
}

GroupItem::~GroupItem() = default;
