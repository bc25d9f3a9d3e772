#pragma once
// The keyboard options page: the keys the user gives the commands, a shared key pointed out as it is
// given, the user's scheme saved when the page closes and the defaults brought back on request.
#include <gui/actions/Actions.h>

#include <QWidget>

class QLabel;

class KeyboardShortcutsWidget : public QWidget
{
    Q_OBJECT

public:
    // The installed scheme is what a reset brings back and what an action the user left alone keeps.
    KeyboardShortcutsWidget(Actions *registry, const QString &userFile, const QString &installedFile,
                            QWidget *parent = nullptr);
    // Saves the user's keys when they were changed.
    ~KeyboardShortcutsWidget() override;

    // Gives the command (its object name and ".primary" or ".secondary") the key at once; returns the
    // message naming the other commands that have the key, also shown on the page, or empty.
    QString assignKey(const QString &entry, const QKeySequence &key);
    void removeKey(const QString &entry) { assignKey(entry, QKeySequence()); }
    bool isModified() const { return modified; }
    QString conflictText() const;
    // Writes every command's keys to the user's file; a failure is shown and leaves the old file whole.
    bool saveKeys();

public slots:
    void resetClicked();

private:
    Actions *actions;
    QString userFile;
    QString installedFile;
    KeyMap defaults;
    QLabel *conflictLabel;
    bool modified = false;
};
