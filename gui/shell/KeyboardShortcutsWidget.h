#pragma once
// The keyboard options page: the commands with their keys, a filter over them, the keys the user
// presses given to the selected command (taking them from the commands whose keys clash with
// them), the user's scheme saved when the page closes and the defaults brought back on request.
#include <gui/actions/Actions.h>
#include <gui/dialogs/EnvironmentOptionsPageFilterInterface.h>
#include <gui/dialogs/WidgetInitializer.h>

#include <QWidget>

class KeySequenceEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class Q3Action;

class KeyboardShortcutsWidget : public QWidget, public WidgetInitializer, public EnvironmentOptionsPageFilterInterface
{
    Q_OBJECT

public:
    // The installed scheme is what a reset brings back.
    KeyboardShortcutsWidget(Actions *registry, const QString &userFile, const QString &installedFile,
                            QWidget *parent = nullptr);
    // Saves the user's keys when they were changed.
    ~KeyboardShortcutsWidget() override;

    // Writes every command's keys to the user's file; a failure is shown and leaves the old file whole.
    bool saveKeys();

    // Builds the command list and the key fields when the page is first shown.
    void initialize() override;
    // Keys pressed but not assigned are dropped only when the user agrees.
    bool mayLeave() override;
    // Shows the commands whose names hold every word of the text.
    void setFilter(const QString &text) override;

    QListWidget *commandList() const { return commands; }
    QLineEdit *currentKeysEdit() const { return currentKeys; }
    KeySequenceEdit *pressedKeysEdit() const { return pressedKeys; }
    QLineEdit *usersEdit() const { return users; }
    QPushButton *assignButton() const { return assign; }
    QPushButton *removeButton() const { return remove; }
    QListWidgetItem *selectedItem() const;

public slots:
    void resetClicked();
    void actionChanged();
    void keySequenceChanged(const QString &text);
    void assignClicked();
    void removeClicked();
    // Tells the user every clash of the commands' keys, or that there is none.
    void checkClicked();

public:
    void updateAssignButton(QListWidgetItem *item);
    // Keys were assigned or removed: the user's scheme is written when the page goes away.
    bool changed = false;

private:
    // The selected command's action, or null.
    Q3Action *selectedAction() const;
    void keysChanged();

    Actions *actions;
    QString userFile;
    QString installedFile;
    QListWidget *commands = nullptr;
    QLabel *currentKeysLabel = nullptr;
    QLineEdit *currentKeys = nullptr;
    QPushButton *remove = nullptr;
    QLabel *pressLabel = nullptr;
    KeySequenceEdit *pressedKeys = nullptr;
    QPushButton *assign = nullptr;
    QLabel *usersLabel = nullptr;
    QLineEdit *users = nullptr;
};
