#include "TargetFileTypes.h"

#include "Path.h"
#include "STAPLParser.h"

#include <QFile>

LoadFileFileType::LoadFileFileType(FileTypeHandler *handler, int actions, const QString &name,
                                   const QString &loadFileType, LoadFileViewHost *host)
    : FileType(name, true, actions, FileType::Disassemble, 0, handler, nullptr, 0, QString()), format(loadFileType),
      host(host)
{
}

void *LoadFileFileType::open(const Path &path, XMLElement *element)
{
    const QString file = path.toString();
    if (void *existing = host->showExistingView(file))
        return existing;
    auto view = std::make_unique<LoadFileDisassemblyCodeEdit>(file, format, element, host->currentConfiguration(),
                                                      host->viewSources());
    view->load(true);
    return host->addView(std::move(view), path.fileName());
}

MemoryMapFileType::MemoryMapFileType(FileTypeHandler *handler, int actions, const QString &name)
    : FileType(name, false, actions, FileType::Edit, 1, handler, nullptr, 0, QString())
{
}

STAPLScriptFileType::STAPLScriptFileType(FileTypeHandler *handler, int actions, const QString &name,
                                         std::function<void(const QString &, const QString &)> message)
    : FileType(name, false, actions, FileType::Run, 1, handler, nullptr, 0, QString()), message(std::move(message))
{
}

void *STAPLScriptFileType::run(const Path &path, XMLElement *)
{
    const QString file = path.toString();
    QFile script(file);
    if (!script.open(QIODevice::ReadOnly)) {
        message(QStringLiteral("Can't open file"), QStringLiteral("%1\n\nCan't open file for reading.").arg(file));
        return nullptr;
    }
    QByteArray text = script.readAll();
    script.close();
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    STAPLParser player;
    player.compile(file, QString::fromLatin1(text));
    return this;
}
