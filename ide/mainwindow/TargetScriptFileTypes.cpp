/*
 * Registers file types in the table it is given, each with the handler that will serve it. Memory
 * definitions can only be edited, while the script types can also be run.
 */
#include "TargetScriptFileTypes.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <settings/FileTypes.h>
#include <target/filetypes/TargetFileTypes.h>

void addMemoryMapFileType(FileTypes &table, FileTypeHandler *handler)
{
    table.add(QStringLiteral("Board_Memory_Definition_File"), new MemoryMapFileType(handler, FileType::Edit, QString()));
}

void addSTAPLFileTypes(FileTypes &table, FileTypeHandler *handler)
{
    // Each suffix gets a type object of its own, so the table never holds one object under two
    // suffixes.
    for (const char *suffix : {"stp", "stapl", "jam"})
        table.add(QLatin1String(suffix),
                  new STAPLScriptFileType(handler, FileType::Edit | FileType::Run, QStringLiteral("JavaScript File"),
                                          [](const QString &title, const QString &text) {
                                              CorvelMessageBox::ask(CorvelMessageBox::Critical, title, QString(), text, 1);
                                          }));
}
