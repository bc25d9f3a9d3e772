#pragma once
// One row of the calls window: a call frame (0 the innermost) as the debugger describes it, its
// arguments, its stack use and whether it is the frame the main window has selected; its icon
// also shows a breakpoint at the frame's source line.
#include <base/core/Path.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QImage>

class BreakpointWindow;
class CallsWindow;
class SymbolicDebuggerInterface;

class CallStackItem : public CorvelListViewItem
{
public:
    // Reads the frame of the index from the debugger, when there is one; a frame it cannot describe
    // keeps "(Unknown function)" and no source.
    CallStackItem(CallsWindow *window, Q3ListViewItem *after, int frameIndex, SymbolicDebuggerInterface *debugger);

    // The row's type code is its frame index, so scripts and tests tell the frames apart by it.
    int rtti() const override { return index; }
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;

    int frameIndex() const { return index; }
    CallsWindow *callsWindow() const { return calls; }
    const Path &location() const { return source; }
    int line() const { return sourceLine; }
    const QString &functionName() const { return function; }
    const QString &secondName() const { return second; }
    uint64_t programCounter() const { return pc; }
    uint64_t stackPointer() const { return sp; }
    bool hasFrameInfo() const { return frameInfo; }
    uint32_t frameSize() const { return size; }
    uint32_t stackUsed() const { return used; }
    void setStackSizes(uint32_t frameBytes, uint32_t usedBytes) { size = frameBytes, used = usedBytes; }
    bool isCurrentFrame() const { return current; }
    // True when the flag changed; the row is then repainted.
    bool setCurrentFrame(bool on);

    // The icon of a selected frame's row, which the switch-to-frame command shows too.
    static const QPixmap &selectedFrameIcon();

    // The upper image drawn over the lower one's opaque pixels, placed by the alignment.
    static QImage combineImages(const QImage &upper, const QImage &lower, Qt::Alignment alignment);

private:
    QString sizeText(uint32_t bytes, bool inBytes) const;

    CallsWindow *calls;
    int index;
    Path source;
    QString second;
    QString function = QStringLiteral("(Unknown function)");
    QString arguments;
    uint64_t pc = 0;
    uint64_t sp = 0;
    uint32_t size = 0;
    uint32_t used = 0;
    int sourceLine = 0;
    bool frameInfo = false;
    bool current = false;
    uint32_t wordSize = 4;
};
