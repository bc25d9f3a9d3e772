#pragma once
// The tables that tie the GUI definition's commands to the main window's slots, and the choices the
// menus and tool bars make from the settings.
#include <QList>
#include <QString>
#include <QStringList>

struct CorvelWindowCommandTables {
    struct CommandSlot {
        const char *action;
        const char *slot; // as SLOT() gives it
    };
    static QList<CommandSlot> focusChainCommands();
    static QList<CommandSlot> windowCommands();
    // The build commands in the order of their build kinds 0 to 32.
    static QStringList buildCommandNames();
    // "Auto" means large above 120 dots per inch; else large exactly for "Yes".
    static bool largeIconsWanted(const QString &setting, double dotsPerInch);
};
