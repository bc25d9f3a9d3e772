#pragma once
// The dock window that shows the clipboard ring: one checkable button per entry, the newest at the
// top, the current one checked; pressing a button opens its menu to paste or delete the entry.
// The buttons follow the shared ring, so an editor's ring commands show here too.
#include <gui/shell/CorvelDockWindow.h>

#include <QList>

class ClipboardScrollView;
class ClipboardToolButton;
class Q3ButtonGroup;
class QToolButton;
class QVBoxLayout;

class ClipboardRingWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    ClipboardRingWindow(QWidget *parent, const char *name);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    Q3ButtonGroup *buttonGroup() const { return group; }
    // The entries' buttons, oldest first, as the ring holds the entries.
    const QList<ClipboardToolButton *> &fragmentButtons() const { return fragments; }
    // Every entry's text, oldest first, joined without separator.
    QString allFragmentsText() const;
    // The checked entry's text; empty when none is checked.
    QString currentFragmentText() const;
    QString firstCheckedFragmentText() const;
    // The next older entry becomes current, the newest after the oldest.
    void selectPreviousFragment();

public slots:
    // Adds the text to the ring (see ClipboardRing) and shows it.
    void addClipboardItem(const QString &text);
    void clearRing();
    void fragmentClicked();
    // Slots of an entry's "Paste" and "Delete" actions, each a child of its entry's button.
    void fragmentPaste();
    void fragmentDelete();

signals:
    void pasteText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Matches the buttons to the ring's entries: the buttons of entries that went are deleted, the
    // others keep their place, new entries get new buttons on top; the current entry is checked.
    void followRing();
    ClipboardToolButton *createFragmentButton(const QString &text);
    void addEntryMenu(QToolButton *button);
    void removeFragmentButton(ClipboardToolButton *button);
    void fitContents();

    ClipboardScrollView *scroll;
    // The buttons' parent and their exclusive group at once.
    Q3ButtonGroup *group;
    QVBoxLayout *buttons;
    QList<ClipboardToolButton *> fragments;
};
