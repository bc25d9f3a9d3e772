#include "CorvelListViewItem.h"

#include "CorvelListView.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/icons/BuiltinIcons.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3CheckListItem.h>
#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>

CorvelListViewItem::CorvelListViewItem(Q3ListView *parent, Q3ListViewItem *after) : QTx::ListViewItem(parent, after)
{
    init();
}

CorvelListViewItem::CorvelListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after)
    : QTx::ListViewItem(parent, after)
{
    init();
}

CorvelListViewItem::CorvelListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &t0,
                                       const QString &t1, const QString &t2, const QString &t3, const QString &t4,
                                       const QString &t5, const QString &t6, const QString &t7)
    : QTx::ListViewItem(parent, after, t0, t1, t2, t3, t4, t5, t6, t7)
{
    init();
}

CorvelListViewItem::CorvelListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &t0,
                                       const QString &t1, const QString &t2, const QString &t3, const QString &t4,
                                       const QString &t5, const QString &t6, const QString &t7)
    : QTx::ListViewItem(parent, after, t0, t1, t2, t3, t4, t5, t6, t7)
{
    init();
}

void CorvelListViewItem::init()
{
    view = qobject_cast<CorvelListView *>(listView());
    opensOnDoubleClick = true;
}

CorvelListViewItem::~CorvelListViewItem()
{
    if (view) {
        view->forgetHover(this);
        if (wordWrap)
            --view->wrappedItems;
    }
    delete iconPixmap;
    delete cellStyles;
    delete textStyles;
    if (rowButtons) {
        for (const RowButton &made : *rowButtons)
            delete made.button.data();
        delete rowButtons;
    }
}

CorvelToolButton *CorvelListViewItem::toolButton(int kind)
{
    static const int kinds = 5;
    if (kind < 0 || kind >= kinds || !listView())
        return nullptr;
    if (!rowButtons)
        rowButtons = new QList<RowButton>;
    for (const RowButton &made : *rowButtons)
        if (made.kind == kind && made.button)
            return made.button.data();
    const QIcon *pictures[kinds] = {&plusIcon(), &minusIcon(), &tickIcon(), &crossIcon(), &ellipsisIcon()};
    auto *button = new CorvelToolButton(listView()->viewport(), "rowButton");
    button->setFixedSize(22, 22);
    button->setIcon(*pictures[kind]);
    button->hide();
    rowButtons->append({kind, button});
    return button;
}

void CorvelListViewItem::setIcon(const QPixmap &pixmap)
{
    delete iconPixmap;
    iconPixmap = pixmap.isNull() ? nullptr : new QPixmap(pixmap);
    widthChanged(-1);
    repaint();
}

QColor CorvelListViewItem::columnTextColor(int column) const
{
    auto it = columnTextColors.constFind(column);
    if (it != columnTextColors.constEnd())
        return it.value();
    const QPalette pal = listView() ? listView()->palette() : QApplication::palette();
    return column == 0 || isSelected() ? pal.color(QPalette::Text) : pal.color(QPalette::Shadow);
}

int CorvelListViewItem::cellStyle(int column) const { return cellStyles ? cellStyles->value(column) : 0; }

void CorvelListViewItem::setEveryColumn(void (CorvelListViewItem::*set)(int, int), int style)
{
    const int columns = listView() ? listView()->columns() : 0;
    for (int column = 0; column < columns; ++column)
        (this->*set)(column, style);
}

void CorvelListViewItem::setCellStyle(int column, int style)
{
    if (column < 0) {
        setEveryColumn(&CorvelListViewItem::setCellStyle, style);
        return;
    }
    if (!cellStyles)
        cellStyles = new QMap<int, int>;
    if (cellStyles->value(column) == style)
        return;
    cellStyles->insert(column, style);
    repaint();
}

void CorvelListViewItem::setTextStyle(int column, int style)
{
    if (column < 0) {
        setEveryColumn(&CorvelListViewItem::setTextStyle, style);
        return;
    }
    if (!textStyles)
        textStyles = new QMap<int, int>;
    if (textStyles->contains(column) && textStyles->value(column) == style)
        return;
    textStyles->insert(column, style);
    repaint();
}

