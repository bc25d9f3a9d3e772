/*
 * Runs a container that stacks dock windows and editors on top of one another under a heading of
 * buttons. Changes of visibility go through setWidgetState, which keeps the open list, the
 * most-recent-first list, the buttons, the stack and the stored perspective state in step. Groups
 * enter a process-wide list and a map by name when made and leave both when destroyed. Filters on
 * the group, its stack and its members bring in drags, title changes and departing children, while
 * the heading follows the shared settings through a signal.
 */
#include "WindowGroup.h"
#include "WindowGroupStripView.h"

#include "ShellHost.h"
#include "WindowButton.h"
#include "WindowGroupButton.h"
#include "LayoutPerspectives.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/buttons/ButtonFillStyles.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/frames/WidgetStripSeparator.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/layouts/CorvelWidgetStack.h>
#include <gui/layouts/FlowLayout.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/ProxyAction.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

QList<WindowGroup *> &groupList()
{
    static QList<WindowGroup *> list;
    return list;
}

// Holds one group per name: a later group of the same name replaces the earlier one here, while
// the list keeps both. namedGroup then finds the newer group and findGroup, which walks the list,
// the older.
QMap<QString, WindowGroup *> &groupMap()
{
    static QMap<QString, WindowGroup *> map;
    return map;
}

// Shared by all groups. Either may stay null, and then the heading is shown and the mode is taken
// as 1.
EnvironmentPropertyValue *headersValue = nullptr;
EnvironmentPropertyValue *buttonsValue = nullptr;

// A name that leads to no Q3Action is passed over, so groups can be made without the actions.
void connectAction(const char *name, QObject *receiver, const char *slot)
{
    if (auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(name))))
        QObject::connect(action, SIGNAL(activated()), receiver, slot);
}

CorvelDockWindow *asDockWindow(QWidget *w)
{
    return qobject_cast<CorvelDockWindow *>(w);
}

ShellHost *host()
{
    return ShellHost::current();
}

} // namespace

// While this is true, neither recordState nor addWidget writes to the dock window settings, so
// windows can be shown and moved without changing the perspective's stored layout.
bool WindowGroup::suppressPersisting = false;

// A title of 30 characters stays whole; one of 31 is cut to its first 27 plus three dots, which
// makes 30 again.
QString elidedWindowTitle(const QWidget *widget)
{
    const QString title = widget->windowTitle();
    return title.size() > 30 ? title.left(27) + QStringLiteral("...") : title;
}

WindowGroup::WindowGroup(QWidget *parent, const char *name, const QString &titleText, Qt::WindowFlags flags)
    : CorvelFrame(parent, name, flags)
{
    setWindowTitle(titleText);
    setAttribute(Qt::WA_NoSystemBackground);
    groupMap().insert(QLatin1String(name), this);
    groupList().append(this);
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);

    // Values of an earlier settings store speak to that store: a new one gets its own.
    static CurrentStoreWatch valuesStore;
    if (valuesStore.changed())
        headersValue = buttonsValue = nullptr;
    // The two values are the settings store's own, so Tools > Options changes them for every group.
    if (!headersValue) {
        // Once the value is found, later groups skip this block, so one activation of a menu
        // action runs one slot and not one per group. A toggle run once per group would undo
        // itself with an even number of them.
        headersValue = EnvironmentSettings::currentValue(QStringLiteral("Environment/Dock Window Headers"));
        connectAction("ViewToggleDockTitles", this, SLOT(toggleDockTitles()));
        connectAction("ViewShowDockToolbars", this, SLOT(showDockToolbars()));
        connectAction("ViewHideDockToolbars", this, SLOT(hideDockToolbars()));
    }
    if (!buttonsValue) {
        buttonsValue = EnvironmentSettings::currentValue(QStringLiteral("Environment/Dock Window Buttons"));
        connectAction("ViewSingleDocumentButton", this, SLOT(singleDocumentButton()));
        connectAction("ViewMultipleDocumentButtons", this, SLOT(multipleDocumentButtons()));
    }
    mode = buttonsValue ? buttonsValue->intValue() : 1;
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    buildChildren();
    // The group filters its own events, so mouse and key input reaches the drag code in
    // eventFilter before the ordinary handlers.
    installEventFilter(this);
}

