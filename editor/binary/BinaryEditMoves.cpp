// The caret's moves and extended selections, and scrolling.
#include "BinaryEdit.h"

#include <QScrollBar>

#include <algorithm>

// Moves.

void BinaryEdit::charLeft()
{
    if (highNibble && caretAddress == 0)
        return;
    setCaret(highNibble ? caretAddress - 1 : caretAddress);
    highNibble = !highNibble;
    emit finished();
}

void BinaryEdit::charRight()
{
    if (!highNibble && caretAddress >= bytes->size() - 1)
        return;
    setCaret(highNibble ? caretAddress : caretAddress + 1);
    highNibble = !highNibble;
    emit finished();
}

void BinaryEdit::wordLeft()
{
    setCaret(caretAddress - 4);
    emit finished();
}

void BinaryEdit::wordRight()
{
    setCaret(caretAddress + 4);
    emit finished();
}

void BinaryEdit::lineStart()
{
    setCaret(caretAddress & ~15u);
    highNibble = true;
    emit finished();
}

void BinaryEdit::lineEnd()
{
    setCaret(caretAddress | 15u);
    highNibble = false;
    emit finished();
}

void BinaryEdit::lineUp()
{
    if (caretAddress > 15)
        setCaret(caretAddress - 16);
    emit finished();
}

void BinaryEdit::lineDown()
{
    if (uint64_t(caretAddress) + 16 < bytes->size())
        setCaret(caretAddress + 16);
    emit finished();
}

void BinaryEdit::sectorUp()
{
    setCaret(caretAddress - 256);
}

void BinaryEdit::sectorDown()
{
    setCaret(caretAddress + 256);
}

void BinaryEdit::pageUp()
{
    setCaret(caretAddress - 16u * uint32_t(visibleLines()));
    emit finished();
}

void BinaryEdit::pageDown()
{
    const uint32_t oldTop = topAddress, oldCaret = caretAddress;
    const uint64_t target = std::min<uint64_t>(uint64_t(caretAddress) + 16ull * uint64_t(visibleLines()),
                                               std::max<uint32_t>(bytes->size(), 1) - 1);
    setCaret(uint32_t(target));
    setTopLine(int(oldTop / 16 + caretAddress / 16 - oldCaret / 16));
    emit finished();
}

void BinaryEdit::documentStart()
{
    setCaret(0);
    highNibble = true;
    emit finished();
}

void BinaryEdit::documentEnd()
{
    setCaret(std::max<uint32_t>(bytes->size(), 1) - 1);
    highNibble = false;
    emit finished();
}

void BinaryEdit::charLeftExtend()
{
    if (highNibble && caretAddress == 0)
        return;
    extendSelection(anchorAddress, caretAddress - 1);
    emit finished();
}

void BinaryEdit::charRightExtend()
{
    extendSelection(anchorAddress, caretAddress + 1);
    emit finished();
}

void BinaryEdit::wordLeftExtend()
{
    extendSelection(anchorAddress, caretAddress - 4);
    emit finished();
}

void BinaryEdit::wordRightExtend()
{
    extendSelection(anchorAddress, caretAddress + 4);
    emit finished();
}

void BinaryEdit::lineStartExtend()
{
    extendSelection(anchorAddress, caretAddress & ~15u);
    highNibble = true;
    emit finished();
}

void BinaryEdit::lineEndExtend()
{
    extendSelection(anchorAddress, caretAddress | 15u);
    highNibble = false;
    emit finished();
}

void BinaryEdit::lineUpExtend()
{
    if (caretAddress > 15)
        extendSelection(anchorAddress, caretAddress - 16);
    emit finished();
}

void BinaryEdit::lineDownExtend()
{
    if (uint64_t(caretAddress) + 16 < bytes->size())
        extendSelection(anchorAddress, caretAddress + 16);
    emit finished();
}

void BinaryEdit::documentStartExtend()
{
    extendSelection(anchorAddress, 0);
    highNibble = true;
    emit finished();
}

void BinaryEdit::documentEndExtend()
{
    extendSelection(anchorAddress, std::max<uint32_t>(bytes->size(), 1) - 1);
    highNibble = false;
    emit finished();
}

void BinaryEdit::selectAll()
{
    extendSelection(0, std::max<uint32_t>(bytes->size(), 1) - 1);
    update();
    emit finished();
}

// View.

void BinaryEdit::setTopLine(int row)
{
    if (uint32_t(row) * 16u == topAddress)
        return;
    topAddress = uint32_t(row) * 16u;
    const QSignalBlocker blocker(bar);
    bar->setValue(row);
    update();
}

void BinaryEdit::scrollWindow(int rows)
{
    const int row = int(topAddress / 16) + rows;
    if (row == -1)
        return;
    setTopLine(row);
    const QSignalBlocker blocker(bar);
    bar->setValue(row);
    update();
}

void BinaryEdit::scrollUp()
{
    scrollWindow(1);
}

void BinaryEdit::scrollDown()
{
    scrollWindow(-1);
}
