#include "TargetFileTypes.h"

#include "Path.h"

LoadFileFileType::LoadFileFileType(FileTypeHandler *handler, int actions, const QString &name,
                                   const QString &loadFileType, LoadFileViewHost *host)
    : FileType(name, true, actions, FileType::Disassemble, 0, handler, nullptr, 0, QString()), format(loadFileType),
      host(host)
{
}

void *LoadFileFileType::open(const Path &path, XMLElement *)
{
    const QString file = path.toString();
    if (void *existing = host->showExistingView(file))
        return existing;
    auto view = std::make_unique<LoadFileDisassembly>(file, format, QString(), host->currentConfiguration(),
                                                      host->viewSources());
    view->load(true);
    return host->addView(std::move(view), path.fileName());
}

MemoryMapFileType::MemoryMapFileType(FileTypeHandler *handler, int actions, const QString &name)
    : FileType(name, false, actions, FileType::Edit, 1, handler, nullptr, 0, QString())
{
}
