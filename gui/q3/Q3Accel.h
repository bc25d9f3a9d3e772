#pragma once
// The Qt 3 accelerator: a set of numbered keys active in the window of its parent widget, each
// announcing its number when pressed.
#include <QKeySequence>
#include <QList>
#include <QObject>

class QShortcut;
class QWidget;

class Q3Accel : public QObject
{
    Q_OBJECT

public:
    explicit Q3Accel(QWidget *parent, const char *name = nullptr);

    // The number of the new item: the given one, or the next free one when it is -1.
    int insertItem(const QKeySequence &key, int id = -1);
    void clear();
    // A disabled item ignores its key; unknown numbers are ignored.
    void setItemEnabled(int id, bool enabled);
    bool isItemEnabled(int id) const;
    int count() const { return items.size(); }
    // The mnemonic of a text ("&Options" gives Alt+O); empty without one.
    static QKeySequence shortcutKey(const QString &text);

signals:
    void activated(int id);

private:
    QWidget *owner;
    QShortcut *item(int id) const;

    QList<QShortcut *> items;
    int nextId = 0;
};
