#pragma once
// The tabbed container of the window layout: holds editors and dock windows, shows one at a time,
// and offers a heading from which the user picks, closes, moves and tears off its members.
#include <gui/frames/CorvelFrame.h>

#include <QList>
#include <QMap>
#include <QPointer>

class CorvelDockWindow;
class CorvelPopupMenu;
class CorvelToolButton;
class CorvelWidgetStack;
class EnvironmentPropertyValue;
class FlowLayout;
class QFrame;
class QStackedWidget;
class WidgetStrip;
class WindowGroupButton;
class WindowGroupStripView;

class WindowGroup : public CorvelFrame
{
    Q_OBJECT

public:
    enum State { Hidden = 0, Background = 1, Active = 2, Focused = 3 };

    WindowGroup(QWidget *parent, const char *name, const QString &title, Qt::WindowFlags flags = {});
    ~WindowGroup() override;

    static const QList<WindowGroup *> &allGroups();
    static WindowGroup *findGroup(const char *name);
    static bool isInWindowGroup(QWidget *w);

    void addWidget(QWidget *w, int state);
    void removeWidget(QWidget *w);
    void setWidgetState(QWidget *w, int state);
    QWidget *currentWidget() const;
    int openIndex(QWidget *w) const;
    void setHideWhenEmpty(bool hide) { hideWhenEmpty = hide; }
    bool hidesWhenEmpty() const { return hideWhenEmpty; }
    void cycleWindows(int direction);

    void updateHeading();
    void updateWindowButton(QWidget *w);
    void addDocumentButton(QWidget *editor);
    void updateContextStrip();

    // The layout of a perspective: the dock windows whose stored site is this group come in with
    // their stored state, and nothing is written back meanwhile.
    void applyPerspective(const QString &perspective);
    // Applies the perspective to every group, then mends what the stored layout left broken.
    static void applyPerspectiveToAll(const QString &perspective);
    static void resetLayout(const QString &perspective);
    static void updateAllContextStrips();
    static WindowGroup *groupAt(const QPoint &globalPosition);
    static WindowGroupButton *buttonAt(WindowGroup *group, const QPoint &globalPosition);
    // The buttons of members hidden during a drag, deleted when it ends.
    static QList<WindowGroupButton *> &pendingButtons();
    static bool isPersistingSuppressed() { return suppressPersisting; }
    // "Environment/Dock Window Headers" and "Environment/Dock Window Buttons", made by the first group.
    static EnvironmentPropertyValue *headersSetting();
    static EnvironmentPropertyValue *buttonsSetting();
    // Whether a member is being carried in a floating group.
    static bool isDragging();

    const QList<QWidget *> &members() const { return memberList; }
    const QList<QWidget *> &openWidgets() const { return openList; }
    // The open windows except the current one, in the group's order.
    QList<QWidget *> otherWidgets() const;
    const QList<QWidget *> &recentWidgets() const { return recentList; }
    const QList<QWidget *> &editors() const { return editorList; }
    WindowGroupButton *buttonFor(QWidget *w) const { return buttons.value(w); }
    int buttonMode() const { return mode; }
    QFrame *heading() const { return headingFrame; }
    CorvelToolButton *titleButton() const { return title; }
    CorvelToolButton *allFilesButton() const { return allFiles; }
    CorvelToolButton *closeButton() const { return closer; }
    CorvelWidgetStack *widgetStack() const { return stack; }
    QStackedWidget *stripStack() const { return strips; }
    WidgetStrip *buttonStrip() const { return strip; }
    FlowLayout *documentButtonFlow() const { return flow; }
    CorvelPopupMenu *windowMenu() const { return winMenu; }
    CorvelPopupMenu *allFilesMenu() const { return filesMenu; }

public slots:
    void showWidget(QWidget *w);
    void showWidget(QWidget *w, bool focus);
    void hideWidget(QWidget *w);
    void windowForward();
    void windowBack();
    void windowMenuActivated(int n);
    void closeActive();
    void closeAllWindows();
    void updateTitleButtons();
    void buttonToggled(bool on);
    void widgetRaised(QWidget *w);
    void windowMenuAboutToShow();
    void allFilesMenuAboutToShow();
    void allFilesMenuActivated(int n);
    void windowButtonClicked();
    void settingChanged(const QString &key);

    void showDockToolbars();
    void hideDockToolbars();
    void toggleToolbar();
    void showEditorToolbar();
    void hideEditorToolbar();
    void toggleDockTitles();
    void singleDocumentButton();
    void multipleDocumentButtons();
    void dragTimerTimeout() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildChildren();
    void createStripButton(QWidget *w);
    void dropButton(QWidget *w);
    void showWithAncestors();
    void recordState(QWidget *w, int state);
    bool titleChanged(QObject *watched);
    // The drag, in WindowGroupDrag.cpp.
    bool beginDrag(QMouseEvent *event);
    bool dragMoved(QMouseEvent *event);
    bool endDrag(QMouseEvent *event);
    bool dragKey(QKeyEvent *event);
    void tearOff(const QPoint &globalPosition);

    QList<QWidget *> memberList;
    QList<QWidget *> openList;
    QList<QWidget *> editorList;
    QList<QWidget *> recentList;
    QMap<QWidget *, WindowGroupButton *> buttons;
    QMap<int, QWidget *> itemNumbers;
    QMap<QString, QWidget *> contextStrips;
    int mode = 1;
    bool hideWhenEmpty = true;

    QFrame *headingFrame = nullptr;
    CorvelToolButton *title = nullptr;
    FlowLayout *flow = nullptr;
    WidgetStrip *strip = nullptr;
    WindowGroupStripView *stripView = nullptr;
    CorvelToolButton *allFiles = nullptr;
    CorvelToolButton *closer = nullptr;
    QStackedWidget *strips = nullptr;
    CorvelWidgetStack *stack = nullptr;
    CorvelPopupMenu *winMenu = nullptr;
    CorvelPopupMenu *filesMenu = nullptr;

    // The latest group constructed under the name.
    static WindowGroup *namedGroup(const QString &name);
    // Takes in a dock window in a perspective's state; a hidden one has its toggle switched off.
    void takeDock(CorvelDockWindow *dock, int state);

    static bool suppressPersisting;
};

// The widget's window title, cut to 27 characters and "..." when longer than 30.
QString elidedWindowTitle(const QWidget *widget);
