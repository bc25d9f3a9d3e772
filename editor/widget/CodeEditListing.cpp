// Replacing a disassembly editor's listing with the debugger's, deferred while it is hidden.
#include "CodeEdit.h"

void CodeEdit::requestListingRefresh()
{
    listingStale = true;
    if (isVisible())
        refreshListing();
}

void CodeEdit::refreshListing()
{
    const QStringList lines = listingLines();
    // An empty document still holds one empty line.
    bool same = lines.size() == buffer.lineCount() || (lines.isEmpty() && buffer.lineCount() == 1);
    for (int i = 0; same && i < buffer.lineCount(); ++i)
        same = lines.value(i) == buffer.lineText(i);
    if (!same)
        setLines(lines);
    listingStale = false;
}

void CodeEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int state = debugState();
    if (listingStale && (state == 2 || state == 3))
        refreshListing();
}
