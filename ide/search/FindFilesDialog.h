#pragma once
// The find-in-files dialog: the text to look for and OK to start the search, which is only
// possible with a text.
#include <gui/dialogs/CorvelDialog.h>

class FindStringComboBox;

class FindFilesDialog : public CorvelDialog
{
    Q_OBJECT

public:
    explicit FindFilesDialog(QWidget *parent);

    FindStringComboBox *findBox() const { return box; }
    void setFindText(const QString &text);
    // Activates the dialog and gives the find box the focus with its whole text selected.
    void focusFindText();

public slots:
    void findTextChanged(const QString &text);

private:
    FindStringComboBox *box;
};
