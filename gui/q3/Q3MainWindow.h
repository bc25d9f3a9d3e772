#pragma once
// The Qt 3 main window: a QMainWindow that also knows which dock areas each tool bar may use,
// including the minimized area that Qt 5 no longer has.
#include <QHash>
#include <QMainWindow>
#include <QSet>

class Q3MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum Dock { DockUnmanaged, DockTornOff, DockTop, DockBottom, DockRight, DockLeft, DockMinimized };

    explicit Q3MainWindow(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags flags = {});

    void setDockEnabled(QWidget *dockWindow, Dock dock, bool enable);
    bool isDockEnabled(QWidget *dockWindow, Dock dock) const;

    // Large or small tool-bar icons; the tool buttons follow the change.
    Q_INVOKABLE bool usesBigPixmaps() const { return bigPixmaps; }
    void setUsesBigPixmaps(bool big);

    // Whether a right click on the tool-bar and dock areas brings up the dock menu.
    void setDockMenuEnabled(bool enabled);
    bool isDockMenuEnabled() const { return contextMenuPolicy() == Qt::DefaultContextMenu; }

signals:
    void pixmapSizeChanged(bool big);

private:
    QHash<QWidget *, QSet<int>> disabledDocks;
    bool bigPixmaps = false;
};