void WindowGroup::buildChildren()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    filesMenu = new CorvelPopupMenu(this, "AllFilesMenu");
    connect(filesMenu, &QMenu::aboutToShow, this, &WindowGroup::allFilesMenuAboutToShow);
    connect(filesMenu, &Q3PopupMenu::activated, this, &WindowGroup::allFilesMenuActivated);

    headingFrame = new QFrame(this);
    headingFrame->setObjectName(QStringLiteral("DockHeading"));
    auto *row = new QHBoxLayout(headingFrame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    title = new CorvelToolButton(FillStyle(14), FillStyle(15), QStringLiteral("Empty Dock"), headingFrame);
    title->setMenu(filesMenu);
    // The menu opens as the button goes down, without the style's long press.
    title->setPopupMode(QToolButton::InstantPopup);

    strip = new WidgetStrip(headingFrame, "WindowGroupStrip");
    strip->setMargin(1);
    // A button for each open member would make the group, and so the main window, as wide as all of
    // them together: the buttons sit in a view that shows as many as fit, and the group's menu
    // still lists every member.
    stripView = new WindowGroupStripView(headingFrame);
    stripView->setWidget(strip);

    // Opens the same menu as the title button; updateTitleButtons shows at most one of the two.
    allFiles = new CorvelToolButton(headingFrame, nullptr);
    allFiles->setArrowType(Qt::DownArrow);
    allFiles->setAutoRaise(true);
    allFiles->setMenu(filesMenu);
    allFiles->setPopupMode(QToolButton::InstantPopup);
    allFiles->hide();

    winMenu = new CorvelPopupMenu(this, "WindowMenu");

    closer = new CorvelToolButton(headingFrame, "close-no-background");
    closer->setText(QStringLiteral("Close"));
    closer->setToolTip(QStringLiteral("Close"));
    if (QIcon *cross = iconPixmap(QStringLiteral("FileClose")))
        closer->setIcon(*cross);
    else
        closer->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closer->setAutoRaise(true);
    // With the delayed popup a plain click closes the current member, and holding the button down
    // opens this menu.
    auto *closeMenu = new CorvelPopupMenu(closer, "CloseMenu");
    closeMenu->addAction(QStringLiteral("Close &All"), this, &WindowGroup::closeAllWindows);
    closer->setMenu(closeMenu);
    closer->setPopupMode(QToolButton::DelayedPopup);

    stack = new CorvelWidgetStack(this);
    stack->setText(QStringLiteral("Dock Here"));
    stack->setAttribute(Qt::WA_NoSystemBackground);
    // Lets the group see a child leave the stack, through reparenting or destruction, and drop it
    // from its own lists.
    stack->installEventFilter(this);
    // The stack's least width is its widest member's, shown or not: a window docked here once would
    // keep the column, and so the main window, that wide. Its least height still holds the splitter.
    stack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    strips = new QStackedWidget(this);
    strips->hide();

    // Takes the editors' buttons in mode 1; other members have theirs in strip.
    flow = new FlowLayout();

    row->addWidget(title, 0);
    row->addLayout(flow, 100);
    row->addWidget(stripView, 0);
    row->addWidget(allFiles, 0);
    row->addSpacing(2);
    row->addWidget(new WidgetStripSeparator(headingFrame, nullptr));
    row->addWidget(closer);
    row->addSpacing(2);
    column->addWidget(headingFrame, 0, Qt::AlignTop);
    column->addWidget(strips, 0, Qt::AlignTop);
    // The stack alone has a stretch factor, so spare height goes to the members and not to the
    // heading or the context strips.
    column->addWidget(stack, 100);

    connect(closer, &QToolButton::clicked, this, &WindowGroup::closeActive);
    connect(winMenu, &QMenu::aboutToShow, this, &WindowGroup::windowMenuAboutToShow);
    connect(winMenu, &Q3PopupMenu::activated, this, &WindowGroup::windowMenuActivated);
    connect(stack, &CorvelWidgetStack::aboutToShow, this, &WindowGroup::widgetRaised);
}

