/*
 * Holds the log pages of a dock window and shows one at a time. The pages vector, the selector's
 * entries and the stack's widgets are parallel lists: addPage appends to each and removePage takes
 * the same index out of each, so one index means the same page in all three. Choosing an entry or
 * asking for a name ends in raiseWidget, which switches the stack, applies the chosen view and
 * swaps the option actions. The commands look up the shown page's log when they run and do nothing
 * unless it is a build log.
 */
#include "OutputWindow.h"

#include <buildlog/BuildLogWidget.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/MnemonicText.h>
#include <build/log/BuildLog.h>
#include <gui/actions/Actions.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const char viewKey[] = "Environment/Output Window View";

// The names are listed as the log window's dictionary of pages holds them: 17 buckets chosen by a
// case-sensitive hash of the name, in bucket order, the latest entry of a bucket first.
const int dictionaryBuckets = 17;

// Shifts in one character at a time and folds the overflow back; changing a step reorders
// pageNames. "&Build" gives 44679204, which leaves 8 modulo 17, and "&Target" lands in bucket 4,
// so "&Target" is listed first.
int dictionaryBucket(const QString &name)
{
    quint32 h = 0;
    for (const QChar c : name) {
        // Only the low byte of a character counts: U+0142 adds 0x42, the same as "B".
        h = (h << 4) + (c.unicode() & 0xff);
        const quint32 g = h & 0xf0000000u;
        // Folding and clearing the top four bits keeps h below 2^28, so the next shift drops
        // nothing. The last letter of "&Target" makes h 0x2BA88DC4 and g 0x20000000; the xor with
        // 0x20 gives 0x2BA88DE4 and the clearing 0x0BA88DE4.
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return int(h % dictionaryBuckets);
}

} // namespace

OutputWindow::OutputWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                           const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    WidgetStrip *strip = dockToolbar();
    strip->addSpacing(4);
    strip->addWidget(new QLabel(QStringLiteral("Show:"), strip));
    strip->addSpacing(8);
    selector = new CorvelComboBox(strip, "build-log-combo::gradient");
    selector->setMinimumWidth(150);
    selector->setFocusPolicy(Qt::NoFocus);
    // The activated signal reports a user's choice and is not sent by setCurrentIndex, so
    // raiseWidget can set the selector without being called again.
    connect(selector, QOverload<int>::of(&QComboBox::activated), this, &OutputWindow::raiseWidget);
    strip->addWidget(selector);
    strip->addSpacing(3);
    strip->addSeparator();
    for (const char *name : {"EditLocatePrev", "EditLocateNext"})
        if (ideActions)
            if (auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name))))
                action->addTo(strip);
    strip->addSeparator();
    strip->addSpacing(3);
    views = new CorvelComboBox(strip, "output-view-combo-box:gradient");
    views->setFocusPolicy(Qt::NoFocus);
    views->addItems({QStringLiteral("Tasks"), QStringLiteral("Output")});
    connect(views, QOverload<int>::of(&QComboBox::activated), this, &OutputWindow::showView);
    strip->addWidget(views);
    strip->addSpacing(3);
    strip->addSeparator();
    expandAction = new CorvelAction(catalogueIcon("Expand"), this, "OutputWindowExpandAll");
    expandAction->setToolTip(QStringLiteral("Expand All"));
    connect(expandAction, &Q3Action::activated, this, &OutputWindow::expandAll);
    collapseAction = new CorvelAction(catalogueIcon("Collapse"), this, "OutputWindowCollapseAll");
    collapseAction->setToolTip(QStringLiteral("Collapse All"));
    connect(collapseAction, &Q3Action::activated, this, &OutputWindow::collapseAll);
    expandAction->addTo(strip);
    collapseAction->addTo(strip);
    strip->addStretch(100);
    optionsPopup = new CorvelPopupMenu(strip, "output-options-menu");
    options = new DropdownAction(QStringLiteral("Options"), catalogueIcon("Options"),
                                 QStringLiteral("Options"), QKeySequence(), this, optionsPopup, "OutputWindowOptions");
    options->addTo(strip);
    options->setVisible(false);
    // Offered nowhere yet; the main window holds it so a menu or key can take it up.
    QObject *owner = parent ? static_cast<QObject *>(parent) : this;
    clearAction = new CorvelAction(QStringLiteral("Clear All"), catalogueIcon("ClearAllLines"),
                                   QStringLiteral("Clear All"), QKeySequence(), owner, "OutputWindowClearAll");
    clearAction->setToolTip(QStringLiteral("Clear All"));
    connect(clearAction, &Q3Action::activated, this, &OutputWindow::clearAll);

    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("output-pages"));
    contentLayout()->addWidget(stack, 100);

    // Read after the entries are filled, because the stored text is looked up among them. A
    // missing setting or an unknown text such as "Anything" gives -1 and falls back to 0, "Tasks".
    const EnvironmentPropertyValue *view = environmentSetting(QLatin1String(viewKey));
    const int chosen = view ? views->findText(view->effectiveValue()) : -1;
    views->setCurrentIndex(chosen < 0 ? 0 : chosen);
    chosenView = views->currentIndex();
}

QString OutputWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("DockBottom");
}

