#include "CodeFormatterTool.h"
#include "OwningWindow.h"

#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QCoreApplication>

CodeFormatterTool::CodeFormatterTool(const QPixmap &pixmap, QObject *parent, const char *name)
    : InternalBuildTool(pixmap, parent, name, "Code Formatter", "Formatting Code")
{
}

bool CodeFormatterTool::isApplicable()
{
    if (!element() || !element()->projectSystem)
        return false;
    const QString type = element()->projectSystem->fileType(element(), configuration());
    return type == QLatin1String("C") || type == QLatin1String("C++") || type == QLatin1String("Header");
}

void CodeFormatterTool::runOnElement(ProjectElement *file)
{
    log->step(groupItem);
    CorvelWindow *owner = owningWindow(this);
    const QString path = file->projectSystem ? file->projectSystem->getAbsoluteFilePath(file, configuration())
                                             : file->fileName(configuration());
    if (CodeEdit *edit = owner ? owner->openTextFile(Path(path), 1) : nullptr) {
        // State 1 stands for the file's permission: a source the user may write takes the result.
        edit->refreshReadOnlyState();
        edit->sourceFormat();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ++stepsDone;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
