#pragma once
// The Qt 3 popup menu: a QMenu with the Qt 3 constructor and numbered entries.
#include <QKeySequence>
#include <QMenu>

// Entry numbers of any menu: the number an entry was inserted with, else its position.
QAction *findActionForId(const QMenu *menu, int id);
int findIdForAction(const QMenu *menu, const QAction *action);
void setIdOfAction(QAction *action, int id);

class Q3PopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit Q3PopupMenu(QWidget *parent = nullptr, const char *name = nullptr) : QMenu(parent)
    {
        if (name)
            setObjectName(QLatin1String(name));
        connect(this, &QMenu::hovered, this, [this](QAction *entry) { emit highlighted(highlightedId(entry)); });
    }

    // Appends an entry that opens the submenu; returns the entry's number (the given one, or a new one).
    int insertItem(const QString &text, QMenu *submenu, int id = -1);
    // Appends an entry that calls the receiver's member (a SLOT) when chosen, after the menu's
    // activated signal with the entry's number.
    int insertItem(const QString &text, const QObject *receiver, const char *member,
                   const QKeySequence &accel = QKeySequence(), int id = -1);
    QAction *findItem(int id) const;

signals:
    void activated(int id);
    // The entry the pointer or the keyboard moved to.
    void highlighted(int id);

private:
    int nextId(int id);
    // An action added as it is, not inserted with a number (a shared action of the registry), was
    // never numbered in Qt 3 either: it is announced as -1, "no entry", not as its position.
    int highlightedId(const QAction *entry) const;
};
