/*
 * Holds one search hit as a tree row, paints it with the match coloured, and opens it on request.
 * setResult turns a source line into the row's text and shifts the match column to suit;
 * paintEvent relies on that shifted column, while the tool tip, the description and locate use the
 * original position. Group rows add just a name and a key shown as tool tip.
 */
#include "TextFileResultItem.h"

#include <gui/actions/GuiSettings.h>
#include <settings/ColorSchemes.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

std::function<void(const Path &, int, int, int)> TextFileResultItem::openHit;

TextFileResultItem::TextFileResultItem(QTreeWidgetItem *parent, const Path &path, int line, int column, int length,
                                       const QString &text)
    : CorvelTreeWidgetItemWidget(parent), path(path), hitColumn(column), hitLine(line), hitLength(length),
      rowText(text), matchStart(column)
{
    setText(0, text);
}

TextFileResultItem::TextFileResultItem(QTreeWidgetItem *parent)
    : CorvelTreeWidgetItemWidget(parent), hitColumn(0), hitLine(-1), hitLength(0)
{
}

void TextFileResultItem::setResult(const Path &file, int column, int line, int length, const QString &lineText,
                                   bool flat)
{
    path = file;
    hitColumn = column;
    hitLine = line;
    hitLength = length;
    int indent = 0;
    while (indent < lineText.size() && lineText[indent].isSpace())
        ++indent;
    const QString prefix =
        flat ? path.toString() + QLatin1Char('(') + QString::number(line + 1) + QStringLiteral("):") : QString();
    rowText = prefix + lineText.mid(indent);
    // Moves the match right by the prefix and left by the blanks removed. Column 8 after 4 blanks
    // becomes 4; in a flat row with the prefix "/a.c(12):", 9 characters long, it becomes 8 + 9 -
    // 4 = 13.
    matchStart = column + prefix.size() - indent;
    setText(0, rowText);
    if (const QFont *font = listViewFont())
        QWidget::setFont(*font);
    // Measured after the list's font is set, since paintEvent draws with that same font.
    setData(0, Qt::SizeHintRole, QFontMetrics(QWidget::font()).boundingRect(rowText).size());
}

void TextFileResultItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colors = parentWidget() ? parentWidget()->palette() : palette();
    const bool selected = isSelected();
    painter.fillRect(rect(), colors.brush(selected ? QPalette::Highlight : QPalette::Base));
    const QFontMetrics metrics(QWidget::font());
    const int baseline = metrics.ascent();
    // The text outside the match keeps the painter's own pen, the row widget's foreground.
    const QPen normal = painter.pen();
    if (hitLength < 1) {
        // One run, so no kerning pair is split where an empty match would stand.
        painter.drawText(0, baseline, rowText);
        return;
    }
    // A match that begins in the removed blanks has a negative start, and one that runs beyond the
    // line is too long. Both values are held inside the row: start 5 and length 12 in a row of 10
    // characters give a length of 5.
    const int start = qBound(0, matchStart, int(rowText.size()));
    const int length = qBound(0, hitLength, int(rowText.size()) - start);
    int x = 0;
    // Draws one part and moves x on by its advance width, so the three parts must be drawn from
    // left to right.
    const auto draw = [&](const QString &part, const QPen &pen) {
        painter.setPen(pen);
        painter.drawText(x, baseline, part);
        x += metrics.horizontalAdvance(part);
    };
    draw(rowText.left(start), normal);
    const QColor highlight = ColorSchemes::instance().currentScheme().entries[ColorScheme::TextHighlight].color;
    draw(rowText.mid(start, length), QPen(highlight));
    draw(rowText.mid(start + length), normal);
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
    // Calling an empty std::function throws, so the hook is tested as well as the line.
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

GroupItem::GroupItem(QTreeWidget *tree, const QString &name, const QString &key)
    : CorvelTreeWidgetItem(tree), groupName(name), groupKey(key)
{
    setText(0, name);
}

QVariant GroupItem::data(int column, int role) const
{
    // A group without a key falls through to the base class for its tool tip.
    if (column == 0 && role == Qt::ToolTipRole && !groupKey.isEmpty())
        return QStringLiteral("<center><p>") + groupKey + QStringLiteral("</p></center>");
    return CorvelTreeWidgetItem::data(column, role);
}

GroupItem::~GroupItem() = default;