int CorvelListViewItem::textStyle(int column) const { return textStyles ? textStyles->value(column) : 0; }

void CorvelListViewItem::setColumnTextColor(int column, const QColor &color)
{
    columnTextColors.insert(column, color);
    repaint();
}

void CorvelListViewItem::setBold(bool on)
{
    if (bold == on)
        return;
    bold = on;
    widthChanged(-1);
    repaint();
}

void CorvelListViewItem::setUnderlined(bool on)
{
    if (underlined == on)
        return;
    underlined = on;
    widthChanged(-1);
    updateHeight();
    repaint();
}

void CorvelListViewItem::setFixedFont(bool on)
{
    if (fixedFont == on)
        return;
    fixedFont = on;
    widthChanged(-1);
    updateHeight();
    repaint();
}

void CorvelListViewItem::setWordWrap(bool on)
{
    if (wordWrap == on)
        return;
    wordWrap = on;
    if (view)
        view->wrappedItems += on ? 1 : -1;
    updateHeight();
    widthChanged(-1);
}

void CorvelListViewItem::setRowKind(int newKind)
{
    if (newKind == kind)
        return;
    if (newKind != AutomaticTitle) {
        kind = newKind;
        if (kind != NormalRow && kind != LinkRow)
            setSelectable(false);
    } else if (!parent()) {
        kind = TopLevelTitle;
        setSelectable(false);
    } else if (!parent()->parent()) {
        kind = SubTitle;
        setSelectable(false);
    } else {
        kind = NormalRow;
    }
    widthChanged(-1);
    updateHeight();
    repaint();
}

void CorvelListViewItem::setHasCheckBox(bool on)
{
    if (checkable == on)
        return;
    checkable = on;
    widthChanged(-1);
}

void CorvelListViewItem::setChecked(bool on)
{
    if (checkMark == on)
        return;
    checkMark = on;
    repaint();
}

void CorvelListViewItem::setHighlight(int start, int length, const QColor &color)
{
    if (start == hlStart && length == hlLength && color == highlightColor)
        return;
    hlStart = start;
    hlLength = length;
    highlightColor = color;
    repaint();
}

void CorvelListViewItem::setSortRank(int newRank)
{
    if (newRank == rank)
        return;
    rank = newRank;
    Q3ListView *lv = listView();
    if (!lv || lv->sortColumn() < 0)
        return;
    if (parent())
        parent()->sort();
    else
        lv->sort();
}

CorvelListViewItem *CorvelListViewItem::lastChild() const
{
    Q3ListViewItem *c = firstChild();
    while (c && c->nextSibling())
        c = c->nextSibling();
    return dynamic_cast<CorvelListViewItem *>(c);
}

bool CorvelListViewItem::isHoverItem() const { return view && view->hoverItem() == this; }

int CorvelListViewItem::checkBoxSize() const
{
    return qMin(Q3CheckListItem::checkListButtonSize(listView()), height());
}

QColor CorvelListViewItem::backgroundColor() const
{
    if (view && (view->styleFlags() & CorvelListView::AlternatingRows)) {
        auto *self = const_cast<CorvelListViewItem *>(this);
        auto *above = dynamic_cast<CorvelListViewItem *>(itemAbove());
        if (!above && !parent() && listView()->firstChild() == this)
            self->rowColor = CorvelListView::firstRowColor;
        else
            self->rowColor = above && above->rowColor == CorvelListView::firstRowColor ? CorvelListView::secondRowColor
                                                                                      : CorvelListView::firstRowColor;
        return rowColor;
    }
    return listView() ? listView()->palette().color(QPalette::Base) : QColor(Qt::white);
}

void CorvelListViewItem::paintCellBackground(QPainter *p, const QPalette &palette, const QRect &rect) const
{
    if (themeStyleSheetActive) {
        p->fillRect(rect, palette.color(QPalette::Highlight));
        return;
    }
    p->save();
    FillStyle(viewHasFocus() ? 40 : 41).paint(p, rect, true, 0);
    p->restore();
}

