#include "HelpContentsWindow.h"

#include <base/core/InstallDirectories.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/CorvelListView.h>

#include <QFileInfo>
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
Q3ListViewItem *lastDescendant(Q3ListViewItem *item)
{
    for (Q3ListViewItem *child = item->firstChild(); child; child = item->firstChild()) {
        item = child;
        while (item->nextSibling())
            item = item->nextSibling();
    }
    return item;
}

Q3ListViewItem *nextInOrder(Q3ListViewItem *item)
{
    if (item->firstChild())
        return item->firstChild();
    for (; item; item = item->parent())
        if (item->nextSibling())
            return item->nextSibling();
    return nullptr;
}

Q3ListViewItem *previousInOrder(Q3ListViewItem *item)
{
    Q3ListViewItem *first = item->parent() ? item->parent()->firstChild() : item->listView()->firstChild();
    if (first == item)
        return item->parent();
    Q3ListViewItem *before = first;
    while (before->nextSibling() != item)
        before = before->nextSibling();
    return lastDescendant(before);
}
} // namespace

HelpContentsWindow::HelpContentsWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Help Contents"), QIcon(), "HelpContentsWindow", parent, "$ide_help_contents_window")
{
    view = new CorvelListView(this, "HelpContentsView");
    view->addColumn(QStringLiteral("Title"));
    contentLayout()->addWidget(view);
    search = new SearchBox(dockToolbar(), "HelpContentsSearch", SearchBox::ClearButton);
    dockToolbar()->addWidget(search);
    setFocusProxy(view);
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::clicked), this, &HelpContentsWindow::contentsClicked);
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
        return nullptr;
    }
    if (!search->lineEdit()->text().isEmpty())
        search->lineEdit()->clear();
    view->setCurrentItem(item);
    view->ensureItemVisible(item);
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

void HelpContentsWindow::setTopic(Q3ListViewItem *item)
{
    if (!item || item->listView() != view)
        return;
    view->setCurrentItem(item);
    view->ensureItemVisible(item);
    contentsClicked(item);
}

void HelpContentsWindow::nextTopic()
{
    Q3ListViewItem *current = view->currentItem();
    setTopic(current ? nextInOrder(current) : view->firstChild());
}

void HelpContentsWindow::previousTopic()
{
    if (Q3ListViewItem *current = view->currentItem())
        setTopic(previousInOrder(current));
}
