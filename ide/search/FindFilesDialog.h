#pragma once
// The find-in-files dialog: the text, where to search (with the folder for the folder scopes), the
// file types and the options, every field bound to the user's last choices; accepting it hands the
// request to the IDE's find window.
#include <gui/dialogs/CorvelDialog.h>

class CorvelComboBox;
class FileSelectorComboBox;
class FindComboBox;
class PropertyHistoryComboBox;

class FindFilesDialog : public CorvelDialog
{
    Q_OBJECT

public:
    explicit FindFilesDialog(QWidget *parent);

    FindComboBox *findBox() const { return box; }
    CorvelComboBox *contextBox() const { return context; }
    FileSelectorComboBox *folderBox() const { return folder; }
    PropertyHistoryComboBox *fileTypesBox() const { return fileTypes; }
    void setFindText(const QString &text);
    // Activates the dialog and gives the find box the focus with its whole text selected.
    void focusFindText();

public slots:
    void accept() override;
    // The folder scopes open the options, which hold the folder; the others close them.
    void contextChanged();
    void updateTitle();
    void findTextChanged(const QString &text);
    void toggleExtension() override;

private:
    FindComboBox *box;
    CorvelComboBox *context;
    FileSelectorComboBox *folder;
    PropertyHistoryComboBox *fileTypes;
};
