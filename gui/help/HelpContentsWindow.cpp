#include "HelpContentsWindow.h"
#include "HelpSearchList.h"

#include <base/core/InstallDirectories.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Action.h>

#include <QFileInfo>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
std::function<QStringList()> &packagesSource()
{
    static std::function<QStringList()> source;
    return source;
}

ContentsListViewItem *findBelow(Q3ListViewItem *first, const QString &address)
{
    for (Q3ListViewItem *item = first; item; item = item->nextSibling()) {
        auto *entry = dynamic_cast<ContentsListViewItem *>(item);
        if (entry && (entry->url() == address || entry->url(true) == address))
            return entry;
        if (ContentsListViewItem *below = findBelow(item->firstChild(), address))
            return below;
    }
    return nullptr;
}
bool hasTopic(Q3ListViewItem *item)
{
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    return entry && !entry->url(true).isEmpty();
}

// The main window's registered command of the name; null when the window has no registry.
Q3Action *registryAction(QObject *mainWindow, const char *name)
{
    auto *registry = mainWindow ? mainWindow->findChild<Actions *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return registry ? qobject_cast<Q3Action *>(registry->actionByName(QLatin1String(name))) : nullptr;
}
} // namespace

HelpContentsWindow::HelpContentsWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Help Contents"), QIcon(), "HelpContentsWindow", parent, "$ide_help_contents_window")
{
    previousTopicAction = registryAction(parent, "HelpPrevTopic");
    nextTopicAction = registryAction(parent, "HelpNextTopic");
    for (Q3Action *action : {previousTopicAction.data(), nextTopicAction.data()})
        if (action)
            action->addTo(dockToolbar());
    search = new SearchBox(dockToolbar(), "HelpContentsSearch", SearchBox::ClearButton);
    dockToolbar()->addSpacing(20);
    dockToolbar()->addStretch(100);
    dockToolbar()->addWidget(search);

    stack = new QStackedWidget(this);
    view = new CorvelListView(stack, "HelpContentsView");
    view->addColumn(QStringLiteral("Title"));
    results = new HelpSearchList(stack, "HelpSearchList");
    results->setOverlayText(QStringLiteral("No results"), 0xF21, -1);
    stack->addWidget(view);
    stack->addWidget(results);
    contentLayout()->addWidget(stack, 100);
    setFocusProxy(view);
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::clicked), this, &HelpContentsWindow::contentsClicked);
    connect(view, &Q3ListView::returnPressed, this, &HelpContentsWindow::contentsClicked);
    connect(results, qOverload<Q3ListViewItem *>(&Q3ListView::clicked), this, &HelpContentsWindow::resultClicked);
    connect(results, &Q3ListView::returnPressed, this, &HelpContentsWindow::resultClicked);
    initialize();
}

HelpContentsWindow::~HelpContentsWindow() = default;

QString HelpContentsWindow::homeUrl()
{
    return QTx::installDirectory() + QStringLiteral("/html/home.htm");
}

ContentsListViewItem *HelpContentsWindow::addTopic(ContentsListViewItem *parent, const QString &title,
                                                   const QString &url)
{
    if (parent)
        return newContentsItem(parent, title, url, QString());
    Q3ListViewItem *last = view->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return new ContentsListViewItem(view, last, title, url, QString());
}

ContentsListViewItem *HelpContentsWindow::findItem(const QString &address) const
{
    return address.isEmpty() ? nullptr : findBelow(view->firstChild(), address);
}

ContentsListViewItem *HelpContentsWindow::syncContents(const QString &address)
{
    ContentsListViewItem *item = findItem(address);
    if (!item && address.contains(QLatin1Char('#')))
        item = findItem(address.section(QLatin1Char('#'), 0, 0));
    if (!item) {
        view->clearSelection();
    } else {
        if (!search->lineEdit()->text().isEmpty())
            search->lineEdit()->clear();
        view->setCurrentItem(item);
        view->ensureItemVisible(item);
    }
    updateTopicActions();
    return item;
}

