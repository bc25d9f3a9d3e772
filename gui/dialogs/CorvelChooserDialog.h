#pragma once
// The launcher's question when several installed IDEs could open a solution: one radio button per
// installation, preselected with the one chosen last time for the product code.
#include <QDialog>

class CorvelInstallations;
struct CorvelInstallation;

class CorvelChooserDialog : public QDialog
{
    Q_OBJECT

public:
    // The list stays the caller's and must outlive the dialog.
    CorvelChooserDialog(const CorvelInstallations &installations, int productCode, QWidget *parent);

    // Null with an empty list.
    const CorvelInstallation *choice() const { return chosen; }

public slots:
    // Remembers the choice for the product code, then accepts (result 1).
    void onOk();
    void onCancel();
    void buttonClicked();

private:
    const CorvelInstallations &list;
    int productCode;
    const CorvelInstallation *chosen = nullptr;
};
