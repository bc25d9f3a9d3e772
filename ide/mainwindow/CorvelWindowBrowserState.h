#pragma once
// The main window's internal browser: the page shown, the back and forward histories, the link
// under the pointer, and the help windows made on first use.
#include <QLinkedList>
#include <QString>

class HelpBrowser;
class HelpSystem;

struct CorvelWindowBrowserState {
    // The page template of generated help pages.
    static QString helpPageHtml(const QString &body, const QString &title);

    QString currentUrl;
    QLinkedList<QString> backHistory;
    QLinkedList<QString> forwardHistory;
    QString highlightedLink;
    HelpBrowser *helpBrowser = nullptr;
    HelpSystem *helpSystem = nullptr;
};
