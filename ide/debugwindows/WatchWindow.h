#pragma once
// A watch window: expressions the user keeps, each evaluated in its own source scope at every
// stop and, when asked, periodically while the target runs; kept in the session as "Watches".
#include "VariableWindow.h"

#include <settings/SessionObject.h>

#include <QPointer>

class CorvelComboBox;
class Path;
class QTimer;
class VariableViewItem;

class WatchWindow : public VariableWindow, public SessionObject
{
    Q_OBJECT

public:
    // The window name, "Watch1Window" to "Watch4Window", chooses the view's settings.
    WatchWindow(const QString &title, const QIcon &icon, const char *windowName, QWidget *parent, const char *objectName,
                Qt::WindowFlags flags = {});

    // Where the other windows' additions go.
    static WatchWindow *currentWatchWindow();
    static void setCurrentWatchWindow(WatchWindow *window);

    void addWatch(const Path &path, int line, const QString &name, const QString &expression);
    void addWatch(const Path &path, int line, const QString &expression);
    void addWatch(const QString &name, const QString &expression);
    // Removes the first watch named by the text; the file and line are not used.
    void removeWatch(const Path &path, int line, const QString &text);

    QString defaultDockSite(const QString &perspective) override;
    void installToolbar(WidgetStrip *strip) override;
    CorvelComboBox *frequencyBox() const { return frequency; }
    QTimer *updateTimer() const { return timer; }
    // The update period of a frequency entry in milliseconds; 0 for "Never".
    static int updatePeriod(int index);

    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

public slots:
    void editorLinesChanged(const Path &path, int line, int delta);
    void timerUpdate();
    void renamedItem(Q3ListViewItem *item, int column, const QString &text);
    void clickedItem(Q3ListViewItem *item, const QPoint &point, int column);
    void comboActivated(int index);
    void start(ProjectElement *project, const QString &configuration) override;
    void reset() override;

protected:
    void updateDisplay() override;

private:
    VariableViewItem *editedRow = nullptr;
    QString clickedText;
    QTimer *timer = nullptr;
    CorvelComboBox *frequency = nullptr;
    static QPointer<WatchWindow> current;
};
