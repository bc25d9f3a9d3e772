/*
 * Selects by exact text, falling back to the edit text without adding an item.
 */
#include "SelectComboBoxText.h"

#include <QComboBox>

void selectComboBoxText(QComboBox *combo, const QString &text, bool showUnlisted)
{
    // Without this return, an empty text with showUnlisted set would wipe what is typed in the
    // box.
    if (text.isEmpty())
        return;
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (showUnlisted)
        combo->setEditText(text);
}
