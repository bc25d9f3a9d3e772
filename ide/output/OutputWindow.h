#pragma once
// The dock window of the output logs ("&Build", "&Target" and those other windows register): one
// page for each, a selector between them, the choice of the task tree or the plain output of a
// build log, and the commands and option actions that act on the log of the shown page.
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/LocateInterface.h>

#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

class BuildLog;
class BuildLogWidget;
class CorvelAction;
class CorvelComboBox;
class CorvelPopupMenu;
class DropdownAction;
class QStackedWidget;

class OutputWindow : public CorvelDockWindow, public LocateInterface
{
    Q_OBJECT
public:
    OutputWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                 const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &perspective) override;

    // A page for the log; for a build log without a page widget of its own the window makes one.
    // Given option actions (even none) fill the "Options" drop-down, shown while the page is; a
    // page given no options hides it.
    void addPage(const QString &name, QObject *log, QWidget *page,
                 const std::optional<QList<QAction *>> &options = std::nullopt);
    // Every registered name with its "&" marks, in the page dictionary's order (not the order of
    // registration).
    QStringList pageNames() const;
    // A name without its "&" marks, as the selector shows it.
    static QString pageKey(const QString &name);
    // Names compare by their page keys.
    bool isCurrentLog(const QString &name) const;
    // Shows the page of that name ("&" marks ignored); unknown names change nothing.
    void showLog(const QString &name);
    // The page registered under the name as given, else the one registered under its page key
    // (the name without its "&" marks) as its name; null for none.
    QWidget *findPage(const QString &name) const;
    // Takes the page found as findPage finds it out of the window, with its selector entry and
    // options; the widget goes back to its producer. Unknown names change nothing.
    void removePage(const QString &name);
    void showOutputView();
    // Applies the view to the shown build log; the view controls work only for one.
    void updateViewControls(int view);
    int currentView() const { return chosenView; }
    // The log of the shown page, and the build log when it is one.
    QObject *currentLog() const;
    BuildLog *currentBuildLog() const;
    QWidget *currentPage() const;
    CorvelComboBox *logSelector() const { return selector; }
    CorvelComboBox *viewSelector() const { return views; }
    DropdownAction *optionsAction() const { return options; }
    CorvelPopupMenu *optionsMenu() const { return optionsPopup; }
    CorvelAction *expandAllAction() const { return expandAction; }
    CorvelAction *collapseAllAction() const { return collapseAction; }
    CorvelAction *clearAllAction() const { return clearAction; }

    void locateNext() override;
    void locatePrevious() override;

public slots:
    void raiseWidget(int index);
    // The task tree (0, "Tasks") or the text output (1, "Output") of build logs, remembered in
    // "Environment/Output Window View".
    void showView(int view);
    void clearAll();
    void expandAll();
    void collapseAll();

private:
    struct Page {
        QString name;
        QPointer<QObject> log;
        QWidget *widget;
        std::optional<QList<QAction *>> options;
    };
    BuildLogWidget *currentBuildLogWidget() const;

    std::vector<Page> pages;
    CorvelComboBox *selector;
    CorvelComboBox *views;
    QStackedWidget *stack;
    CorvelPopupMenu *optionsPopup;
    DropdownAction *options;
    CorvelAction *expandAction;
    CorvelAction *collapseAction;
    CorvelAction *clearAction;
    int chosenView = 0;
};
