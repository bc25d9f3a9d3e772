#pragma once
// Asks whether to save the listed modified items before an operation goes on: Yes saves (1),
// No discards (2), Cancel stops the operation (0).
#include <gui/dialogs/CorvelDialog.h>

class QListWidget;

class CorvelSaveFilesDialog : public CorvelDialog
{
    Q_OBJECT

public:
    enum Answer { CancelAnswer = 0, SaveAnswer = 1, DiscardAnswer = 2 };

    CorvelSaveFilesDialog(const QStringList &items, QWidget *parent);

    QListWidget *itemList() const { return list; }

public slots:
    void noClicked();

private:
    QListWidget *list;
};
