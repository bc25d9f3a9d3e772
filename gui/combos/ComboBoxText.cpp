/*
 * Selects the entry findText returns; without a match no entry is added, and a fixed list has its
 * current one renamed.
 */
#include "ComboBoxText.h"

#include <QComboBox>

void ComboBoxText::choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setItemText(combo->currentIndex(), text);
}
