#include "CorvelTreeWidget.h"

#include <gui/groups/ShellHost.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/schemes/SchemeColors.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

QColor CorvelTreeWidget::gridLineColor(const QWidget *widget)
{
    if (themeStyleSheetActive)
        return widget->palette().color(QPalette::Mid);
    const QStyleOption option;
    return QColor::fromRgb(QRgb(widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, nullptr)));
}

CorvelTreeWidget::CorvelTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setFrameStyle(QFrame::NoFrame);
    if (themeStyleSheetActive)
        return;
    updateStyleSheet();
    followColorScheme(this, SLOT(updateStyleSheet()));
}

CorvelTreeWidget::~CorvelTreeWidget() = default;

void CorvelTreeWidget::updateStyleSheet()
{
    const QString text = schemeTextColor(this).name();
    const QString selection = schemeSelectionColor(this).name();
    setStyleSheet(QStringLiteral("QTreeWidget{outline:0;selection-background-color:") + selection +
                  QStringLiteral(";} QTreeWidget::item:selected{color:") + text + QStringLiteral(";background:") +
                  selection + QStringLiteral(";} QTreeWidget::item:hover:selected{color:") + text +
                  QStringLiteral(";background:") + selection +
                  QStringLiteral(";} QTreeWidget::item:hover{background:transparent;}"));
    const QColor grid = gridLineColor(this);
    const QString button = palette().color(QPalette::Button).name();
    header()->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:") + button +
                            QStringLiteral(";border:1px solid ") + grid.name() + QStringLiteral(";padding:4px;}"));
}

void CorvelTreeWidget::setStretchColumn(int column)
{
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(column, QHeaderView::Stretch);
    stretchColumn = column;
}

void CorvelTreeWidget::resizeColumnsToContents(int stretch)
{
    setStretchColumn(stretch);
    for (int c = 0; c < columnCount(); ++c)
        if (c != stretch)
            resizeColumnToContents(c);
}

void CorvelTreeWidget::setEmptyMessage(const QString &text, int style, float value)
{
    message.set(text, style, value, viewport());
}

void CorvelTreeWidget::setOverlayFlag(bool on)
{
    drawColumnLines = on;
    viewport()->update();
}

void CorvelTreeWidget::copy()
{
    if (auto *item = dynamic_cast<CorvelTreeWidgetItem *>(currentItem()))
        QApplication::clipboard()->setText(item->copyText(), QClipboard::Clipboard);
}

static void collectLines(QTreeWidgetItem *item, int depth, QStringList &lines)
{
    auto *row = dynamic_cast<CorvelTreeWidgetItem *>(item);
    if (!row)
        return;
    lines.append(QString(2 * depth, QLatin1Char(' ')) + row->copyText());
    for (int i = 0; i < item->childCount(); ++i)
        collectLines(item->child(i), depth + 1, lines);
}

void CorvelTreeWidget::copyAllText()
{
    QStringList lines;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectLines(topLevelItem(i), 0, lines);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')), QClipboard::Clipboard);
}

bool CorvelTreeWidget::anyRowShown() const
{
    for (QTreeWidgetItemIterator it(const_cast<CorvelTreeWidget *>(this)); *it; ++it)
        if (!(*it)->treeWidget() || !(*it)->isHidden())
            return true;
    return false;
}

void CorvelTreeWidget::paintEvent(QPaintEvent *e)
{
    QTreeWidget::paintEvent(e);
    const bool showMessage = !message.text.isEmpty() && !anyRowShown();
    QPainter p(viewport());
    if (showMessage) {
        message.paint(&p, font(), QRect(0, 0, viewport()->width(), viewport()->height()));
    } else if (drawColumnLines) {
        p.setPen(gridLineColor(this));
        for (int c = 0; c < header()->count(); ++c) {
            if (header()->isSectionHidden(c) || header()->visualIndex(c) < 0)
                continue;
            const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
            p.drawLine(x, 0, x, viewport()->height());
        }
    }
    if (stretchColumn >= 0) {
        header()->setSectionResizeMode(stretchColumn, QHeaderView::Interactive);
        // Long texts in the other columns of a narrow view must not squeeze this one below its own
        // contents: the view scrolls instead.
        const int contents = std::max(sizeHintForColumn(stretchColumn), header()->sectionSizeHint(stretchColumn));
        if (columnWidth(stretchColumn) < contents)
            setColumnWidth(stretchColumn, contents);
        stretchColumn = -1;
    }
}

void CorvelTreeWidget::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QTreeWidgetItem *item = itemFromIndex(index);
    if (!item || item->childCount() == 0 || (!rootIsDecorated() && !item->parent()))
        return;
    const QPixmap &arrow = item->isExpanded() ? branchOpenPixmap() : branchClosedPixmap();
    // A row taller than the branch area is wide (a logo row) would put the square of its height
    // left of the area, out of sight: there the arrow is centred in the area's width instead.
    int side = rect.height();
    if (rect.right() - (side + arrow.width()) / 2 < rect.left())
        side = rect.width();
    painter->drawPixmap(rect.right() - (side + arrow.width()) / 2, rect.top() + (rect.height() - arrow.height()) / 2,
                        arrow);
}
