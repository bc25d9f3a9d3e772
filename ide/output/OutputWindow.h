#pragma once
// The dock window of the output logs ("&Build", "&Target" and those other windows register): one
// page for each, a selector between them, and the commands that act on the log of the shown page.
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/LocateInterface.h>

#include <QPointer>
#include <QStringList>
#include <vector>

class BuildLog;
class BuildLogWidget;
class QComboBox;
class QStackedWidget;

class OutputWindow : public CorvelDockWindow, public LocateInterface
{
    Q_OBJECT
public:
    explicit OutputWindow(QWidget *parent);

    QString defaultDockSite(const QString &perspective) override;

    // A page for the log; for a build log without a page widget of its own the window makes one.
    void addPage(const QString &name, QObject *log, QWidget *page);
    QStringList logNames() const;
    bool isCurrentLog(const QString &name) const;
    // Shows the page of the log with the name; unknown names change nothing.
    void showLog(const QString &name);
    // The log of the shown page, and the build log when it is one.
    QObject *currentLog() const;
    BuildLog *currentBuildLog() const;
    QWidget *currentPage() const;

    void next() override;
    void previous() override;

public slots:
    void clearAll();
    void expandAll();
    void collapseAll();
    void raiseWidget(int index);
    // The list (0) or the text (1) page of the shown build log.
    void showView(int page);

private:
    struct Page {
        QString name;
        QPointer<QObject> log;
        QWidget *widget;
    };
    BuildLogWidget *currentBuildLogWidget() const;

    std::vector<Page> pages;
    QComboBox *selector;
    QStackedWidget *stack;
};
