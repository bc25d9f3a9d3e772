#pragma once
// The Qt 3 tool bar: a QToolBar with the Qt 3 constructors and a close button that can be limited
// to while it floats. Its painting goes through the overridable drawFrame, as a Qt 3 dock window's did.
#include <QToolBar>

class Q3MainWindow;
class QPainter;
class QToolButton;

class Q3ToolBar : public QToolBar
{
    Q_OBJECT

public:
    enum CloseMode { Never = 0, Docked = 1, Undocked = 2, Always = Docked | Undocked };

    Q3ToolBar(Q3MainWindow *mainWindow, const char *name);
    Q3ToolBar(const QString &label, Q3MainWindow *mainWindow, QWidget *parent, bool newLine = false,
              const char *name = nullptr, Qt::WindowFlags flags = {});

    void setCloseMode(int mode);
    int closeMode() const { return close; }
    // Whether the close button shows now: docked or floating as the close mode allows.
    bool isCloseButtonShown() const;
    Q3MainWindow *mainWindow() const { return window; }

public slots:
    // Hidden when shown, shown when hidden.
    void toggleVisible();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The dock window's frame: the panel docked, the floating frame undocked, and the handle.
    virtual void drawFrame(QPainter *painter);

private:
    void updateCloseButton();

    Q3MainWindow *window;
    QAction *closeEntry = nullptr;
    int close = Never;
};
