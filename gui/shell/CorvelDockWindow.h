#pragma once
// The base of every dockable tool window: its title and icon, an empty content layout, the Show,
// Hide, Focus and Toggle commands named after it, and a setting that shows or hides its tool strip.
#include <gui/actions/CorvelAction.h>

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class EnvironmentPropertyValue;
class PropertyClass;
class QBoxLayout;
class QVBoxLayout;
class WidgetStrip;

class CorvelDockWindow : public QWidget
{
    Q_OBJECT

public:
    // The parent is the main window; the dock-window name is the stem of the command names.
    CorvelDockWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                     const char *name, Qt::WindowFlags flags = {});
    CorvelDockWindow(const QString &caption, const QPixmap &pixmap, const char *dockWindowName, QWidget *parent,
                     const char *name, Qt::WindowFlags flags = {});
    ~CorvelDockWindow() override;

    // Where the window docks by default in the perspective.
    virtual QString defaultDockSite(const QString &perspective) = 0;

    // Where derived windows put their tool strip and view.
    QBoxLayout *contentLayout() const;
    // The tool strip, made on first use and shown as the window's setting says.
    WidgetStrip *dockToolbar();
    bool hasToolbarStrip() const { return strip; }
    QString dockWindowName() const { return stem; }
    EnvironmentPropertyValue *toolbarSetting() const { return toolbarValue; }
    CorvelAction *showAction() const { return showCommand; }
    CorvelAction *hideAction() const { return hideCommand; }
    CorvelAction *focusAction() const { return focusCommand; }
    CorvelAction *toggleAction() const { return toggleCommand; }

    // Every dock window that exists, in order of construction.
    static const QList<CorvelDockWindow *> &allDockWindows();

public slots:
    void showToolbar();
    void hideToolbar();
    void settingChanged(const QString &key);
    // Show or hide the window; its toggle action follows without running a toggle handler.
    void showChecked();
    void hideChecked();

public:
    // The toggle action's check state follows every show and hide, quietly.
    void setVisible(bool visible) override;

protected:
    // Erases what is exposed to the window background, so a window without a view of its own never
    // shows what was beneath it.
    void paintEvent(QPaintEvent *event) override;
    // Tab and Shift+Tab move among the window's own children as in any widget.
    bool focusNextPrevChild(bool next) override;

private:

    QString stem;
    QVBoxLayout *content;
    WidgetStrip *strip = nullptr;
    std::unique_ptr<PropertyClass> toolbarClass;
    EnvironmentPropertyValue *toolbarValue = nullptr;
    CorvelAction *showCommand;
    CorvelAction *hideCommand;
    CorvelAction *focusCommand;
    // The main window may destroy its actions before the windows it hosts.
    QPointer<CorvelAction> toggleCommand;
};
