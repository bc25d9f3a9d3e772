/*
 * Passes the absolute path of the bound file to the current shell, which opens it as text or
 * through its general file opening.
 */
#include "FileAction.h"

#include "ShellHost.h"

FileAction::FileAction(QObject *parent, const QFileInfo &file, const char *name)
    : Q3Action(parent, name), info(file)
{
}

void FileAction::openWithTextEditor()
{
    ShellHost::current()->openTextFile(info.absoluteFilePath(), nullptr);
}

void FileAction::open()
{
    ShellHost::current()->openFile(info.absoluteFilePath());
}
