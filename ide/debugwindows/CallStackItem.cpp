/*
 * Holds one frame of the call stack as a list row. The constructor asks the debugger for the frame
 * once and stores the answer; text formats the stored values on demand, with column numbers and
 * units taken from the window. pixmap chooses among six icons by frame index, selection and
 * breakpoint, and rowIcon draws each on first use, laying a marker over the breakpoint through
 * combineImages where both apply.
 */
#include "CallStackItem.h"

#include "BreakpointWindow.h"
#include "CallFrameArgumentsText.h"
#include "CallsWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/SizeTexts.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/lists/CorvelListView.h>
#include <icons/CodeEditPixmaps.h>

#include <QPainter>

namespace {
// The values index the cache in rowIcon, so IconCount has to stay last.
enum Icon { FrameIcon, SelectedFrameIcon, CurrentPositionIcon, BreakpointIcon, SelectedOverBreakpoint,
            CurrentOverBreakpoint, IconCount };

// A triangle pointing right: filled green for the selected frame, a grey outline for others.
QPixmap drawnFrameIcon(bool selected)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = selected ? QColor(0, 150, 0) : QColor(150, 150, 150);
    painter.setPen(colour.darker(130));
    painter.setBrush(selected ? colour : QColor(Qt::transparent));
    painter.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(12, 8), QPointF(4, 13)}));
    return icon;
}

const QPixmap &rowIcon(Icon which)
{
    // A null pixmap marks an icon not drawn yet. Drawing waits for the first use because a QPixmap
    // can be painted only once the GUI application exists.
    static QPixmap icons[IconCount];
    QPixmap &picture = icons[which];
    if (!picture.isNull())
        return picture;
    // Drawn at the rows' size in a set of their own: the editors' shared sets take their sizes
    // from the editors' line heights.
    CodeEditPixmaps drawn(16);
    switch (which) {
    case FrameIcon:
    case SelectedFrameIcon:
        picture = drawnFrameIcon(which == SelectedFrameIcon);
        break;
    case CurrentPositionIcon:
        picture = *drawn.pixmap(CodeEditPixmaps::ExecutionArrow);
        break;
    case BreakpointIcon:
        picture = *drawn.pixmap(CodeEditPixmaps::Breakpoint);
        break;
    case SelectedOverBreakpoint:
    case CurrentOverBreakpoint: {
        // The nested calls fill other slots of the fixed array, so the reference to this one stays
        // valid.
        const Icon upper = which == SelectedOverBreakpoint ? SelectedFrameIcon : CurrentPositionIcon;
        picture = QPixmap::fromImage(CallStackItem::combineImages(rowIcon(upper).toImage(), rowIcon(BreakpointIcon).toImage(),
                                                                  Qt::AlignCenter));
        break;
    }
    case IconCount:
        break;
    }
    return picture;
}
} // namespace

CallStackItem::CallStackItem(CallsWindow *window, Q3ListViewItem *after, int frameIndex,
                             SymbolicDebuggerInterface *debugger)
    : CorvelListViewItem(window->listView(), after), calls(window), index(frameIndex)
{
    if (!debugger)
        return;
    ElfDwarfFrame *frame = debugger->frame(frameIndex);
    DebuggerLocation location;
    frameInfo = frame && debugger->frameInfo(frame, location);
    if (frameInfo) {
        second = location.programFile;
        source = location.sourceFile;
        if (!location.function.isEmpty())
            function = location.function;
        sourceLine = location.line;
        pc = location.pc;
        sp = location.sp;
    }
    // It is handed this row, so it comes after the frame's values are stored.
    arguments = callFrameArgumentsText(*this);
    // At least 1, because sizeText divides by it.
    wordSize = std::max(debugger->stackWordSize(), 1u);
    CorvelWindow *main = window->followedWindow();
    // From here on source is the path the main window found; the file column and the breakpoint
    // lookup both use that one.
    if (main && !source.isEmpty())
        source = main->findSourceFile(source, false);
}

const QPixmap &CallStackItem::selectedFrameIcon()
{
    return rowIcon(SelectedFrameIcon);
}

// Returns whether the state changed, and repaints only then.
bool CallStackItem::setCurrentFrame(bool on)
{
    if (current == on)
        return false;
    current = on;
    repaint();
    return true;
}

