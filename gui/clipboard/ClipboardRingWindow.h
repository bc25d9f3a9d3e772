#pragma once
// The dock window that shows the clipboard ring: one checkable button per entry, the newest at the
// top, the current one checked; pressing a button opens its menu to paste or delete the entry.
#include <gui/shell/CorvelDockWindow.h>

class ClipboardScrollView;
class QButtonGroup;
class QToolButton;
class QVBoxLayout;

class ClipboardRingWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    ClipboardRingWindow(QWidget *parent, const char *name);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    QButtonGroup *buttonGroup() const { return group; }
    // Every entry's text, oldest first, joined without separator.
    QString allFragmentsText() const;
    // The checked entry's text; empty when none is checked.
    QString currentFragmentText() const;
    QString firstCheckedFragmentText() const { return currentFragmentText(); }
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
    // The buttons again from the ring's entries.
    void rebuild();
    void addEntryMenu(QToolButton *button);
    void fitContents();

    ClipboardScrollView *scroll;
    QWidget *container;
    QVBoxLayout *buttons;
    QButtonGroup *group;
};
