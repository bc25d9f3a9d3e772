#pragma once
// Makes a text current in a combo box: the entry that equals it exactly (case included), else the edit
// text of an editable box, else the current entry's text.
class QComboBox;
class QString;

struct ComboBoxText {
    static void choose(QComboBox *combo, const QString &text);
};
