#include "ClipboardRingWindow.h"
#include "ClipboardRing.h"
#include "ClipboardScrollView.h"
#include "ClipboardToolButton.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/CorvelIcons.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ButtonGroup.h>
#include <gui/frames/WidgetStrip.h>

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QToolButton>

ClipboardRingWindow::ClipboardRingWindow(QWidget *parent, const char *name)
    : CorvelDockWindow(QStringLiteral("Clipboard &Ring"), QIcon(), "ClipboardRingWindow", parent, name)
{
    scroll = new ClipboardScrollView(this);
    scroll->setFrameStyle(0);
    scroll->setLineWidth(1);
    scroll->setHScrollBarMode(ClipboardScrollView::AlwaysOff);
    scroll->setVScrollBarMode(ClipboardScrollView::Auto);
    group = new Q3ButtonGroup(QString(), nullptr, nullptr);
    group->setFrameShape(QFrame::NoFrame);
    buttons = new QVBoxLayout(group);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(4);
    buttons->setAlignment(Qt::AlignTop);
    scroll->addChild(group);
    contentLayout()->addWidget(scroll, 100);
    for (const char *action : {"EditPasteAll", "EditClearClipboardRing"})
        if (auto *a = qobject_cast<QAction *>(GUIBuilder::findObject(QLatin1String(action)))) {
            auto *b = new QToolButton;
            b->setDefaultAction(a);
            dockToolbar()->addWidget(b);
        }
    setFocusProxy(group);
    ClipboardRing *ring = ClipboardRing::instance();
    connect(ring, &ClipboardRing::changed, this, &ClipboardRingWindow::followRing);
    ring->restore();
    followRing();
}

void ClipboardRingWindow::addClipboardItem(const QString &text)
{
    // The ring tells the window, which adds the button.
    ClipboardRing::instance()->addClipboardItem(text);
}

QString ClipboardRingWindow::allFragmentsText() const
{
    return ClipboardRing::instance()->allText();
}

QString ClipboardRingWindow::currentFragmentText() const
{
    auto *checked = qobject_cast<ClipboardToolButton *>(group->selected());
    return checked ? checked->entryText() : QString();
}

QString ClipboardRingWindow::firstCheckedFragmentText() const
{
    for (const ClipboardToolButton *button : fragments)
        if (button->isChecked())
            return button->entryText();
    return QString();
}

void ClipboardRingWindow::selectPreviousFragment()
{
    ClipboardRing::instance()->previous();
}

void ClipboardRingWindow::fragmentClicked()
{
    if (auto *button = qobject_cast<ClipboardToolButton *>(sender()))
        emit pasteText(button->entryText());
}

void ClipboardRingWindow::clearRing()
{
    // Every button goes at once and once only, one whose deletion is still to come too; the ring's
    // change then finds none left to remove.
    for (QWidget *button : group->findChildren<QWidget *>(QStringLiteral("clipboard-ring-button"),
                                                              Qt::FindDirectChildrenOnly))
        delete button;
    fragments.clear();
    ClipboardRing::instance()->clear();
}

void ClipboardRingWindow::followRing()
{
    const ClipboardRing *ring = ClipboardRing::instance();
    const QStringList &entries = ring->entries();
    // The ring only appends, trims the oldest, removes one or clears, so the kept buttons are the
    // first that match the entries in order.
    int kept = 0;
    for (ClipboardToolButton *button : QList<ClipboardToolButton *>(fragments)) {
        if (kept < entries.size() && button->entryText() == entries[kept])
            ++kept;
        else
            removeFragmentButton(button);
    }
    for (int i = kept; i < entries.size(); ++i)
        fragments.append(createFragmentButton(entries[i]));
    const int current = ring->currentIndex();
    // An exclusive group keeps one button checked: none is when the current entry went.
    group->setExclusive(false);
    for (int i = 0; i < fragments.size(); ++i)
        fragments[i]->setChecked(i == current);
    group->setExclusive(true);
    fitContents();
}

ClipboardToolButton *ClipboardRingWindow::createFragmentButton(const QString &text)
{
    const QFont font = defaultMonospaceFont();
    auto *b = new ClipboardToolButton(text, group);
    b->setObjectName(QStringLiteral("clipboard-ring-button"));
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    b->setBackgroundRole(QPalette::Light);
    b->setAutoFillBackground(true);
    b->setFont(font);
    b->setFixedHeight(4 + QFontMetrics(font).lineSpacing() * ClipboardToolButton::shownLineCount(text));
    b->setCheckable(true);
    addEntryMenu(b);
    group->insert(b);
    buttons->insertWidget(0, b);
    b->show();
    return b;
}

void ClipboardRingWindow::removeFragmentButton(ClipboardToolButton *button)
{
    fragments.removeAll(button);
    group->remove(button);
    // An entry's own Delete runs inside its button's menu: the button goes once that returns.
    button->hide();
    button->deleteLater();
}

void ClipboardRingWindow::addEntryMenu(QToolButton *button)
{
    auto *paste = new CorvelAction(tr("Paste"), CorvelIcons::paste(), tr("&Paste"), QKeySequence(), button, "Paste");
    paste->setStatusTip(tr("Pastes the item into the active document."));
    paste->setWhatsThis(tr("<b>Paste&nbsp</b><p>Copies the contents of the clipboard ring item to the insertion "
                           "point and removes any selection."));
    connect(paste, &Q3Action::activated, this, &ClipboardRingWindow::fragmentPaste);
    auto *remove = new CorvelAction(tr("Delete"), CorvelIcons::remove(), tr("&Delete"), QKeySequence(), button,
                                    "Delete");
    remove->setStatusTip(tr("Removes the item from the clipboard ring."));
    remove->setWhatsThis(tr("<b>Delete</b><p>Removes the item from the clipboard ring."));
    connect(remove, &Q3Action::activated, this, &ClipboardRingWindow::fragmentDelete);
    auto *menu = new CorvelPopupMenu(button, "clipboard-ring-menu");
    paste->addTo(menu);
    remove->addTo(menu);
    button->setMenu(menu);
    // No delay: pressing an entry opens its menu at once.
    button->setPopupMode(QToolButton::InstantPopup);
}

void ClipboardRingWindow::fragmentPaste()
{
    if (auto *button = qobject_cast<ClipboardToolButton *>(sender() ? sender()->parent() : nullptr))
        emit pasteText(button->entryText());
}

void ClipboardRingWindow::fragmentDelete()
{
    auto *button = qobject_cast<ClipboardToolButton *>(sender() ? sender()->parent() : nullptr);
    if (!button)
        return;
    const int index = fragments.indexOf(button);
    removeFragmentButton(button);
    if (index >= 0)
        ClipboardRing::instance()->removeEntry(index);
}

void ClipboardRingWindow::resizeEvent(QResizeEvent *event)
{
    CorvelDockWindow::resizeEvent(event);
    fitContents();
}

void ClipboardRingWindow::fitContents()
{
    // The buttons take the width of the view; the view scrolls vertically only.
    const int width = scroll->viewport()->width();
    group->resize(width, group->sizeHint().height());
    scroll->resizeContents(width, group->height());
}
