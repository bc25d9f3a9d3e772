#pragma once
// Switching the working copy to another branch of the current provider: an existing one, or a new
// one made first; the current branch can be deleted on the way.
#include <gui/dialogs/CorvelDialog.h>

class CorvelComboBox;
class CorvelLineEdit;
class QCheckBox;
class QLabel;
class SourceCodeControlSystemProviderInterface;

class SourceCodeControlSwitchBranchDialog : public CorvelDialog
{
    Q_OBJECT

public:
    SourceCodeControlSwitchBranchDialog(QWidget *parent, SourceCodeControlSystemProviderInterface *provider);

    QLabel *currentBranchLabel() const { return current; }
    CorvelComboBox *branchBox() const { return branches; }
    CorvelLineEdit *newBranchEdit() const { return newBranch; }
    QCheckBox *deleteCurrentBox() const { return deleteCurrent; }

public slots:
    // Closes the dialog, then asks the provider for the switch.
    void accept() override;

private:
    SourceCodeControlSystemProviderInterface *provider;
    QLabel *current;
    CorvelComboBox *branches;
    CorvelLineEdit *newBranch;
    QCheckBox *deleteCurrent;
};