void CorvelListViewItem::paintCurrentItemBackground(QPainter *p, const QRect &rect)
{
    FillStyle style;
    style.setGradientColor(QColor(249, 247, 159), 0);
    style.setGradientColor(QColor(241, 193, 95), 1);
    style.paintClipped(p, rect);
    p->save();
    p->setBrush(Qt::NoBrush);
    p->setPen(QColor(242, 149, 54));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->setPen(QColor(255, 255, 255));
    p->drawLine(rect.topLeft(), rect.topRight());
    p->restore();
}

QString CorvelListViewItem::adornmentText(int, int) const { return QString(); }

bool CorvelListViewItem::buttonAt(const QPoint &, int *) const { return false; }

void CorvelListViewItem::buttonClicked(int) {}

void CorvelListViewItem::setup()
{
    Q3ListViewItem::setup();
    updateHeight();
    heightDirty = false;
}

void CorvelListViewItem::invalidateHeight()
{
    heightDirty = true;
    Q3ListViewItem::invalidateHeight();
}

int CorvelListViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    auto *o = dynamic_cast<CorvelListViewItem *>(other);
    if (o && o->rank != rank)
        return rank < o->rank ? -1 : 1;
    return Q3ListViewItem::compare(other, column, ascending);
}

int CorvelListViewItem::width(const QFontMetrics &fm, const Q3ListView *lv, int column) const
{
    int w = Q3ListViewItem::width(fm, lv, column) + (pixmap(column) ? 18 : 15);
    if (column == 0)
        if (const QPixmap *shown = icon())
            w += shown->width() + 3;
    if (checkable)
        w += Q3CheckListItem::checkListButtonSize(lv) + 3;
    if (column > 0 && (bold || underlined || fixedFont) && qobject_cast<const CorvelListView *>(lv)) {
        const QString shownText = text(column);
        const QFontMetrics cell(CorvelListView::itemFont(lv, column, bold, underlined, fixedFont));
        w += cell.horizontalAdvance(shownText) - fm.horizontalAdvance(shownText) + 10;
    }
    return w;
}

static QStringList wrapWords(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void CorvelListViewItem::updateHeight()
{
    Q3ListView *lv = listView();
    if (!view || !lv)
        return;
    if (kind == NormalRow && !bold && !underlined && !fixedFont && !wordWrap)
        return;
    const int fontHeight = lv->fontHeight();
    if (kind == TopLevelTitle) {
        setHeight(int(2.5 * fontHeight));
        return;
    }
    if (kind == SubTitle || kind == SectionTitle) {
        setHeight(fontHeight + 2);
        return;
    }
    const QFontMetrics fm(CorvelListView::itemFont(lv, 0, bold, underlined, fixedFont));
    const QPixmap *pm = pixmap(0);
    int content = qMax(pm ? pm->height() : 0, fm.height());
    if (wordWrap) {
        const int indent = pm ? qMax(pm->width(), 16) + 7 : lv->itemMargin() + 4;
        const int limit = lv->columnWidth(0) - indent - 10;
        int offset = 0;
        for (const QString &word : wrapWords(text(0))) {
            const int ww = fm.horizontalAdvance(word + QLatin1Char(' '));
            int t = offset + ww;
            if (offset != 0 && t + indent >= limit) {
                content += fm.height();
                t = ww;
            }
            offset = t;
        }
    }
    setHeight(qMax(QApplication::globalStrut().height(), content + 2 * lv->itemMargin()));
}

bool CorvelListViewItem::viewHasFocus() const { return listView() && listView()->hasFocus(); }

bool CorvelListViewItem::isCurrent() const { return listView() && listView()->currentItem() == this; }

QColor CorvelListViewItem::checkBoxColor(const QColorGroup &cg) const
{
    Q3ListView *lv = listView();
    if (isEnabled() && lv->isEnabled())
        return cg.text();
    return lv->palette().color(QPalette::Disabled, QPalette::Text);
}

void CorvelListViewItem::paintBadge(QPainter *p, const QString &badge, const QRect &bounds) const
{
    QFont font = listView()->font();
    font.setPointSize(int(font.pointSize() * 0.9));
    itemStateFillStyle(viewHasFocus(), isSelected(), isHoverItem())
        .paintText(p, badge, font, bounds, Qt::AlignLeft | Qt::AlignVCenter, -1, 5, 0, 7, 0);
}

void CorvelListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (heightDirty) {
        updateHeight();
        heightDirty = false;
    }
    if (!listView())
        return;
    switch (kind) {
    case TopLevelTitle:
        paintTopLevelTitle(p, cg, column, width);
        break;
    case SubTitle:
    case SectionTitle:
        paintSubTitle(p, cg, column, width);
        break;
    default:
        if (listView()->allColumnsShowFocus())
            paintFullRow(p, cg, column, width, alignment);
        else
            paintPlainRow(p, cg, column, width, alignment);
        break;
    }
}