WindowGroup::~WindowGroup()
{
    // The filters go before the base classes tear down the children, so events sent during that
    // teardown do not pass through a half-destroyed group.
    removeEventFilter(this);
    stack->removeEventFilter(this);
    // Entries are matched by group and not by name: a later group of the same name may own the
    // entry, and that one has to stay.
    for (auto it = groupMap().begin(); it != groupMap().end();)
        it = it.value() == this ? groupMap().erase(it) : std::next(it);
    groupList().removeAll(this);
}

const QList<WindowGroup *> &WindowGroup::allGroups()
{
    return groupList();
}

WindowGroup *WindowGroup::findGroup(const char *name)
{
    if (!name)
        return nullptr;
    for (WindowGroup *group : groupList())
        if (group->objectName().toLatin1() == QByteArray(name))
            return group;
    return nullptr;
}

// Checks exactly two levels, since a member's parent is the stack and the stack's parent the
// group. A widget nested deeper inside a member does not count.
bool WindowGroup::isInWindowGroup(QWidget *w)
{
    QWidget *parent = w ? w->parentWidget() : nullptr;
    return parent && qobject_cast<CorvelWidgetStack *>(parent) && qobject_cast<WindowGroup *>(parent->parentWidget());
}

EnvironmentPropertyValue *WindowGroup::headersSetting()
{
    return headersValue;
}

EnvironmentPropertyValue *WindowGroup::buttonsSetting()
{
    return buttonsValue;
}

WindowGroup *WindowGroup::namedGroup(const QString &name)
{
    return groupMap().value(name);
}

QWidget *WindowGroup::currentWidget() const
{
    return stack->currentWidget();
}

// Gives -1 for a member that is hidden as well as for a stranger, because hidden members are not
// in the open list.
int WindowGroup::openIndex(QWidget *w) const
{
    return openList.indexOf(w);
}

QList<QWidget *> WindowGroup::otherWidgets() const
{
    QList<QWidget *> others = openList;
    others.removeAll(currentWidget());
    return others;
}

// Takes w into this group, out of another one if need be, and gives it the state. A w that already
// lives here only changes state and keeps its place in the member list.
void WindowGroup::addWidget(QWidget *w, int state)
{
    if (!w)
        return;
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *group = qobject_cast<WindowGroup *>(p)) {
            if (group == this)
                return setWidgetState(w, state);
            // The old group lets go before w is reparented. It stores the window as hidden, and
            // setWidgetState below then stores the new state, so the later write is the one that
            // stays. Without the removal of the filter the old group would go on receiving w's
            // events.
            group->removeWidget(w);
            w->removeEventFilter(group);
            break;
        }
    w->hide();
    // Clearing the window type turns a former top-level window into a plain child; with the bits
    // left set it would stay a window of its own.
    w->setParent(stack, w->windowFlags() & ~Qt::WindowType_Mask);
    w->setGeometry(0, 0, w->width(), w->height());
    w->installEventFilter(this);
    memberList.removeAll(w);
    // Membership has to be recorded before setWidgetState runs, since that method does no more
    // than raise a widget it does not know.
    memberList.append(w);
    if (host()->isEditor(w) && !editorList.contains(w))
        editorList.append(w);
    updateTitleButtons();
    setWidgetState(w, state);
    // The host is stored even for a window added hidden, so the perspective still knows where it
    // belongs.
    if (CorvelDockWindow *dock = asDockWindow(w))
        if (!suppressPersisting)
            dockSiteHostValue(host()->currentPerspective(), dock)->setValue(objectName());
}

// Hides w while it is still a member, so its button goes and the next recent widget comes forward,
// and only then forgets it. The parent is not changed here: addWidget does that afterwards, and in
// eventFilter the child has already left.
void WindowGroup::removeWidget(QWidget *w)
{
    if (!w)
        return;
    setWidgetState(w, Hidden);
    memberList.removeAll(w);
    editorList.removeAll(w);
    recentList.removeAll(w);
    // Queued, so the heading is refreshed from the event loop and not in the middle of a move or a
    // child's removal. The method is looked up by name, so it has to stay a slot or invokable
    // under this one.
    QMetaObject::invokeMethod(this, "updateTitleButtons", Qt::QueuedConnection);
}

