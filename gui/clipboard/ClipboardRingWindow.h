#pragma once
// The clipboard ring and the dock window that shows it: the ring's entries are the window's
// buttons, one checkable button per text, the newest at the top, the current one checked; pressing
// a button opens its menu to paste or delete the entry. The texts are kept in
// "Environment/Clipboard Ring/Contents", oldest first.
#include <gui/shell/CorvelDockWindow.h>

#include <QList>
#include <QPointer>

class ClipboardScrollView;
class ClipboardToolButton;
class Q3ButtonGroup;
class QToolButton;
class QVBoxLayout;

class ClipboardRingWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    // Takes the saved texts back when "Environment/Clipboard Ring/Save" is on, else forgets them.
    ClipboardRingWindow(QWidget *parent, const char *name);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    Q3ButtonGroup *buttonGroup() const { return group; }
    // The entries' buttons, oldest first.
    const QList<ClipboardToolButton *> &fragmentButtons() const { return fragments; }
    // Every entry's text, oldest first, joined without separator.
    QString allFragmentsText() const;
    // The checked entry's text; empty when none is checked.
    QString currentFragmentText() const;
    QString firstCheckedFragmentText() const;
    // The next older entry becomes current, the newest after the oldest; with none checked, the newest.
    void selectPreviousFragment();

public slots:
    // An empty text, the current one, "\n" and "\r" are not added; the oldest go when it is full.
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
    // The group's children that are entries, in the order they were made.
    QList<ClipboardToolButton *> ringButtons() const;
    ClipboardToolButton *createFragmentButton(const QString &text);
    void addEntryMenu(QToolButton *button);
    void dropFragmentButton(ClipboardToolButton *button);
    void fitContents();

    ClipboardScrollView *scroll;
    // The buttons' parent and their exclusive group at once.
    Q3ButtonGroup *group;
    QVBoxLayout *buttons;
    QList<ClipboardToolButton *> fragments;
};

// The process's ring, made by the IDE at start-up; the editors' ring commands reach it here. Null
// without one.
extern QPointer<ClipboardRingWindow> clipboardRingWindow;
