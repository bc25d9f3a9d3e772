/*
 * Edits a copy of the setting's list and writes it back in one go, so followers see one finished
 * list.
 */
#include "SearchHistory.h"

#include <settings/PropertyValue.h>

#include <QStringList>

void addToSearchHistory(PropertyValue *history, const QString &text, bool force)
{
    if (!history || (text.isEmpty() && !force))
        return;
    // Read with empty entries kept; otherwise storing any text would drop them from the setting.
    QStringList entries = history->stringListValue(true);
    // Removing before prepending keeps entries unique: adding b to a;b;c gives b;a;c.
    entries.removeAll(text);
    entries.prepend(text);
    while (entries.size() > 10)
        entries.removeLast();
    history->setValue(entries);
}