void WindowGroup::recordState(QWidget *w, int state)
{
    if (CorvelDockWindow *dock = asDockWindow(w))
        if (!suppressPersisting)
            dockWindowStateValue(host()->currentPerspective(), dock)->setValue(std::min(state, 2));
}

void WindowGroup::dropButton(QWidget *w)
{
    // Taking the button out of the map first makes a second call for the same widget do nothing.
    WindowGroupButton *button = buttons.take(w);
    if (!button)
        return;
    button->hide();
    // During a drag the button is hidden but not deleted here; it waits in pendingButtons.
    // Otherwise it goes once control is back in the event loop.
    if (isDragging())
        pendingButtons().append(button);
    else
        button->deleteLater();
}

// States compare as numbers: Hidden and below close w, Active and above bring it to the front of
// recentList, and Focused also gives it the keyboard focus. With A and B open and B in front,
// recentList is B, A; hiding B leaves A, which showWidget raises by entering this method again.
void WindowGroup::setWidgetState(QWidget *w, int state)
{
    if (!w)
        return;
    // A widget that is not a member has no list entry, button or setting to keep in step, so at
    // most it is raised.
    if (!memberList.contains(w)) {
        if (state >= 0)
            stack->raiseWidget(w);
        return;
    }
    recordState(w, state);
    if (state <= Hidden) {
        openList.removeAll(w);
        recentList.removeAll(w);
        dropButton(w);
        if (recentList.isEmpty())
            stack->raiseWidget(nullptr);
        else if (QWidget *next = recentList.first())
            showWidget(next);
        else
            stack->raiseWidget(nullptr);
        updateHeading();
        return;
    }
    // The first widget opened in an empty group comes to the front even when Background was asked
    // for; otherwise the group would have an open widget and show none.
    if (openList.isEmpty())
        state = std::max(state, int(Active));
    if (!openList.contains(w))
        openList.append(w);
    if (state >= Active) {
        recentList.removeAll(w);
        recentList.prepend(w);
    } else if (!recentList.contains(w)) {
        // A widget opened behind the others joins at the end, so it is the last choice when the
        // front one is hidden.
        recentList.append(w);
    }
    // Dock windows and other non-editors get a strip button in either mode, editors a button of
    // their own only in mode 1.
    if (!host()->isEditor(w)) {
        if (!buttons.contains(w))
            createStripButton(w);
    } else if (mode == 1 && !buttons.contains(w)) {
        addDocumentButton(w);
    }
    // A widget opened behind the others leaves the checked button and the raised widget as they
    // are.
    if (state == Background)
        return updateHeading();
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        // Unblocked, each change would reach buttonToggled, which checks again a button being
        // turned off and calls showWidget for one being turned on.
        const bool blocked = it.value()->blockSignals(true);
        it.value()->setChecked(it.key() == w);
        it.value()->blockSignals(blocked);
        if (it.key() == w)
            updateButtonText(title, w->windowTitle(), true);
        // The dock windows that now lie behind w are stored as open but not active, so a group
        // does not leave two windows marked "Active" in one perspective.
        if (asDockWindow(it.key()) && it.key() != w)
            recordState(it.key(), Background);
    }
    w->setVisible(true);
    stack->raiseWidget(w);
    updateWindowButton(w);
    if (state == Focused)
        w->setFocus(Qt::OtherFocusReason);
    updateHeading();
}

void WindowGroup::createStripButton(QWidget *w)
{
    auto *button = new WindowGroupButton(w, strip, nullptr);
    button->setCheckable(true);
    updateButtonText(button, w->windowTitle(), true);
    button->setBackgroundRole(QPalette::Window);
    if (!w->windowIcon().isNull())
        button->setIcon(w->windowIcon());
    buttons.insert(w, button);
    strip->addWidget(button, 0);
    connect(button, &QToolButton::toggled, this, &WindowGroup::buttonToggled);
    button->show();
}