void HelpContentsWindow::populatePackages()
{
    delete packagesSection;
    packagesSection = nullptr;
    const QStringList names = packagesSource() ? packagesSource()() : QStringList();
    if (names.isEmpty())
        return;
    packagesSection = addTopic(nullptr, QStringLiteral("Packages"), QStringLiteral("dynamic://packages"));
    for (const QString &name : names)
        addTopic(packagesSection, name, QStringLiteral("dynamic://packages/status/") + name);
}

void HelpContentsWindow::setInstalledPackagesSource(std::function<QStringList()> source)
{
    packagesSource() = std::move(source);
}

void HelpContentsWindow::initialize()
{
    view->clear();
    packagesSection = nullptr;
    addTopic(nullptr, QStringLiteral("Home"), homeUrl());
    populatePackages();
}

void HelpContentsWindow::find()
{
    focusSearchEdit();
}

void HelpContentsWindow::focusSearchEdit()
{
    // The main window owns placing and focusing dock windows.
    if (QWidget *main = parentWidget())
        QMetaObject::invokeMethod(main, "focusWindow", Q_ARG(QWidget *, this));
    showToolbar();
    search->lineEdit()->clear();
    search->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void HelpContentsWindow::contentsClicked(Q3ListViewItem *item)
{
    updateTopicActions();
    auto *entry = dynamic_cast<ContentsListViewItem *>(item);
    if (!entry || entry->opensExternally())
        return;
    const QString link = entry->url(true);
    if (link.isEmpty())
        return;
    const QString suffix = QFileInfo(link).suffix();
    if (suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0) {
        enum { Ok = 1, Cancel = 2, Default = 0x100, Escape = 0x200 };
        CorvelMessageBox box(QString(), QStringLiteral("Change solution?"),
                             QStringLiteral("You selected a solution file.  Continue and load '%1'?").arg(entry->text(0)),
                             CorvelMessageBox::Warning, Ok, Cancel | Default | Escape, 0, nullptr, 0, this);
        if (box.exec() != Ok)
            return;
    }
    emit linkClicked(link);
}

void HelpContentsWindow::resultClicked(Q3ListViewItem *item)
{
    if (item)
        emit linkClicked(item->text(1));
    updateTopicActions();
}

void HelpContentsWindow::setTopic(Q3ListViewItem *item)
{
    if (!item)
        return;
    CorvelListView *shown = shownList();
    if (item->listView() == shown) {
        shown->setCurrentItem(item);
        shown->ensureItemVisible(item);
        if (shown == view)
            contentsClicked(item);
        else
            resultClicked(item);
    }
    updateTopicActions();
}

void HelpContentsWindow::nextTopic()
{
    setTopic(nextTopicItem());
}

void HelpContentsWindow::previousTopic()
{
    setTopic(previousTopicItem());
}

CorvelListView *HelpContentsWindow::shownList() const
{
    return stack->currentWidget() == results ? static_cast<CorvelListView *>(results) : view;
}

Q3ListViewItem *HelpContentsWindow::adjacentTopic(bool below) const
{
    CorvelListView *list = shownList();
    Q3ListViewItem *item = list->selectedItem() ? list->selectedItem() : list->currentItem();
    if (!item)
        return nullptr;
    do
        item = below ? item->itemBelow() : item->itemAbove();
    while (item && list == view && !hasTopic(item));
    return item;
}

Q3ListViewItem *HelpContentsWindow::nextTopicItem() const
{
    return adjacentTopic(true);
}

Q3ListViewItem *HelpContentsWindow::previousTopicItem() const
{
    return adjacentTopic(false);
}

void HelpContentsWindow::updateTopicActions()
{
    if (nextTopicAction)
        nextTopicAction->setEnabled(nextTopicItem() != nullptr);
    if (previousTopicAction)
        previousTopicAction->setEnabled(previousTopicItem() != nullptr);
}
