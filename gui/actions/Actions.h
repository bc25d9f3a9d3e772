#pragma once
// The registry of the IDE's actions: a child of the main window, whose other children are the
// actions themselves; it finds them by object name or accelerator. The shell creates the actions.
#include <QObject>

class Q3Action;
class QKeySequence;

class Actions : public QObject
{
    Q_OBJECT

public:
    explicit Actions(QObject *mainWindow);

    // The first action among the main window's children with the name; null when none has it.
    QObject *actionByName(const QString &name) const;
    // Emits activated() of the named action when it is enabled, straight to its receivers.
    void actionActivateByName(const QString &name) const;
    // The first enabled action with the accelerator gets activated(); false when there is none.
    bool actionActivateByAccel(const QKeySequence &key) const;
    // The first action with the accelerator, enabled or not; null when none.
    Q3Action *actionByAccel(const QKeySequence &key) const;

private:
    QObjectList candidates() const;
};