void WindowGroup::addDocumentButton(QWidget *editor)
{
    auto *button = new WindowGroupButton(editor, headingFrame, "tool-no-background");
    setButtonFillStyles(button, FillStyle(14), FillStyle(15), editor->windowTitle());
    flow->addWidget(button);
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this, &WindowGroup::buttonToggled);
    button->setToolTip(host()->editorPath(editor));
    // The map holds one button per editor. An earlier one is scheduled for deletion before its
    // entry is overwritten, or it would stay in the heading with nothing pointing to it.
    if (WindowGroupButton *old = buttons.value(editor))
        if (old != button)
            old->deleteLater();
    buttons.insert(editor, button);
    button->show();
}

void WindowGroup::showWidget(QWidget *w)
{
    setWidgetState(w, Active);
}

void WindowGroup::showWidget(QWidget *w, bool focus)
{
    setWidgetState(w, focus ? Focused : Active);
}

void WindowGroup::hideWidget(QWidget *w)
{
    setWidgetState(w, Hidden);
}

// Answers the stack's own signal, so a raise that did not come through setWidgetState still moves
// w to the front of recentList.
void WindowGroup::widgetRaised(QWidget *w)
{
    recentList.removeAll(w);
    recentList.prepend(w);
    w->setFocus(Qt::OtherFocusReason);
}

void WindowGroup::buttonToggled(bool on)
{
    auto *button = qobject_cast<WindowGroupButton *>(sender());
    if (!button)
        return;
    // A click on the checked button would uncheck it. It is checked again with signals blocked, so
    // the front member keeps its mark and this slot is not entered a second time.
    if (!on) {
        const bool blocked = button->blockSignals(true);
        button->setChecked(true);
        button->blockSignals(blocked);
        return;
    }
    for (auto it = buttons.begin(); it != buttons.end(); ++it)
        if (it.value() == button)
            return showWidget(it.key());
}

// Shows the group and its parents, but stops below a HUD and below a top-level window. Docking a
// window into a hidden panel therefore does not make the panel appear.
void WindowGroup::showWithAncestors()
{
    for (QWidget *w = this; w && w->parentWidget() && !w->inherits("HUD"); w = w->parentWidget())
        w->show();
}

void WindowGroup::updateHeading()
{
    if (openList.isEmpty()) {
        if (hideWhenEmpty)
            hide();
        updateButtonText(title, QStringLiteral("Empty Dock"), true);
    } else {
        showWithAncestors();
    }
    // The heading shows for the value 1 or when there is no setting; any other value hides it,
    // whether the group is empty or not.
    headingFrame->setVisible(!headersValue || headersValue->intValue() == 1);
    updateContextStrip();
}

// In mode 1 the button belongs to w, and a null w or one without a button ends the call. In other
// modes the argument is ignored and the title button takes on the current widget.
void WindowGroup::updateWindowButton(QWidget *w)
{
    CorvelToolButton *target = nullptr;
    if (mode == 1) {
        if (!w)
            return;
        target = buttons.value(w);
        if (!target)
            return;
    } else {
        w = currentWidget();
        target = title;
        if (!w) {
            title->setWindowTitle(QStringLiteral("No windows"));
            return;
        }
    }
    if (host()->isEditor(w)) {
        target->setText(w->windowTitle());
        target->setToolTip(host()->editorPath(w));
        if (host()->isModified(w)) {
            target->setStyles(FillStyle(0xF02), FillStyle(0xF11));
        } else {
            // Each look is set again here, so a button styled as modified loses that style when
            // this runs after the editor has become unmodified.
            const QPalette &p = palette();
            target->setNormalStyle(FillStyle(p.color(QPalette::Window), p.color(QPalette::WindowText)));
            target->setPressedStyle(FillStyle(14));
            target->setHoverStyle(FillStyle(13));
            target->setCheckedStyle(FillStyle(14));
        }
        return;
    }
    setButtonFillStyles(title, FillStyle(14), FillStyle(15), elidedWindowTitle(w));
}

