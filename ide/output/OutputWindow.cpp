#include "OutputWindow.h"

#include <buildlog/BuildLogWidget.h>

#include <build/log/BuildLog.h>

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

OutputWindow::OutputWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Output"), QIcon::fromTheme(QStringLiteral("utilities-terminal")), "Output",
                       parent, "OutputWindow")
{
    selector = new QComboBox(this);
    selector->setObjectName(QStringLiteral("output-log-selector"));
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("output-pages"));
    contentLayout()->addWidget(selector);
    contentLayout()->addWidget(stack, 1);
    connect(selector, QOverload<int>::of(&QComboBox::activated), this, &OutputWindow::raiseWidget);
}

QString OutputWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("*DockBottom");
}

void OutputWindow::addPage(const QString &name, QObject *log, QWidget *page)
{
    if (!page) {
        if (auto *buildLog = qobject_cast<BuildLog *>(log))
            page = new BuildLogWidget(buildLog, stack);
        else
            page = new QLabel(stack);
    }
    pages.push_back({name, log, page});
    stack->addWidget(page);
    // The selector shows the names as the menus do, without their shortcut marks.
    selector->addItem(QString(name).remove(QLatin1Char('&')));
}

QStringList OutputWindow::logNames() const
{
    QStringList names;
    for (const Page &page : pages)
        names.append(page.name);
    return names;
}

bool OutputWindow::isCurrentLog(const QString &name) const
{
    const int index = stack->currentIndex();
    return index >= 0 && size_t(index) < pages.size() && pages[size_t(index)].name == name;
}

void OutputWindow::showLog(const QString &name)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].name == name)
            raiseWidget(int(i));
}

void OutputWindow::raiseWidget(int index)
{
    if (index < 0 || size_t(index) >= pages.size())
        return;
    stack->setCurrentIndex(index);
    selector->setCurrentIndex(index);
}

QObject *OutputWindow::currentLog() const
{
    const int index = stack->currentIndex();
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
    return currentBuildLog() ? qobject_cast<BuildLogWidget *>(stack->currentWidget()) : nullptr;
}

void OutputWindow::next()
{
    if (BuildLog *log = currentBuildLog())
        log->locateNext();
}

void OutputWindow::previous()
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
    if (BuildLogWidget *page = currentBuildLogWidget())
        page->expandAll();
}

void OutputWindow::collapseAll()
{
    if (BuildLogWidget *page = currentBuildLogWidget())
        page->collapseAll();
}

void OutputWindow::showView(int page)
{
    if (BuildLogWidget *widget = currentBuildLogWidget())
        widget->showView(page);
}
