#pragma once
// The dock window that lists every open editor, grouped by file type or alphabetically, with
// optional line and size columns; from it editors are activated, saved or closed together.
#include <gui/shell/CorvelDockWindow.h>

class CorvelAction;
class CorvelListView;
class Q3ActionGroup;
class WindowListToolTip;

// The page with a folded corner shown for editors that bring no icon of their own.
const QPixmap &defaultPageIcon();

class WindowsWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit WindowsWindow(QWidget *parent);
    ~WindowsWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }

    CorvelListView *list() const { return view; }
    bool isGrouping() const { return grouping; }
    CorvelAction *activateAction() const { return activateCommand; }
    CorvelAction *saveAction() const { return saveCommand; }
    CorvelAction *closeAction() const { return closeCommand; }
    CorvelAction *groupByTypeAction() const { return groupToggle; }
    CorvelAction *alphabeticalAction() const { return alphabeticalToggle; }
    // The editors of the selected rows: children before their folder, folders never.
    QList<QWidget *> selectedEditors() const;

public slots:
    void refresh();
    void sortAlphabetically(bool on);
    void groupByType(bool on);
    void close();
    void save();
    // Reached through the print command while the window has the focus; it prints nothing.
    void print() {}
    void activate();
    void selectionChanged();
    void settingChanged(const QString &key);

private:
    void rebuild();

    bool grouping = false;
    CorvelListView *view;
    CorvelAction *activateCommand;
    CorvelAction *saveCommand;
    CorvelAction *closeCommand;
    CorvelAction *groupToggle;
    CorvelAction *alphabeticalToggle;
    Q3ActionGroup *toggles;
    WindowListToolTip *tips;
};
