#pragma once
// The main window's language-server clients (clangd for C and C++, made on first demand), the ids of
// the requests it waits for, the last compilation database sent, and the servers' log.
#include <QMap>
#include <QString>
#include <QStringList>

class TextLogWidget;
namespace LanguageServer {
class Server;
}

class CorvelWindowLanguageServerState
{
public:
    bool languageServerEnabled() const { return languageServerSwitch; }
    void setLanguageServerEnabled(bool on) { languageServerSwitch = on; }
    // The languages clangd serves: C, C++ and C without semantic services.
    static bool isClangdLanguage(int language) { return language >= 1 && language <= 3; }
    static void languageServerLog(const char *text);
    // "Environment/Language Server/Enable Debugging" as its entry's number: "No" 0 to "Level 3" 3.
    static int languageServerDebugLevel();

    QMap<int, LanguageServer::Server *> languageServers;
    int pendingDefinitionRequest = -1;
    int pendingSymbolRenameRequest = -1;
    int pendingSwitchHeaderRequest = -1;
    QString compilationDatabaseChanges;
    QMap<int, QString> serverPrograms;
    TextLogWidget *languageServerConsole = nullptr;

private:
    friend class CorvelWindow;
    bool languageServerSwitch = true;
};
