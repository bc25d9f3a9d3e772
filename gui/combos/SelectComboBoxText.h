#pragma once
// Puts a remembered text back into a combo box: the first item of exactly that text becomes
// current; with showUnlisted an editable combo shows an unlisted text as typed text.
class QComboBox;
class QString;

void selectComboBoxText(QComboBox *combo, const QString &text, bool showUnlisted);
