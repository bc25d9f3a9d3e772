// Replacing a disassembly editor's listing with the debugger's, deferred while it is hidden.
#include "CodeEdit.h"

void CodeEdit::requestListingRefresh()
{
    listingRefreshPending = true;
    if (isVisible())
        refreshListing();
}

void CodeEdit::refreshListing()
{
    const QStringList lines = listingLines();
    bool same = lines.size() == buffer.lineCount();
    for (int i = 0; same && i < lines.size(); ++i)
        same = lines.at(i) == buffer.lineText(i);
    if (!same)
        setLines(lines);
    listingRefreshPending = false;
}

void CodeEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int state = debugState();
    if (listingRefreshPending && (state == 2 || state == 3))
        refreshListing();
}
