#pragma once
// Text histories kept in a string-list setting: most recent first, at most ten entries.
#include <QString>

class PropertyValue;

// An empty text is skipped unless forced; an equal older entry moves to the front.
void addToSearchHistory(PropertyValue *history, const QString &text, bool force);