void OutputWindow::addPage(const QString &name, QObject *log, QWidget *page,
                           const std::optional<QList<QAction *>> &actions)
{
    // A null or foreign log without a widget still gets an empty label, so the stack has a widget
    // for each index of pages.
    if (!page) {
        if (auto *buildLog = qobject_cast<BuildLog *>(log))
            page = new BuildLogWidget(buildLog, stack);
        else
            page = new QLabel(stack);
    }
    pages.push_back({name, log, page, actions});
    stack->addWidget(page);
    // The selector shows the names as the menus do, without their shortcut marks.
    selector->addItem(pageKey(name));
}

QStringList OutputWindow::pageNames() const
{
    QStringList names;
    // Walking the pages backwards within each bucket puts the latest registration first, as when
    // "Con&sole" joins "&Build" in bucket 8.
    for (int bucket = 0; bucket < dictionaryBuckets; ++bucket)
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            if (dictionaryBucket(page->name) == bucket)
                names.append(page->name);
    return names;
}

QString OutputWindow::pageKey(const QString &name)
{
    return stripAmpersands(name);
}

bool OutputWindow::isCurrentLog(const QString &name) const
{
    // The index test keeps an empty selector, whose current text is empty, from matching a name
    // with an empty key.
    return selector->currentIndex() >= 0 && pageKey(name) == selector->currentText();
}

void OutputWindow::showLog(const QString &name)
{
    // There is no early exit: when two names share a key, each match is raised in turn and the
    // last one stays shown.
    const QString shown = pageKey(name);
    for (int i = 0; i < selector->count(); ++i)
        if (selector->itemText(i) == shown)
            raiseWidget(i);
}

QWidget *OutputWindow::findPage(const QString &name) const
{
    // A name registered again hides the earlier page of that name.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (page->name == name)
            return page->widget;
    // Only the name asked for is stripped, not the registered ones: "S&ea" finds a page registered
    // as "Sea", but "Own" does not find "&Own".
    const QString key = pageKey(name);
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (page->name == key)
            return page->widget;
    return nullptr;
}

void OutputWindow::removePage(const QString &name)
{
    QWidget *page = findPage(name);
    if (!page)
        return;
    // Matching by widget gives the exact index even when two pages share a key. removeWidget does
    // not delete the widget, so whoever supplied it can still use or delete it.
    for (size_t i = pages.size(); i-- > 0;)
        if (pages[i].widget == page) {
            pages.erase(pages.begin() + long(i));
            stack->removeWidget(page);
            selector->removeItem(int(i));
            return;
        }
}

void OutputWindow::raiseWidget(int index)
{
    if (index < 0 || size_t(index) >= pages.size())
        return;
    selector->setCurrentIndex(index);
    stack->setCurrentIndex(index);
    // Must follow the stack's switch, since it works on the page the stack now shows.
    updateViewControls(chosenView);
    optionsPopup->clear();
    // The option actions are held as plain pointers, so they have to live as long as their page
    // can be raised.
    const std::optional<QList<QAction *>> &actions = pages[size_t(index)].options;
    if (actions)
        optionsPopup->addActions(*actions);
    options->setVisible(actions.has_value());
}

void OutputWindow::showView(int view)
{
    chosenView = view;
    views->setCurrentIndex(view);
    // The entry's text is stored, not its index, which is what the constructor looks up again.
    // Without the setting the choice still holds for this window.
    if (EnvironmentPropertyValue *setting = environmentSetting(QLatin1String(viewKey)))
        setting->setValue(views->currentText());
    updateViewControls(view);
}

void OutputWindow::showOutputView()
{
    for (int index = 0; index < views->count(); ++index)
        if (views->itemText(index) == QLatin1String("Output"))
            showView(index);
}

void OutputWindow::updateViewControls(int view)
{
    BuildLogWidget *page = currentBuildLogWidget();
    if (page)
        page->showView(view);
    views->setEnabled(page);
    expandAction->setEnabled(page);
    collapseAction->setEnabled(page);
}

QObject *OutputWindow::currentLog() const
{
    const int index = stack->currentIndex();
    // The log is a guarded pointer: once the log is destroyed this returns null, and the commands
    // then do nothing.
    return index >= 0 && size_t(index) < pages.size() ? pages[size_t(index)].log.data() : nullptr;
}

BuildLog *OutputWindow::currentBuildLog() const
{
    return qobject_cast<BuildLog *>(currentLog());
}

QWidget *OutputWindow::currentPage() const
{
    return stack->currentWidget();
}

BuildLogWidget *OutputWindow::currentBuildLogWidget() const
{
    // Both checks are needed, because a build log may have been registered with a page widget of
    // another type.
    return currentBuildLog() ? qobject_cast<BuildLogWidget *>(stack->currentWidget()) : nullptr;
}

void OutputWindow::locateNext()
{
    if (BuildLog *log = currentBuildLog())
        log->locateNext();
}

void OutputWindow::locatePrevious()
{
    if (BuildLog *log = currentBuildLog())
        log->locatePrevious();
}

void OutputWindow::clearAll()
{
    if (BuildLog *log = currentBuildLog())
        log->clear();
}

void OutputWindow::expandAll()
{
    if (BuildLog *log = currentBuildLog())
        log->expandAll();
}

void OutputWindow::collapseAll()
{
    if (BuildLog *log = currentBuildLog())
        log->collapseAll();
}
