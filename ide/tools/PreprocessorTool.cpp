#include "PreprocessorTool.h"
#include "OwningWindow.h"

#include <build/builders/ToolCorvelBuilder.h>
#include <editor/widget/CodeEdit.h>
#include <gui/shell/ToolHost.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <project/elements/ProjectElement.h>
#include <toolchain/gcc/GCCProjectSystem.h>

#include <QFileInfo>

PreprocessorTool::PreprocessorTool(const QPixmap &pixmap, QObject *parent, const char *name, int showDefines)
    : InternalTool(pixmap, parent, name), showDefines(showDefines)
{
}

bool PreprocessorTool::isApplicable()
{
    return element() && element()->projectSystem
           && element()->projectSystem->canPreprocess(element(), configuration());
}

void PreprocessorTool::runOnElement(ProjectElement *file)
{
    CorvelWindow *owner = owningWindow(this);
    // Only the toolchain systems know a preprocessor command.
    auto *system = dynamic_cast<GCCProjectSystem *>(file->projectSystem);
    if (!owner || !system)
        return;
    BuildLog *ideLog = ToolHost::current()->buildLog();
    if (!ideLog)
        return;
    ToolCorvelBuilder builder(this, ideLog, ToolHost::current()->showCommandLines());
    const QString path = system->preprocessCommand(file, configuration(), showDefines != 0, QString(), &builder);
    // A failed step may still name the file it meant to write.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    CodeEdit *edit = owner->openTextFile(Path(path), 1);
    if (!edit)
        return;
    // An editor that already showed an earlier output takes the new one.
    const QDateTime written = QFileInfo(path).lastModified();
    if (edit->modificationTime.isValid() && written.isValid() && edit->modificationTime != written)
        edit->load(Path(path));
}
