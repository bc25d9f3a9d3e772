/*
 * Sets up a popup menu's look, caption and tip object once, then adjusts it at each showing and
 * key press. Before the menu shows, its shortcut texts may be cleared, and a helper object owned
 * by the menu holds the keys until it hides. The show event then corrects the position against a
 * menu bar. Title rows are recognised by the widget they carry, which is how the key handler knows
 * to step over them. The free functions work on plain menus too, and translate between actions and
 * entry numbers.
 */
#include "CorvelPopupMenu.h"
#include "MenuItemTip.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/MenuTitle.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/qtx/QTxWidgets.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidgetAction>

#include <algorithm>
#include <utility>
#include <vector>

CorvelPopupMenu::CorvelPopupMenu(QWidget *parent, const char *name) : QTx::PopupMenu(parent, name)
{
    setBackgroundRole(QTx::backgroundRole(QTx::PaletteBase));
    // Under QMacStyle the margins stay as the style sets them and tip stays null, so users of
    // itemTip() must expect null.
    if (!QApplication::style()->inherits("QMacStyle")) {
        setContentsMargins(0, 0, 0, 0);
        tip = new MenuItemTip(this);
    }
    if (name) {
        // The part of the name before the first colon picks the caption: "Project:Context" looks
        // up "Project.caption". A name without a colon is used whole.
        captionText = GUIBuilder::lookupString(QString::fromLatin1(name).section(QLatin1Char(':'), 0, 0) +
                                               QStringLiteral(".caption"));
        if (!captionText.isEmpty())
            setWindowTitle(captionText);
    }
    // The signal comes before the menu appears, so the keys are gone when the entries are drawn.
    connect(this, &QMenu::aboutToShow, this, &CorvelPopupMenu::conditionallyRemoveAccels);
}

CorvelPopupMenu::~CorvelPopupMenu()
{
    delete tip;
}

void CorvelPopupMenu::setItemToolTip(int id, const QString &text)
{
    QAction *action = findActionForId(this, id);
    // An unknown number, or an action that is not a row of this menu, changes nothing.
    if (action && actions().contains(action))
        action->setToolTip(text);
}

// A menu taller than the room below its menu bar is moved up until it fits, over the bar and, where
// the platform places popups on the whole screen, under a desktop panel that hides its first
// entries. It opens below its title instead, as high as the room there, and scrolls.
void CorvelPopupMenu::showEvent(QShowEvent *event)
{
    for (QWidget *owner : menuAction()->associatedWidgets()) {
        auto *bar = qobject_cast<QMenuBar *>(owner);
        if (!bar || !bar->isVisible() || !screen())
            continue;
        const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
        const QRect room = screen()->availableGeometry();
        // With the bar ending at 60 and the room's bottom at 1079, a menu 1100 high placed at 0
        // moves to 60 and gets min(1100, 1079 + 1 - 60) = 1020. The 1 is there because
        // QRect::bottom() is the last row inside.
        if (y() < below && y() + height() > below && room.bottom() > below)
            setGeometry(x(), below, width(), std::min(height(), room.bottom() + 1 - below));
        break;
    }
    QTx::PopupMenu::showEvent(event);
}

void CorvelPopupMenu::conditionallyRemoveAccels()
{
    if (!showShortcuts)
        clearShortcuts(this);
}

static bool isTitleRow(const QAction *action)
{
    // The cast of a null action gives null, so a menu without an active entry has no title row to
    // skip.
    auto *widgetAction = qobject_cast<const QWidgetAction *>(action);
    return widgetAction && dynamic_cast<MenuTitle *>(widgetAction->defaultWidget());
}

void CorvelPopupMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier)
        CorvelAction::setBadgesShown(true);
    QMenu::keyPressEvent(event);
    const int key = event->key();
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // The same event is handled once more, which gives one extra step. Of two title rows in
    // succession, the second is where the move ends.
    if (moves && isTitleRow(activeAction()))
        QMenu::keyPressEvent(event);
}

void CorvelPopupMenu::keyReleaseEvent(QKeyEvent *event)
{
    // The release of Ctrl itself carries the modifier on most platforms; the key tells on the rest.
    if ((event->modifiers() & Qt::ControlModifier) || event->key() == Qt::Key_Control)
        CorvelAction::setBadgesShown(false);
}

namespace {
// A menu's entries are the shared actions themselves, so keys cleared for the menu's look would stay
// cleared everywhere; they come back when the menu closes, or goes.
class ShortcutKeeper : public QObject
{
public:
    explicit ShortcutKeeper(QMenu *menu) : QObject(menu)
    {
        // Restoring happens at once, but the object is still running its own slot, so its deletion
        // waits for the event loop.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            restore();
            deleteLater();
        });
    }
    ~ShortcutKeeper() override { restore(); }
    // The whole list is kept, because clearing drops the alternative keys along with the first.
    void keep(QAction *action) { keys.emplace_back(action, action->shortcuts()); }

private:
    void restore()
    {
        for (const auto &kept : keys)
            if (kept.first)
                kept.first->setShortcuts(kept.second);
        // Emptied so that the destructor, which restores again, finds nothing left to do.
        keys.clear();
    }
    std::vector<std::pair<QPointer<QAction>, QList<QKeySequence>>> keys;
};
} // namespace

void clearShortcuts(QMenu *menu)
{
    ShortcutKeeper *keeper = nullptr;
    for (QAction *action : menu->actions()) {
        QAction *entry = findActionForId(menu, findIdForAction(menu, action));
        // Entries cleared by an earlier call are passed over here, so a second call cannot replace
        // the kept keys with empty ones.
        if (!entry || entry->shortcuts().isEmpty())
            continue;
        if (!keeper)
            keeper = new ShortcutKeeper(menu);
        keeper->keep(entry);
        entry->setShortcut(QKeySequence());
    }
}

void addWidgetMenuItem(QWidget *menu, const QString &text)
{
    menu->addAction(new QTx::SingleWidgetAction(createMenuTitleLabel(text, menu), menu));
}

void addQuickAccessTip(QWidget *menu, const QKeySequence &keys, QKeySequence::SequenceFormat format)
{
    if (keys.isEmpty())
        return;
    addWidgetMenuItem(menu, QStringLiteral("Tip"));
    auto *tip = new TextIconLabel(menu, "QuickAccessTip");
    tip->setText(0, QStringLiteral(" You can access this quickly using ") + keys.toString(format));
    tip->setIcon(0, catalogueIcon("Tip").pixmap(16, 16));
    // Without the fill, the background role set next would not be painted.
    tip->setAutoFillBackground(true);
    tip->setBackgroundRole(QPalette::Base);
    menu->addAction(new QTx::SingleWidgetAction(tip, menu));
}

int execMenuForId(QMenu *menu, const QPoint &position)
{
    const QList<QAction *> entries = menu->actions();
    // Given an action, exec places that entry at the position; an empty menu has none to give. A
    // menu closed without a choice returns null, hence -1.
    QAction *chosen = menu->exec(position, entries.isEmpty() ? nullptr : entries.first());
    return chosen ? findIdForAction(menu, chosen) : -1;
}
