#include "TargetFileTypes.h"

#include "Path.h"
#include "STAPLParser.h"

#include <QFile>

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