void CorvelListViewItem::paintTopLevelTitle(QPainter *p, const QColorGroup &cg, int column, int w)
{
    Q3ListView *lv = listView();
    const int h = height();
    p->save();
    if (isCurrent() && viewHasFocus())
        paintCellBackground(p, cg.palette(), QRect(0, 0, w, h));
    else
        p->fillRect(0, 0, w, h, cg.base());
    // The title spans all columns: each cell draws it shifted left by the column's position.
    int x = column == 0 ? 13 : 13 - lv->header()->sectionPos(column);
    if (isExpandable()) {
        const int fh = lv->fontMetrics().height();
        p->drawPixmap(x - 3, h - (fh + 14) / 2 - 2, isOpen() ? branchOpenPixmap() : branchClosedPixmap());
        x += 11;
    }
    if (const QPixmap *pm = pixmap(0)) {
        p->drawPixmap(x, (h - 4) - (p->fontMetrics().height() + pm->height()) / 2, *pm);
        x += pm->width() + 9;
    }
    QFont titleFont = p->font();
    titleFont.setWeight(75);
    p->setFont(titleFont);
    p->setPen(cg.text());
    p->drawText(QRect(QPoint(x, 0), QPoint(x + lv->width() - 1, h - 5)),
                Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, text(0));
    if (column == 0) {
        const QString badge = adornmentText(0, 0);
        if (!badge.isEmpty()) {
            const int m = (h - 1) / 2;
            const int t = QFontMetrics(titleFont).horizontalAdvance(text(0));
            paintBadge(p, badge, QRect(QPoint(x + t + 8, m), QPoint(w - 5, 2 * m - 1)));
        }
    }
    p->setPen(gridLineColor(lv->palette()));
    p->drawLine(0, h - 1, lv->width(), h - 1);
    p->restore();
}

void CorvelListViewItem::paintSubTitle(QPainter *p, const QColorGroup &, int column, int w)
{
    const int h = height();
    const QRect cell(0, 0, w, h);
    p->save();
    QFont titleFont = p->font();
    titleFont.setWeight(75);
    p->setFont(titleFont);
    if (isCurrent()) {
        paintCurrentItemBackground(p, cell);
    } else if (kind == SubTitle) {
        FillStyle style;
        style.setGradientColor(QColor(0xF9, 0xFC, 0xFD), 0);
        style.setGradientColor(QColor(0xD3, 0xDB, 0xE9), 1);
        style.paint(p, cell, true, 0);
        p->setPen(QColor(0x9E, 0xB6, 0xCE));
        p->drawLine(0, h - 1, w - 1, h - 1);
        p->setPen(Qt::white);
        p->drawLine(0, 0, w - 1, 0);
    } else {
        p->fillRect(cell, QColor(0xEB, 0xF2, 0xF7));
        p->setPen(QColor(0xCF, 0xD8, 0xEB));
        p->drawLine(0, h - 1, w - 1, h - 1);
        p->setPen(listView()->palette().color(QPalette::Base));
        p->drawLine(0, 1, w - 1, 1);
    }
    const int x = column == 0 && isExpandable() ? 18 : 13;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p->setPen(QColor(0xE5, 0xE5, 0xE5));
    p->drawText(QRect(QPoint(x, 1), QPoint(w - 1, h)), flags, text(column));
    p->setPen(isCurrent() ? QColor(0x1E, 0x1E, 0x1E) : QColor(0x27, 0x41, 0x3E));
    p->drawText(QRect(QPoint(x, 0), QPoint(w - 1, h - 1)), flags, text(column));
    p->restore();
}

