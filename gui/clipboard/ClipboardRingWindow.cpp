#include "ClipboardRingWindow.h"
#include "ClipboardRing.h"
#include "ClipboardScrollView.h"
#include "ClipboardToolButton.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/frames/WidgetStrip.h>

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QToolButton>

namespace {
QIcon iconOrNone(const char *name)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    return icon ? *icon : QIcon();
}
} // namespace

ClipboardRingWindow::ClipboardRingWindow(QWidget *parent, const char *name)
    : CorvelDockWindow(QStringLiteral("Clipboard &Ring"), QIcon(), "ClipboardRingWindow", parent, name)
{
    scroll = new ClipboardScrollView(this);
    scroll->setFrameStyle(0);
    scroll->setLineWidth(1);
    scroll->setHScrollBarMode(ClipboardScrollView::AlwaysOff);
    scroll->setVScrollBarMode(ClipboardScrollView::AlwaysOn);
    container = new QWidget;
    buttons = new QVBoxLayout(container);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(4);
    buttons->setAlignment(Qt::AlignTop);
    scroll->addChild(container);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    contentLayout()->addWidget(scroll, 100);
    for (const char *action : {"EditPasteAll", "EditClearClipboardRing"})
        if (auto *a = qobject_cast<QAction *>(GUIBuilder::findObject(QLatin1String(action)))) {
            auto *b = new QToolButton;
            b->setDefaultAction(a);
            dockToolbar()->addWidget(b);
        }
    setFocusProxy(container);
    ClipboardRing::instance()->restore();
    rebuild();
}

void ClipboardRingWindow::addClipboardItem(const QString &text)
{
    ClipboardRing::instance()->addClipboardItem(text);
    rebuild();
}

QString ClipboardRingWindow::allFragmentsText() const
{
    return ClipboardRing::instance()->allText();
}

QString ClipboardRingWindow::currentFragmentText() const
{
    auto *checked = qobject_cast<ClipboardToolButton *>(group->checkedButton());
    return checked ? checked->entryText() : QString();
}

void ClipboardRingWindow::selectPreviousFragment()
{
    ClipboardRing::instance()->previous();
    rebuild();
}

void ClipboardRingWindow::fragmentClicked()
{
    if (auto *button = qobject_cast<ClipboardToolButton *>(sender()))
        emit pasteText(button->entryText());
}

void ClipboardRingWindow::clearRing()
{
    ClipboardRing::instance()->clear();
    rebuild();
}

void ClipboardRingWindow::rebuild()
{
    for (QAbstractButton *b : group->buttons()) {
        group->removeButton(b);
        // An entry's own Delete runs inside its button's menu: the button goes once that returns.
        b->hide();
        b->setParent(nullptr);
        b->deleteLater();
    }
    const ClipboardRing *ring = ClipboardRing::instance();
    const QFont font = defaultMonospaceFont();
    const QFontMetrics metrics(font);
    // Newest first.
    for (int i = ring->entries().size() - 1; i >= 0; --i) {
        const QString &text = ring->entries()[i];
        auto *b = new ClipboardToolButton(text, container);
        b->setObjectName(QStringLiteral("clipboard-ring-button"));
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        b->setBackgroundRole(QPalette::Light);
        b->setAutoFillBackground(true);
        b->setFont(font);
        b->setFixedHeight(4 + metrics.lineSpacing() * ClipboardToolButton::shownLineCount(text));
        b->setCheckable(true);
        addEntryMenu(b);
        group->addButton(b, i);
        buttons->addWidget(b);
        b->setChecked(i == ring->currentIndex());
    }
    fitContents();
}

void ClipboardRingWindow::addEntryMenu(QToolButton *button)
{
    auto *paste = new CorvelAction(tr("Paste"), iconOrNone("EditPaste"), tr("&Paste"), QKeySequence(), button, "Paste");
    paste->setStatusTip(tr("Pastes the item into the active document."));
    paste->setWhatsThis(tr("<b>Paste&nbsp</b><p>Copies the contents of the clipboard ring item to the insertion "
                           "point and removes any selection."));
    connect(paste, &Q3Action::activated, this, &ClipboardRingWindow::fragmentPaste);
    auto *remove = new CorvelAction(tr("Delete"), iconOrNone("ActionDelete"), tr("&Delete"), QKeySequence(), button,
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
    auto *button = qobject_cast<QAbstractButton *>(sender() ? sender()->parent() : nullptr);
    const int index = button ? group->id(button) : -1;
    if (index < 0)
        return;
    ClipboardRing::instance()->removeEntry(index);
    rebuild();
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
    container->resize(width, container->sizeHint().height());
    scroll->resizeContents(width, container->height());
}
