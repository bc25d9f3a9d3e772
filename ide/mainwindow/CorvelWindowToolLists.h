#pragma once
// The main window's tools: the built-in ones in menu order, the tools files' tools, the web search
// providers, and the source-control menu's extra entries.
#include <QAction>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Tool;
class QWidget;

struct CorvelWindowToolLists {
    // The text a missing tools file starts with.
    static QString defaultToolsText();
    // The open-file question of the binary comparison (a file dialog; tests answer it themselves).
    static std::function<QString(QWidget *parent)> askOpenFileName;

    bool hasSearchProviders() const { return !searchProviders.isEmpty(); }

    // The built-in tools in menu order, the tools files' tools and the web search providers.
    QList<Tool *> tools;
    QList<Tool *> externalTools;
    QList<Tool *> searchProviders;
    QString extraToolCommand;
    // The extra source-control entries of the menu, numbered from 0 in this order; the menu's own
    // entries have no numbers, so the entries are kept rather than looked up by number.
    QList<QPointer<QAction>> extraCommandEntries;
};