void CorvelListViewItem::paintPlainRow(QPainter *p, const QColorGroup &cg, int c, int w, int alignment)
{
    Q3ListView *lv = listView();
    const int h = height();
    p->save();
    p->setClipRect(0, 0, w, h, Qt::IntersectClip);
    if (view)
        p->setFont(CorvelListView::itemFont(lv, c, bold, underlined, fixedFont));
    p->fillRect(0, 0, w, h, cg.base());
    int x = 4;
    int a = w - 4;
    if (checkable && c == 0) {
        const int s = checkBoxSize();
        const int t = (h - s) / 2;
        const int margin = lv->itemMargin();
        p->setPen(QPen(checkBoxColor(cg), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p->setBrush(Qt::NoBrush);
        p->drawRect(margin + 4, t + 2, s - 3, s - 3);
        if (checkMark) {
            static const int ys[7] = {7, 8, 9, 8, 7, 6, 5};
            const int X = margin + 7;
            for (int i = 0; i < 7; ++i)
                p->drawLine(X + i, t + ys[i], X + i, t + ys[i] + 2);
        }
        x = s + 8;
        a -= s + 4;
    }
    if (const QPixmap *pm = pixmap(c)) {
        p->drawPixmap(x - 2, (h - pm->height()) / 2, *pm);
        x += pm->width() + 5;
        a -= pm->width() + 5;
    }
    QString shown = text(c);
    if (!fixedFont)
        shown = elideText(shown, p->fontMetrics(), a);
    const QRect textRect(x, 0, a, h);
    const int flags = c == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : (alignment | Qt::AlignVCenter);
    if (isSelected() && c == 0) {
        QRect box = p->fontMetrics().boundingRect(textRect, flags, shown);
        box = QRect(box.left() - 2, box.top(), box.width() + 4, h);
        if (viewHasFocus()) {
            p->fillRect(box, QColor(0xFF, 0xE7, 0xA2));
            p->save();
            p->setPen(QColor(0xFF, 0xBD, 0x69));
            p->setBrush(Qt::NoBrush);
            p->drawRect(box.adjusted(0, 0, -1, -1));
            p->restore();
        } else {
            p->fillRect(box, cg.midlight());
        }
        // The text keeps the painter's pen: after a disabled row's check box, its disabled colour.
    } else {
        p->setPen(lv->palette().color(QPalette::Text));
    }
    p->setClipping(false);
    p->drawText(textRect, flags, shown);
    if (view && (view->styleFlags() & CorvelListView::VerticalGrid) && c > 0) {
        p->setPen(gridLineColor(lv->palette()));
        p->drawLine(0, 0, 0, h - 1);
    }
    p->restore();
}

void CorvelListViewItem::paintFullRow(QPainter *p, const QColorGroup &cg, int c, int w, int alignment)
{
    Q3ListView *lv = listView();
    const int h = height();
    const QRect cell(0, 0, w, h);
    p->save();
    p->setClipRect(cell, Qt::IntersectClip);
    const int style = cellStyle(c);
    if (isSelected()) {
        if (c > 0 && style != 0 && !themeStyleSheetActive)
            FillStyle(style).paint(p, cell, true, 0);
        else
            paintCellBackground(p, cg.palette(), cell);
    } else if (!themeStyleSheetActive) {
        if (style != 0) {
            FillStyle(style).paint(p, cell, true, 0);
        } else if (isHoverItem()) {
            FillStyle hover(27);
            hover.setBorderColor(FillStyle::Left | FillStyle::Right, QColor());
            hover.paint(p, cell, true, 0);
        } else {
            p->fillRect(cell, backgroundColor());
        }
    }
    const int margin = lv->itemMargin();
    int x = margin;
    int a = w;
    if (checkable && c == 0) {
        const int s = checkBoxSize();
        const int t = (h - s) / 2;
        const int S = s - 3;
        const int L = 2 * margin + 5;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(QPen(checkBoxColor(cg), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(L, t + 2, S, S), 3, 3);
        if (checkMark) {
            p->setPen(QPen(checkBoxColor(cg), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            const int T = S / 3 + 1;
            const int B = t + 2 + S;
            p->drawPolyline(QVector<QPoint>{QPoint(L + 3, B - 1 - T), QPoint(L + T, B - 3), QPoint(L + S - 4, t + 5)});
        }
        p->restore();
        x = margin + s + 9;
        a -= s + 4;
    }
    const QPixmap *pm = pixmap(c);
    const QPixmap *ic = c == 0 ? icon() : nullptr;
    int xp = x + 4;
    if (pm || ic) {
        xp = c == 0 ? x + 2 : x + 8;
        if (ic) {
            p->drawPixmap(xp, (h - ic->height()) / 2, *ic);
            xp += ic->width() + 2;
            a -= ic->width() + 2;
        }
        if (pm) {
            const int slot = qMax(pm->width(), 16);
            p->drawPixmap(xp + slot - pm->width(), (h - pm->height()) / 2, *pm);
            xp += slot + 5;
            a -= slot + 5;
        }
    }
    p->setPen(columnTextColor(c));
    if (view)
        p->setFont(CorvelListView::itemFont(lv, c, bold, underlined, fixedFont));
    const QString t = text(c);
    const int W = p->fontMetrics().horizontalAdvance(t);
    if (const int ts = textStyle(c)) {
        const FillStyle tag(ts);
        tag.paint(p, QRect(QPoint(xp - 2, 1), QPoint(xp + W + 2, h - 2)), true, 0);
        if (tag.textColor().isValid())
            p->setPen(tag.textColor());
    }
    for (int part = 0; part < 3; ++part) {
        const QString badge = adornmentText(c, part);
        if (badge.isEmpty())
            continue;
        paintBadge(p, badge, QRect(QPoint(xp + W + 8, 0), QPoint(a - 1, h - 1)));
        break;
    }
    const int leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    if (alignment & Qt::AlignRight) {
        p->drawText(QRect(QPoint(xp, 0), QPoint(xp + a - 5, h - 1)), c == 0 ? leftCentred : alignment | Qt::AlignVCenter, t);
    } else if (c > 0) {
        p->drawText(QRect(QPoint(xp, 0), QPoint(xp + a - 1, h - 1)), alignment | Qt::AlignVCenter, t);
    } else if (hlStart >= 0 && hlLength >= 1) {
        const QString parts[3] = {t.left(hlStart), t.mid(hlStart, hlLength), t.mid(hlStart + hlLength)};
        const QPen pen = p->pen();
        int px = xp;
        for (int i = 0; i < 3; ++i) {
            if (parts[i].isEmpty())
                continue;
            p->setPen(i == 1 ? QPen(highlightColor) : pen);
            p->drawText(QRect(QPoint(px, 0), QPoint(xp + a - 1, h - 1)), leftCentred, parts[i]);
            px += p->fontMetrics().horizontalAdvance(parts[i]);
        }
        p->setPen(pen);
    } else if (wordWrap) {
        const QFontMetrics fm = p->fontMetrics();
        const int limit = lv->columnWidth(0) - xp - 10;
        int baseline = fm.ascent();
        int offset = 0;
        for (const QString &word : wrapWords(t)) {
            const int ww = fm.horizontalAdvance(word + QLatin1Char(' '));
            if (offset != 0 && xp + offset + ww >= limit) {
                baseline += fm.height();
                p->drawText(xp, baseline, word);
                offset = ww;
            } else {
                p->drawText(xp + offset, baseline, word);
                offset += ww;
            }
        }
    } else {
        p->drawText(QRect(QPoint(xp, 0), QPoint(xp + a - 1, h - 1)), leftCentred, t);
    }
    if (view) {
        p->setPen(gridLineColor(lv->palette()));
        if (view->styleFlags() & CorvelListView::HorizontalGrid)
            p->drawLine(0, h - 1, w - 1, h - 1);
        if ((view->styleFlags() & CorvelListView::VerticalGrid) && c > 0)
            p->drawLine(0, 0, 0, h - 1);
    }
    p->restore();
}

void CorvelListViewItem::paintFocus(QPainter *, const QColorGroup &, const QRect &) {}