// In mode 1 the title stands in only while there are no editors, and the arrow appears from two
// editors on; with exactly one, neither is visible. In other modes the title is the one that
// shows.
void WindowGroup::updateTitleButtons()
{
    if (mode == 1) {
        allFiles->setVisible(editorList.size() > 1);
        title->setVisible(editorList.isEmpty());
    } else {
        title->setVisible(true);
        allFiles->setVisible(false);
    }
    // The null argument does nothing in mode 1 and refreshes the title button in the others.
    updateWindowButton(nullptr);
    // The view takes the size of the buttons it holds now.
    strip->adjustSize();
    stripView->updateGeometry();
}

void WindowGroup::settingChanged(const QString &key)
{
    if (key == QLatin1String("Environment/Dock Window Headers")) {
        updateHeading();
    } else if (key == QLatin1String("Environment/Dock Window Buttons")) {
        const int newMode = buttonsValue ? buttonsValue->intValue() : 1;
        // A signal that brings no new value must not rebuild the editors' buttons.
        if (newMode == mode)
            return;
        mode = newMode;
        if (mode) {
            for (QWidget *editor : editorList) {
                addDocumentButton(editor);
                updateWindowButton(editor);
            }
            // The buttons just made are unchecked; setting the current widget active again checks
            // the one that belongs to it.
            setWidgetState(currentWidget(), Active);
        } else {
            for (QWidget *editor : editorList)
                if (WindowGroupButton *button = buttons.take(editor))
                    delete button;
        }
        updateTitleButtons();
    } else if (key == QLatin1String("Text Editor/ShowWidgetStrip")) {
        updateContextStrip();
    }
}

void WindowGroup::windowForward()
{
    const int i = openIndex(currentWidget());
    // With three widgets open and the last in front, i is 2 and 2 + 1 equals the size, so index 0
    // comes next. With none open, i is -1 and the resulting index 0 is refused by the range check
    // in windowMenuActivated.
    windowMenuActivated(i + 1 == openList.size() ? 0 : i + 1);
}

void WindowGroup::windowBack()
{
    const int i = openIndex(currentWidget());
    // Index 0 wraps to the last widget. Without a current widget i is -1, which gives -2, and
    // windowMenuActivated ignores that.
    windowMenuActivated(i == 0 ? openList.size() - 1 : i - 1);
}

void WindowGroup::cycleWindows(int direction)
{
    if (direction <= 0)
        windowBack();
    else
        windowForward();
}

void WindowGroup::windowMenuActivated(int n)
{
    if (n >= 0 && n < openList.size())
        showWidget(openList.at(n));
}

void WindowGroup::closeActive()
{
    QWidget *w = currentWidget();
    if (!w)
        return;
    // An editor is closed through the host, where the close can be cancelled. Any other member is
    // just hidden and stays in the group, so it can be shown again.
    if (host()->isEditor(w))
        host()->closeEditor(w);
    else
        hideWidget(w);
}

void WindowGroup::closeAllWindows()
{
    // Closing and hiding both change openList, so the loop runs over a copy. The test below skips
    // widgets that an earlier close took away as well, whose pointers may no longer be valid.
    const QList<QWidget *> open = openList;
    for (QWidget *w : open) {
        if (!openList.contains(w))
            continue;
        if (host()->isEditor(w))
            host()->closeEditor(w);
        else
            hideWidget(w);
    }
}

