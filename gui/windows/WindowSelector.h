#pragma once
// The pop-up that Ctrl+Tab opens over the main window: one button per open editor, most recent
// first; Tab and Shift+Tab move the choice while the modifier is held, releasing it switches.
#include <gui/frames/CorvelFrame.h>

#include <QMap>
#include <QVector>

class MessageBoxTitleLabel;
class QEventLoop;
class QGridLayout;
class QLabel;
class QToolButton;

class WindowSelector : public CorvelFrame
{
    Q_OBJECT

public:
    // Direction 1 selects the entry after the current editor, -1 the one before it.
    WindowSelector(QWidget *parent, const char *name, int direction);

    // Shows the panel and waits, as a modal dialog does, until done() is called.
    void exec();
    void done();

    int currentIndex() const { return index; }
    const QVector<QToolButton *> &buttons() const { return buttonList; }
    QWidget *windowAt(int i) const;
    QLabel *typeLabel() const { return type; }
    QLabel *pathLabel() const { return path; }
    MessageBoxTitleLabel *titleLabel() const { return title; }
    QGridLayout *buttonGrid() const { return grid; }

public slots:
    void updateInfoFrame();
    void switchFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void select(int newIndex);

    bool inLoop = false;
    QEventLoop *loop = nullptr;
    QVector<QToolButton *> buttonList;
    QMap<QToolButton *, QWidget *> windows;
    int index = 0;
    QLabel *type;
    QLabel *path;
    MessageBoxTitleLabel *title;
    QGridLayout *grid;
};
