/*
 * Mirrors a string-list setting in a combo box. Data runs in a circle: storing the current text
 * writes the setting, the setting's change signal rebuilds the items, and the box inserts nothing
 * of its own.
 */
#include "PropertyHistoryComboBox.h"
#include "SearchHistory.h"

#include <settings/EnvironmentPropertyValue.h>

PropertyHistoryComboBox::PropertyHistoryComboBox(EnvironmentPropertyValue *historyValue, QWidget *parent,
                                                 bool emptyAllowed, const char *name)
    : CorvelComboBox(true, parent, name), history(historyValue), allowEmpty(emptyAllowed)
{
    setInsertPolicy(QComboBox::InsertAtTop);
    setDuplicatesEnabled(false);
    if (history)
        connect(history, &EnvironmentPropertyValue::changed, this, &PropertyHistoryComboBox::propertyChanged);
    // The signal reports later changes only, so the first fill is made by hand; with a null
    // setting it leaves the box empty.
    propertyChanged();
}

void PropertyHistoryComboBox::propertyChanged()
{
    // Not silenced: whoever follows the text (a dialog enabling its buttons) must see the newest entry.
    clear();
    const QStringList entries = history ? history->stringListValue(allowEmpty) : QStringList();
    for (const QString &entry : entries)
        addItem(entry);
    if (!entries.isEmpty())
        setCurrentIndex(0);
}

QSize PropertyHistoryComboBox::sizeHint() const
{
    return QSize(150, CorvelComboBox::sizeHint().height());
}

void PropertyHistoryComboBox::appendHistory()
{
    addToSearchHistory(history, currentText(), allowEmpty);
}