// The menu is rebuilt at each opening because its entries depend on the member in front. Actions
// that cannot be found are left out.
void WindowGroup::windowMenuAboutToShow()
{
    winMenu->clear();
    auto add = [this](const char *name) {
        if (auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(name))))
            action->addTo(winMenu);
    };
    QWidget *w = currentWidget();
    const ShellHost::DocumentKind kind = w ? host()->documentKind(w) : ShellHost::NotEditor;
    if (host()->isEditor(w)) {
        for (const char *name : {"WindowCloseTab", "WindowCloseAll", "WindowCloseOtherWindows",
                                 "WindowCloseAllUnedited", "WindowCloseAllEdited"})
            add(name);
        winMenu->addSeparator();
        add("FileCopyFullPath");
        add("FileSelectInExplorer");
        if (kind == ShellHost::CodeEditor) {
            winMenu->addSeparator();
            for (const char *name : {"FileSave", "FileSaveAs", "FileSaveCopyAs", "FileSaveAndClose"})
                add(name);
            winMenu->addSeparator();
            add("FilePrint");
            winMenu->addSeparator();
            if (strips->isVisible())
                winMenu->addAction(QStringLiteral("Hide Toolbar"), this, &WindowGroup::hideEditorToolbar);
            else
                winMenu->addAction(QStringLiteral("Show Toolbar"), this, &WindowGroup::showEditorToolbar);
        }
    } else if (w) {
        add("WindowCloseTab");
        add("WindowCloseOtherWindows");
        CorvelDockWindow *dock = asDockWindow(w);
        if (dock && dock->findChild<WidgetStrip *>(QStringLiteral("DockToolbar"), Qt::FindDirectChildrenOnly)) {
            winMenu->addSeparator();
            // isHidden asks about the toolbar's own state, whereas isVisible would also be false
            // when just a parent is hidden.
            if (!dock->dockToolbar()->isHidden())
                winMenu->addAction(QStringLiteral("Hide Toolbar"), dock, &CorvelDockWindow::hideToolbar);
            else
                winMenu->addAction(QStringLiteral("Show Toolbar"), dock, &CorvelDockWindow::showToolbar);
        }
    }
    winMenu->addSeparator();
    // Offers the mode that is not in use.
    add(mode == 1 ? "ViewSingleDocumentButton" : "ViewMultipleDocumentButtons");
    clearShortcuts(winMenu);
}

void WindowGroup::allFilesMenuAboutToShow()
{
    filesMenu->clear();
    auto *panel = new QWidget(filesMenu);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    filesMenu->addAction(new QTx::SingleWidgetAction(panel, filesMenu));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    if (editorList.isEmpty()) {
        row->addSpacing(30);
        row->addWidget(new QLabel(QStringLiteral("No editors"), panel));
        row->addSpacing(30);
        return;
    }
    // Sorting before the grouping leaves each column ordered by title, and the stable sort keeps
    // editors with equal titles in the order they joined the group. The map then puts the columns
    // in order of their heading text.
    QList<QWidget *> sorted = editorList;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](QWidget *a, QWidget *b) { return a->windowTitle() < b->windowTitle(); });
    std::map<QString, QList<QWidget *>> headings;
    for (QWidget *editor : sorted)
        headings[fileTypeNameForSuffix(QFileInfo(editor->windowTitle()).suffix())].append(editor);
    bool first = true;
    for (const auto &heading : headings) {
        if (!first)
            row->addWidget(new WidgetSeparator(3, panel, Qt::Vertical));
        first = false;
        auto *column = new QVBoxLayout();
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        row->addLayout(column);
        column->addWidget(new CorvelLabel(heading.first, panel, "SwitchHeading"), 1);
        column->addSpacing(5);
        for (QWidget *editor : heading.second) {
            auto *button = new WindowButton(host()->editorPath(editor), editor, panel, nullptr);
            connect(button, &QToolButton::clicked, this, &WindowGroup::windowButtonClicked);
            column->addWidget(button);
        }
        column->addStretch(100);
    }
}

void WindowGroup::allFilesMenuActivated(int n)
{
    if (QWidget *w = itemNumbers.value(n))
        showWidget(w);
}

void WindowGroup::windowButtonClicked()
{
    // WindowButton declares no Q_OBJECT, so qobject_cast is not available for it.
    auto *button = dynamic_cast<WindowButton *>(sender());
    if (!button)
        return;
    host()->focusWindow(button->widget());
    // A click on a widget embedded in a menu does not close the menu by itself, so it is reached
    // here through the panel that holds the button.
    if (QWidget *panel = button->parentWidget())
        if (QWidget *menu = panel->parentWidget())
            menu->close();
}

