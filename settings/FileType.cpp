#include "FileType.h"
#include "FileTypeHandler.h"

#include <base/core/Path.h>

FileType::FileType(const QString &name, bool binary, int actions, int defaultActions, int textFlag,
                   FileTypeHandler *handler, std::shared_ptr<const QPixmap> icon, int kindNumber,
                   const QString &projectFileType)
    : nameText(name), binary(binary), icon(std::move(icon)), actions(actions),
      defaultActionMask(defaultActions), textFlagValue(textFlag), typeHandler(handler), kindNumberValue(kindNumber),
      projectFileTypeText(projectFileType)
{
}

FileType::~FileType() = default;

int FileType::defaultActions() const
{
    return defaultActionMask;
}

void *FileType::open(const Path &path, XMLElement *element)
{
    const int chosen = defaultActions() & actions;
    using Perform = void *(FileType::*)(const Path &, XMLElement *);
    static const struct {
        int action;
        Perform perform;
    } precedence[] = {
        {Disassemble, &FileType::disassemble}, {View, &FileType::view}, {Edit, &FileType::edit},
        {Load, &FileType::load},               {Run, &FileType::run},   {Compile, &FileType::compile},
        {Build, &FileType::build},
    };
    for (const auto &entry : precedence)
        if (chosen & entry.action)
            return (this->*entry.perform)(path, element);
    return nullptr;
}

void *FileType::forward(HandlerOperation operation, const Path &path, XMLElement *element)
{
    return typeHandler ? (typeHandler->*operation)(this, path, element) : nullptr;
}

void *FileType::disassemble(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileDisassemble, path, element);
}

void *FileType::openOther(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileOpenOther, path, element);
}

void *FileType::view(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileView, path, element);
}

void *FileType::edit(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileEdit, path, element);
}

void *FileType::load(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileLoad, path, element);
}

void *FileType::run(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileRun, path, element);
}

void *FileType::compile(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileCompile, path, element);
}

void *FileType::build(const Path &path, XMLElement *element)
{
    return forward(&FileTypeHandler::onFileBuild, path, element);
}

bool FileType::matchesContent(const Path &) const
{
    return false;
}

QString FileType::actionName(int action)
{
    switch (action) {
    case View:
        return QStringLiteral("View");
    case Disassemble:
        return QStringLiteral("Disassemble");
    case Edit:
        return QStringLiteral("Edit");
    case Load:
        return QStringLiteral("Load");
    case Run:
        return QStringLiteral("Run");
    case Compile:
        return QStringLiteral("Compile");
    case Build:
        return QStringLiteral("Build");
    default:
        return QString();
    }
}
