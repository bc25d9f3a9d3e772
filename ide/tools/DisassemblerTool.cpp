#include "DisassemblerTool.h"
#include "OwningWindow.h"

#include <ide/mainwindow/CorvelWindow.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/FileType.h>

#include <QFileInfo>

QString DisassemblerTool::targetPath(ProjectElement *file)
{
    if (!file)
        return locationPath();
    return file->projectSystem ? file->projectSystem->outputFilePath(file, configuration(), true) : QString();
}

bool DisassemblerTool::isApplicable()
{
    CorvelWindow *owner = owningWindow(this);
    const QString path = targetPath(element());
    if (!owner || path.isEmpty())
        return false;
    FileType *type = owner->fileTypes().findFileType(Path(path), false);
    const QFileInfo file(path);
    return type && (type->kind() & FileType::Disassemble) && file.isFile() && file.isReadable();
}

void DisassemblerTool::runOnFile()
{
    // A clicked file belongs to no element of its own: it opens for the active project.
    open(targetPath(nullptr), projectWindow ? projectWindow->activeProjectElement() : nullptr);
}

void DisassemblerTool::runOnElement(ProjectElement *file)
{
    open(targetPath(file), file);
}

void DisassemblerTool::open(const QString &path, ProjectElement *file)
{
    CorvelWindow *owner = owningWindow(this);
    if (!owner || path.isEmpty())
        return;
    if (Edit *shown = owner->findEdit(Path(path))) {
        owner->focusEdit(shown);
        return;
    }
    if (FileType *type = owner->fileTypes().findFileType(Path(path), false))
        type->open(Path(path), file);
}