QString CallStackItem::sizeText(uint32_t bytes, bool inBytes) const
{
    // The division drops a remainder: with 4-byte words, 64 and 66 bytes both show as 16 words.
    return inBytes ? QStringLiteral("%1 bytes ").arg(formatGroupedNumber(bytes))
                   : QStringLiteral("%1 words ").arg(formatGroupedNumber(bytes / wordSize));
}

QString CallStackItem::text(int column) const
{
    SymbolicDebuggerInterface *debugger = calls->debugger();
    if (!debugger)
        return QString();
    // Without a function name the cell stays empty instead of showing bare parentheses.
    if (column == 0)
        return function.isEmpty() ? function : function + QLatin1Char('(') + arguments + QLatin1Char(')');
    if (column == calls->callAddressColumn)
        return debugger->codeAddressText(pc);
    if (column == calls->fileColumn)
        return source.isEmpty() ? QString() : QStringLiteral("%1 : %2").arg(source.toString()).arg(sourceLine);
    if (column == calls->stackPointerColumn)
        return debugger->dataAddressText(sp);
    if (column == calls->frameSizeColumn)
        return sizeText(size, calls->stackUsageInBytes());
    if (column == calls->stackUsedColumn)
        return sizeText(used, calls->cumulativeStackUsageInBytes());
    return QString();
}

const QPixmap *CallStackItem::pixmap(int column) const
{
    if (column != 0)
        return nullptr;
    bool trace = false;
    CorvelWindow *main = calls->followedWindow();
    const BreakpointWindow *breakpoints = main ? main->breakpointWindow : nullptr;
    const bool breakpoint =
        !source.isEmpty() && breakpoints && breakpoints->lineBreakpointState(source, sourceLine, trace) == 1;
    // Tested before current, so the top frame keeps the execution arrow even while it is the
    // selected one.
    if (index == 0)
        return &rowIcon(breakpoint ? CurrentOverBreakpoint : CurrentPositionIcon);
    if (current)
        return &rowIcon(breakpoint ? SelectedOverBreakpoint : SelectedFrameIcon);
    return &rowIcon(breakpoint ? BreakpointIcon : FrameIcon);
}

// Lays upper over lower on a canvas as wide and as high as the larger of each. The lower image
// sits at the top left; only the upper one follows the alignment. Pixels are copied whole or not
// at all: those with an alpha below 255 are skipped, so soft edges are cut rather than blended.
QImage CallStackItem::combineImages(const QImage &upper, const QImage &lower, Qt::Alignment alignment)
{
    const QImage top = upper.convertToFormat(QImage::Format_ARGB32);
    const QImage bottom = lower.convertToFormat(QImage::Format_ARGB32);
    QImage result(std::max(top.width(), bottom.width()), std::max(top.height(), bottom.height()),
                  QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    for (int y = 0; y < bottom.height(); ++y)
        for (int x = 0; x < bottom.width(); ++x)
            if (qAlpha(bottom.pixel(x, y)) == 255)
                result.setPixel(x, y, bottom.pixel(x, y));
    const auto place = [](Qt::Alignment flags, Qt::Alignment first, Qt::Alignment last, int room, int size) {
        // For a room of 16 and a size of 10 this gives 0 at the near edge, 6 at the far edge and 8
        // - 5 = 3 when centred.
        return flags & first ? 0 : flags & last ? room - size : room / 2 - size / 2;
    };
    const int left = place(alignment, Qt::AlignLeft, Qt::AlignRight, result.width(), top.width());
    const int high = place(alignment, Qt::AlignTop, Qt::AlignBottom, result.height(), top.height());
    // Asked of the image as passed in, since the converted copy has an alpha channel in any case.
    // An upper image without one covers everything beneath it, each pixel being forced opaque.
    const bool alpha = upper.hasAlphaChannel();
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x) {
            const QRgb pixel = top.pixel(x, y);
            if (!alpha)
                result.setPixel(left + x, high + y, pixel | 0xFF000000u);
            else if (qAlpha(pixel) == 255)
                result.setPixel(left + x, high + y, pixel);
        }
    return result;
}
