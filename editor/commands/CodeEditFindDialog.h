#pragma once
// The editor's modal find and replace dialog: the find text, in replace mode the replacement, the
// shared find options and the buttons that ask the editor to find, replace or mark.
#include <gui/dialogs/CorvelDialog.h>

class CodeEdit;
class DisclosurePanel;
class FindStringComboBox;
class QCheckBox;
class QPushButton;
class ReplaceStringComboBox;

class CodeEditFindDialog : public CorvelDialog
{
    Q_OBJECT

public:
    CodeEditFindDialog(CodeEdit *editor, bool replaceMode);

    // The state of "Replace in selection"; false when the dialog has no such box.
    bool replaceInSelection() const;
    QString findText() const;
    QString replaceText() const;
    FindStringComboBox *findBox() const { return findCombo; }
    ReplaceStringComboBox *replaceBox() const { return replaceCombo; }
    DisclosurePanel *optionsPanel() const { return options; }
    QPushButton *button(const char *name) const;

signals:
    void findNext();
    void findPrev();
    void replace();
    void replaceAll();
    void markAll();

public slots:
    void findNextClicked();
    void findPrevClicked();
    void replaceClicked();
    void replaceAllClicked();
    void markAllClicked();
    void appendHistory();
    void updateButtons();
    // Typing while only the selection is replaced makes Replace All the default button for good.
    void searchStringChanged(const QString &text);
    // The buttons for the current find text.
    void update();
    void modeChanged();
    // Opening or closing the options panel: the dialog's size for that state, then its title.
    void toggleExtension() override;
    // The options panel's title, with a summary of the options while it is closed.
    void updateOptionsTitle();

private:
    QCheckBox *addOption(const QString &text, const char *key);

    CodeEdit *editor;
    FindStringComboBox *findCombo = nullptr;
    ReplaceStringComboBox *replaceCombo = nullptr;
    DisclosurePanel *options = nullptr;
    QCheckBox *inSelection = nullptr;
};
