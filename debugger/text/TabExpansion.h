#pragma once
// Tab expansion of one line of text for listings: tab stops every 8 columns, one column a byte.
#include <QByteArray>

// A copy of the text with every tab replaced by the spaces up to the next multiple of 8; a newline
// does not restart the count.
QByteArray expandTabs(const QByteArray &text);
