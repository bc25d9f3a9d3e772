#pragma once
// The common part of the upload and compare dialogs: a header, the target's loaders as the
// "Memory Region" row when it has any, and a file-name row with a "Browse" button.
#include <gui/dialogs/CorvelDialog.h>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TargetInterface;

class TargetMemoryFileDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The region text; empty without loaders, which selects the default loader.
    QString regionText() const;

    // Null when the target offers no loaders.
    QComboBox *memoryRegionCombo = nullptr;
    QLineEdit *fileNameEdit = nullptr;

protected:
    TargetMemoryFileDialog(QWidget *parent, TargetInterface *target, const QString &header);

    // The next grid row: the label as the field's buddy, the field, and an optional third column.
    void addRow(const QString &label, QWidget *field, QWidget *third = nullptr);
    // The file-name row and its browse button, whose click calls `browse()`.
    QPushButton *addFileRow(const QString &label, const QString &whatsThis);
    // The OK and Cancel row; OK starts disabled.
    void addOkCancel();
    // The chosen file, normalised, into the file-name field.
    void takeChosenFile(const QString &chosen);

    QGridLayout *grid;
    int rows = 0;
};