void WindowGroup::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    QWidget *w = currentWidget();
    // exec returns only after the menu has closed, so the target stands for as long as an action
    // can be chosen and is cleared straight afterwards.
    ProxyAction::setContextMenuTarget(w);
    if (w && w->focusPolicy() != Qt::NoFocus) {
        w->setFocus(Qt::OtherFocusReason);
        host()->updateGUI(w);
    }
    winMenu->exec(event->globalPos());
    ProxyAction::setContextMenuTarget(nullptr);
}

// An editor's new title goes to its own button, in front or not; another member's goes to the
// title button, and only while that member is current. Widgets without a button are ignored.
bool WindowGroup::titleChanged(QObject *watched)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !buttons.contains(w))
        return false;
    if (host()->isEditor(w)) {
        WindowGroupButton *button = buttons.value(w);
        button->setText(w->windowTitle());
        button->setToolTip(host()->editorPath(w));
    } else if (w == currentWidget()) {
        title->setText(elidedWindowTitle(w));
        title->setToolTip(QString());
    }
    return false;
}

bool WindowGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == stack && event->type() == QEvent::ChildRemoved) {
        // The stack forgets the child first: a member being destroyed must not be touched again.
        static_cast<QObject *>(stack)->event(event);
        // A child inside its destructor may no longer count as a QWidget for qobject_cast, hence
        // the static cast. Looking the pointer up among the members first leaves other children of
        // the stack alone.
        auto *child = static_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (memberList.contains(child))
            removeWidget(child);
        // The stack was handed the event above, so it must not be delivered a second time.
        return true;
    }
    if (event->type() == QEvent::WindowTitleChange) {
        // The result is not used: the event goes on to the widget whose title changed.
        titleChanged(watched);
    } else if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return beginDrag(static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            return dragMoved(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return endDrag(static_cast<QMouseEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return dragKey(static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu: {
            // Swallowed during a drag, so the window menu does not open in the middle of it.
            if (isDragging())
                return true;
            break;
        }
        default:
            break;
        }
    }
    return CorvelFrame::eventFilter(watched, event);
}

// Chooses a strip by the kind of the current widget. Each path that leaves the name empty, such as
// a dock window, an empty group or the strip setting turned off, ends with the strips hidden.
void WindowGroup::updateContextStrip()
{
    QWidget *w = currentWidget();
    QString name;
    switch (w ? host()->documentKind(w) : ShellHost::NotEditor) {
    case ShellHost::DiffDocument:
        name = QStringLiteral("DiffStrip");
        break;
    case ShellHost::CodeEditor: {
        EnvironmentSettings *settings = EnvironmentSettings::current();
        EnvironmentPropertyValue *show =
            settings ? settings->builtinValue(QStringLiteral("Text Editor/ShowWidgetStrip")) : nullptr;
        if (!show || !show->boolValue())
            break;
        const QString suffix = QFileInfo(host()->editorPath(w)).completeSuffix();
        // The suffix is tested before the debug state, so an HTML file keeps its own strip while
        // debugging.
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
            name = QStringLiteral("HTMLStrip");
        else if (host()->isDebugging())
            name = host()->debuggedTargetCount() == 1 ? QStringLiteral("DebugStrip") : QStringLiteral("DebugStrip2");
        else
            name = QStringLiteral("StandardStrip");
        break;
    }
    default:
        break;
    }
    if (name.isEmpty()) {
        strips->hide();
        return;
    }
    QWidget *contextStrip = contextStrips.value(name);
    // A strip is built the first time this group needs it and reused afterwards, so switching
    // between documents does not populate it again.
    if (!contextStrip) {
        auto *made = new WidgetStrip(strips, "ContextStrip");
        strips->addWidget(made);
        made->setMargin(1);
        GUIBuilder::populate(made, name);
        contextStrips.insert(name, made);
        contextStrip = made;
    }
    strips->setCurrentWidget(contextStrip);
    strips->show();
}

// The debug state and target count are read only while a strip is being chosen, so after they
// change the groups keep the old strip until this or another refresh runs.
void WindowGroup::updateAllContextStrips()
{
    for (WindowGroup *group : groupList())
        group->updateContextStrip();
}
