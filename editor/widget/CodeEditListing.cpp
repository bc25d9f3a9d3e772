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
    const QStringList listing = listingLines();
    // An empty document still holds one empty line.
    bool same = listing.size() == lines.lineCount() || (listing.isEmpty() && lines.lineCount() == 1);
    for (int i = 0; same && i < lines.lineCount(); ++i)
        same = listing.value(i) == lines.lineText(i);
    if (!same)
        setLines(listing);
    listingStale = false;
}

void CodeEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int state = debugState();
    if (listingStale && (state == 2 || state == 3))
        refreshListing();
}
