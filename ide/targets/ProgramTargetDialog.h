#pragma once
// The Program Target Memory dialog: a loader of the connected target, a load file and its type,
// an address and size, and the action to carry out with them.
#include <gui/dialogs/CorvelDialog.h>

class LoadFileFactory;
class QComboBox;
class QLineEdit;
class TargetInterface;

class ProgramTargetDialog : public CorvelDialog
{
    Q_OBJECT

public:
    ProgramTargetDialog(QWidget *parent, TargetInterface *target);

    // Selects the item of exactly that text; without one, the current item takes the text.
    static void restoreText(QComboBox *combo, const QString &text);
    // The main window's load-file types; null outside a target window.
    static LoadFileFactory *loadFileFactory();

    QComboBox *memoryRegionCombo;
    QLineEdit *fileNameEdit;
    QComboBox *fileTypeCombo;
    QLineEdit *addressEdit;
    QLineEdit *sizeEdit;
    QComboBox *actionCombo;
    TargetInterface *target;

public slots:
    void browse();
    // Selects the loader in the target (at once, kept when the dialog is cancelled) and offers
    // the actions its memory interface can do, keeping the chosen one.
    void memoryInterfaceActivated(const QString &loader);
};
