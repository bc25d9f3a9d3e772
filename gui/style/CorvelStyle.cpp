/*
 * Draws the few controls the toolkit looks after itself and hands everything else to the proxied
 * base style. Each override first tests the element and the widget's class name, then either
 * finishes the drawing and returns or falls through to QProxyStyle, so a widget of another class
 * keeps the platform look. Options are checked for kind and version before they are cast, and a
 * special case given the wrong kind draws nothing or goes to the base style. Disabled icons depend
 * on file-level state that the two setters write and generatedIconPixmap reads, so it is shared by
 * all instances of the style.
 */
#include "CorvelStyle.h"

#include <gui/icons/StyleImages.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3StyleOptionQ3ListView.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Written once at start-up, read when icons are drawn; GUI thread only.
int iconMode = 0;
QRgb tintColor = 0;
double fadeFactor = 1.0;

// The test qstyleoption_cast makes, by the kind's type and least version.
bool isOption(const QStyleOption *option, int type, int version)
{
    // A null option fails the test too, so callers may cast as soon as this returns true. A newer
    // version passes because later versions only add fields.
    return option && option->type == type && option->version >= version;
}

bool widgetInherits(const QWidget *widget, const char *className)
{
    return widget && widget->inherits(className);
}

// A menu item's text carries its badge after this character.
const QChar badgeMark(0x21E5);

} // namespace

// The two setters exclude each other: the last one called decides the mode, and the value the
// other one stored is no longer read.
void setDisabledIconTint(const QColor &color)
{
    iconMode = 1;
    tintColor = color.rgb();
}

// The factor is not clamped and has to lie between 0 and 1: the faded alpha goes into the top byte
// of a pixel, where a value above 255 does not fit.
void setDisabledIconOpacity(double factor)
{
    iconMode = 2;
    fadeFactor = factor;
}

int disabledIconMode()
{
    return iconMode;
}

const char *const CorvelStyle::popupDelayProperty = "popupDelay";

CorvelStyle::CorvelStyle() : QProxyStyle(static_cast<QStyle *>(nullptr)) {}

int CorvelStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // With no shift in either direction, a tool button's text and icon stay in place while it is
    // pressed.
    if ((metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical) && widgetInherits(widget, "QToolButton"))
        return 0;
    // The suffix is compared with case, so "address:flat" loses its frame and "address:FLAT" keeps
    // the base width.
    if (metric == PM_DefaultFrameWidth && widgetInherits(widget, "CorvelLineEdit") &&
        widget->objectName().toLatin1().endsWith(":flat"))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int CorvelStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_Scrollable)
        return 1;
    if (hint == SH_ToolButton_PopupDelay && widget) {
        const QVariant delay = widget->property(popupDelayProperty);
        // A button without the property gives an invalid variant and takes the base style's delay.
        // A property set to 0 is valid and opens the menu at once.
        if (delay.isValid())
            return delay.toInt();
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CorvelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == PE_FrameLineEdit && widgetInherits(widget, "CorvelLineEdit")) {
        if (isOption(option, QStyleOption::SO_Frame, 1))
            qDrawPlainRect(painter, option->rect, option->palette.color(QPalette::Dark), 1, nullptr);
        // Returns even when the option was of the wrong kind, so the base style never adds its own
        // frame to these edits.
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CorvelStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    switch (element) {
    case CE_HeaderSection:
        if (widgetInherits(widget, "Q3Header")) {
            // The fill comes from the widget's palette, while the shaded edges come from the
            // option's.
            const QBrush fill = widget->palette().brush(QPalette::Button);
            qDrawShadePanel(painter, option->rect, option->palette, option->state & State_Sunken, 1, &fill);
            return;
        }
        break;
    case CE_HeaderLabel:
        if (widgetInherits(widget, "Q3Header")) {
            drawHeaderLabel(option, painter);
            return;
        }
        break;
    case CE_MenuItem:
        if (widgetInherits(widget, "Q3PopupMenu")) {
            drawMenuItem(option, painter, widget);
            return;
        }
        break;
    case CE_ShapedFrame:
        // frameShape exists only from version 3 of the frame option, so an older option must not
        // reach the cast.
        if (isOption(option, QStyleOption::SO_Frame, 3)) {
            const auto *frame = static_cast<const QStyleOptionFrame *>(option);
            if (frame->frameShape == QFrame::Box && !(option->state & (State_Sunken | State_On))) {
                // With a null fill only the outline is painted and whatever lies inside the frame
                // stays.
                qDrawPlainRect(painter, option->rect, option->palette.color(QPalette::Mid), frame->lineWidth, nullptr);
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The header's icon, then its text, whose first character may choose the alignment: "<" left,
// ">" right, "=" centred both ways.
void CorvelStyle::drawHeaderLabel(const QStyleOption *option, QPainter *painter) const
{
    if (!isOption(option, QStyleOption::SO_Header, 1))
        return;
    const auto *header = static_cast<const QStyleOptionHeader *>(option);
    QRect r = header->rect;
    const bool enabled = header->state & State_Enabled;
    if (!header->icon.isNull()) {
        const int size = proxy()->pixelMetric(PM_SmallIconSize, nullptr, nullptr);
        const QPixmap pm = header->icon.pixmap(QSize(size, size), enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        // An icon larger than the section is cropped, not scaled. A 16-pixel icon centred in a
        // section 10 high starts 3 pixels above it, so shown is 10 high and the source rectangle
        // starts at row 3 of the pixmap.
        const QRect aligned = alignedRect(header->direction, header->iconAlignment, pm.size(), r);
        const QRect shown = aligned.intersected(r);
        painter->drawPixmap(shown.topLeft(), pm, QRect(shown.topLeft() - aligned.topLeft(), shown.size()));
        // The text gives up the icon's width and a gap of 2 wherever the icon was aligned: a
        // 16-pixel icon moves the leading edge by 18.
        if (header->direction == Qt::LeftToRight)
            r.setLeft(r.left() + pm.width() + 2);
        else
            r.setRight(r.right() - pm.width() - 2);
    }
    if (header->state & State_On) {
        QFont bold = painter->font();
        bold.setWeight(75);
        painter->setFont(bold);
    }
    // In a narrow section the icon and gap can use up the whole width, which leaves no room for
    // text.
    if (!r.isValid())
        return;
    QString text = header->text;
    int alignment = int(header->textAlignment);
    // One character at most is taken off, so "<<a" is drawn as "<a". The prefix replaces the
    // header's alignment as a whole, its vertical part included.
    if (text.startsWith(QLatin1Char('<'))) {
        text.remove(0, 1);
        alignment = Qt::AlignLeft;
    } else if (text.startsWith(QLatin1Char('>'))) {
        text.remove(0, 1);
        alignment = Qt::AlignRight;
    } else if (text.startsWith(QLatin1Char('='))) {
        text.remove(0, 1);
        alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    proxy()->drawItemText(painter, r, alignment, header->palette, enabled, text, QPalette::ButtonText);
}

// The item without its badge, then the badge at its right end: "+++" and "---" as a switch.
void CorvelStyle::drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item) {
        QProxyStyle::drawControl(CE_MenuItem, option, painter, widget);
        return;
    }
    // The option is const and belongs to the caller, so the text is cut in a copy.
    QStyleOptionMenuItem plain(*item);
    QString badge;
    // The first mark splits the text, and any later one stays in the badge.
    const int mark = plain.text.indexOf(badgeMark);
    if (mark >= 0) {
        badge = plain.text.mid(mark + 1);
        plain.text.truncate(mark);
    }
    // The base style paints the item's background, so it has to run before the badge is drawn on
    // top.
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
    if (badge.isEmpty())
        return;
    const QRect r = plain.rect;
    if (badge == QLatin1String("+++") || badge == QLatin1String("---")) {
        const QPixmap *pm = badge == QLatin1String("+++") ? switchOnPixmap() : switchOffPixmap();
        // In an item 240 wide and 24 high, a switch of 26 by 16 lands at x = 240 - 26 - 10 = 204
        // and y = 4.
        painter->drawPixmap(r.left() + r.width() - pm->width() - 10, r.top() + (r.height() - pm->height()) / 2, *pm);
        return;
    }
    const FillStyle fill(plain.state & State_Enabled ? 0xF21 : 0xF1F);
    QFont font = painter->font();
    // A font sized in pixels reports a point size of -1 and is left as it is. Otherwise the result
    // is rounded down: 9 points become 8.
    if (font.pointSize() > 0)
        font.setPointSize(int(0.9 * font.pointSize()));
    fill.paintText(painter, badge, font, r.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, -1, 5, 0, 7, 0);
}

void CorvelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (control == Q3Style::CC_Q3ListView && widgetInherits(widget, "CorvelListView")) {
        drawListViewBranches(option, painter);
        return;
    }
    if (control == CC_TitleBar && widgetInherits(widget, "Q3TitleBar")) {
        drawTitleBar(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A small open or closed marker beside every child that has or may have children; no lines.
void CorvelStyle::drawListViewBranches(const QStyleOptionComplex *option, QPainter *painter) const
{
    if (!isOption(option, Q3Style::SO_Q3ListView, 1))
        return;
    const auto *lv = static_cast<const QStyleOptionQ3ListView *>(option);
    if (lv->subControls & Q3Style::SC_Q3ListView)
        QProxyStyle::drawComplexControl(Q3Style::CC_Q3ListView, option, painter, nullptr);
    if (!(lv->subControls & (Q3Style::SC_Q3ListViewBranch | Q3Style::SC_Q3ListViewExpand)) || lv->items.isEmpty())
        return;
    const QStyleOptionQ3ListViewItem &item0 = lv->items.first();
    if (lv->activeSubControls != SC_None && (lv->subControls & Q3Style::SC_Q3ListViewExpand))
        return;
    // Item 0 is the parent whose branch is drawn and its children start at 1, so a single item
    // means there is nothing to mark.
    if (lv->items.size() < 2)
        return;
    int y = lv->rect.y();
    int i = 1;
    // Skips the children whose own row ends at or above the top edge. With y = -50 and three
    // closed rows of 20, the first two move y to -10 and the third, ending at 10, is where drawing
    // starts.
    for (; i < lv->items.size(); ++i) {
        const QStyleOptionQ3ListViewItem &child = lv->items.at(i);
        if (child.height + y > 0)
            break;
        y += child.totalHeight;
    }
    const int bx = lv->rect.width() / 2;
    for (; i < lv->items.size() && y < lv->rect.height(); ++i) {
        const QStyleOptionQ3ListViewItem &child = lv->items.at(i);
        if (!(child.features & QStyleOptionQ3ListViewItem::Visible))
            continue;
        // In a multi-line parent the marker lines up with the first line of text instead of the
        // middle of a tall row.
        int lh = (item0.features & QStyleOptionQ3ListViewItem::MultiLine)
                     ? painter->fontMetrics().height() + 2 * lv->itemMargin
                     : child.height;
        lh = qMax(lh, QApplication::globalStrut().height());
        // An even height makes the halving below exact: 17 becomes 18, and a marker 9 high then
        // covers rows 5 to 13, centred on row 9.
        if (lh % 2 > 0)
            ++lh;
        // A row of no height is not marked merely for having children; only the Expandable flag
        // marks it then.
        if ((child.features & QStyleOptionQ3ListViewItem::Expandable) || (child.childCount > 0 && child.height > 0)) {
            const QPixmap &marker = child.state & State_Open ? branchOpenPixmap() : branchClosedPixmap();
            painter->drawPixmap(bx - 2, y + lh / 2 - 4, marker);
        }
        // totalHeight includes the open descendants, so the next sibling starts below the whole
        // subtree.
        y += child.totalHeight;
    }
    painter->setPen(lv->palette.color(QPalette::Text));
}

// A gradient from the highlight to the base colour, the caption and one close button.
void CorvelStyle::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (!isOption(option, QStyleOption::SO_TitleBar, 1))
        return;
    const auto *bar = static_cast<const QStyleOptionTitleBar *>(option);
    // The qualified call skips the base style's own geometry. hitTestComplexControl asks the same
    // function, which keeps the drawn close button and the clickable one in the same place.
    const QRect label = QCommonStyle::subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
    const QRect &r = bar->rect;
    const QColor highlight = bar->palette.color(QPalette::Highlight);
    const QColor base = bar->palette.color(QPalette::Base);
    QBrush fill(highlight);
    if (highlight != base) {
        const int mid = r.top() + r.height() / 2;
        QLinearGradient gradient(r.left(), mid, r.right(), mid);
        gradient.setColorAt(0, highlight);
        gradient.setColorAt(1, base);
        fill = QBrush(gradient);
    }
    painter->fillRect(r, fill);
    painter->setPen(bar->palette.color(QPalette::HighlightedText));
    painter->drawText(QRect(QPoint(8, label.top()), QSize(label.width(), label.height())),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar->text);

    const QRect close = QCommonStyle::subControlRect(CC_TitleBar, bar, SC_TitleBarCloseButton, widget);
    // The button's panel appears only while the pointer is over it; the cross below is drawn in
    // every state.
    if ((bar->activeSubControls & SC_TitleBarCloseButton) && (bar->state & State_MouseOver)) {
        QStyleOption button(0);
        button.palette = bar->palette;
        button.rect = close;
        button.state = bar->state & State_Sunken ? State_Sunken : State_Raised;
        QCommonStyle::drawPrimitive(PE_PanelButtonTool, &button, painter, widget);
    }
    const QPixmap cross = standardIcon(SP_TitleBarCloseButton, bar, widget).pixmap(QSize(10, 10));
    drawItemPixmap(painter, close, Qt::AlignCenter, cross);
}

QStyle::SubControl CorvelStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                      const QPoint &point, const QWidget *widget) const
{
    if (control == CC_TitleBar && widgetInherits(widget, "Q3TitleBar")) {
        const QRect close = QCommonStyle::subControlRect(CC_TitleBar, option, SC_TitleBarCloseButton, widget);
        // Everything outside the close button counts as label, so no other title-bar button can be
        // hit.
        return close.contains(point) ? SC_TitleBarCloseButton : SC_TitleBarLabel;
    }
    return QProxyStyle::hitTestComplexControl(control, option, point, widget);
}

QPixmap CorvelStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode != QIcon::Disabled || iconMode == 0)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // This format keeps colour and alpha independent, so one can be changed without rescaling the
    // other, and gives the 32-bit pixels that the cast below relies on.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (iconMode == 1) {
                // The weights add up to 32, which the shift divides out: white gives 255 and black
                // 0. The floor of 30 keeps black parts of an icon faintly visible.
                const int grey = qMax((11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5, 30);
                // The pixel's own alpha scales the result, so transparent areas stay transparent.
                // Opaque white keeps alpha 255 and opaque black gets 30.
                line[x] = (QRgb(int(grey / 255.0 * alpha)) << 24) | (tintColor & 0xffffff);
            } else {
                line[x] = (QRgb(int(alpha * fadeFactor)) << 24) | (pixel & 0xffffff);
            }
        }
    }
    return QPixmap::fromImage(image);
}
