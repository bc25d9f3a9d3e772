#include "ClipboardRingWindow.h"
#include "ClipboardScrollView.h"
#include "ClipboardToolButton.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/CorvelIcons.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ButtonGroup.h>
#include <gui/frames/WidgetStrip.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QAction>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QToolButton>

QPointer<ClipboardRingWindow> clipboardRingWindow;

namespace {

QString fragmentName()
{
    return QStringLiteral("clipboard-ring-button");
}

EnvironmentPropertyValue *savedContents()
{
    return environmentSetting(QStringLiteral("Environment/Clipboard Ring/Contents"));
}

QStringList savedTexts()
{
    const EnvironmentPropertyValue *contents = savedContents();
    // The ring takes no empty text, so an empty item is only the empty setting's.
    return contents ? contents->stringListValue() : QStringList();
}

void storeTexts(const QStringList &texts)
{
    if (EnvironmentPropertyValue *contents = savedContents())
        contents->setValue(texts);
}

int mostEntries()
{
    const EnvironmentPropertyValue *limit = environmentSetting(QStringLiteral("Environment/Clipboard Ring/Max Entries"));
    // Twelve unless the setting gives a size of its own.
    return limit && limit->intValue() > 0 ? limit->intValue() : 12;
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
    // The saved texts come back through addClipboardItem, which stores each of them again.
    const QStringList saved =
        environmentSettingOn(QStringLiteral("Environment/Clipboard Ring/Save"), false) ? savedTexts() : QStringList();
    storeTexts(QStringList());
    for (const QString &text : saved)
        addClipboardItem(text);
}

void ClipboardRingWindow::addClipboardItem(const QString &text)
{
    if (text.isEmpty() || text == firstCheckedFragmentText() || text == QLatin1String("\n") ||
        text == QLatin1String("\r"))
        return;
    QStringList saved = savedTexts();
    // Trimmed before the text goes in, so a full ring holds one more than the limit.
    for (const int most = mostEntries(); saved.size() > most;) {
        saved.removeFirst();
        if (!fragments.isEmpty())
            dropFragmentButton(fragments.first());
    }
    saved.append(text);
    storeTexts(saved);
    fragments.append(createFragmentButton(text));
    fitContents();
}

QString ClipboardRingWindow::allFragmentsText() const
{
    QString all;
    for (const ClipboardToolButton *button : ringButtons())
        all += button->entryText();
    return all;
}

QString ClipboardRingWindow::currentFragmentText() const
{
    auto *checked = qobject_cast<ClipboardToolButton *>(group->selected());
    return checked ? checked->entryText() : QString();
}

QString ClipboardRingWindow::firstCheckedFragmentText() const
{
    for (const ClipboardToolButton *button : ringButtons())
        if (button->isChecked())
            return button->entryText();
    return QString();
}

void ClipboardRingWindow::selectPreviousFragment()
{
    const QList<ClipboardToolButton *> ring = ringButtons();
    const int n = ring.size();
    if (n == 0)
        return;
    int checked = 0;
    for (int i = 0; i < n; ++i)
        if (ring[i]->isChecked()) {
            checked = i;
            break;
        }
    // The exclusive group unchecks the one that was current.
    ring[(n + checked - 1) % n]->setChecked(true);
}

void ClipboardRingWindow::fragmentClicked()
{
    if (auto *button = qobject_cast<ClipboardToolButton *>(sender()))
        emit pasteText(button->entryText());
}

void ClipboardRingWindow::clearRing()
{
    for (ClipboardToolButton *button : ringButtons())
        delete button;
    fragments.clear();
    storeTexts(QStringList());
    fitContents();
}

QList<ClipboardToolButton *> ClipboardRingWindow::ringButtons() const
{
    return group->findChildren<ClipboardToolButton *>(fragmentName(), Qt::FindDirectChildrenOnly);
}

ClipboardToolButton *ClipboardRingWindow::createFragmentButton(const QString &text)
{
    const QFont font = defaultMonospaceFont();
    auto *b = new ClipboardToolButton(text, group);
    b->setObjectName(fragmentName());
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    b->setBackgroundRole(QPalette::Light);
    b->setAutoFillBackground(true);
    b->setFont(font);
    b->setFixedHeight(4 + QFontMetrics(font).lineSpacing() * ClipboardToolButton::shownLineCount(text));
    b->setCheckable(true);
    addEntryMenu(b);
    group->insert(b);
    // The newest is current: the exclusive group unchecks the one before.
    b->setChecked(true);
    buttons->insertWidget(0, b);
    b->show();
    return b;
}

void ClipboardRingWindow::dropFragmentButton(ClipboardToolButton *button)
{
    fragments.removeAll(button);
    group->remove(button);
    // On its way out the button is no entry any more, so it loses the name that makes it one. It
    // goes once control is back in the event loop: its own menu's action may be the caller.
    button->setObjectName(QString());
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
    // The saved texts lose the entry too, so that it stays deleted after a restart and the ring's
    // limit counts only the entries there are.
    const int index = fragments.indexOf(button);
    QStringList saved = savedTexts();
    if (index >= 0 && index < saved.size()) {
        saved.removeAt(index);
        storeTexts(saved);
    }
    dropFragmentButton(button);
    fitContents();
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
