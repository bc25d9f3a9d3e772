#include "FileTypes.h"
#include "BuiltinFileIcons.h"
#include "FileType.h"

#include <base/core/Path.h>
#include <base/xml/XMLSniffing.h>

#include <QPixmap>

FileTypes::FileTypes(FileTypeHandler *handler) : typeHandler(handler) {}

FileTypes::~FileTypes()
{
    qDeleteAll(types);
}

FileType *FileTypes::add(const QString &key, FileType *type)
{
    FileType *&slot = types[key.toLower()];
    if (slot != type)
        delete slot;
    slot = type;
    return type;
}

QString FileTypes::suffixKey(const Path &path)
{
    const QString name = path.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

FileType *FileTypes::findFileType(const Path &path, bool tryContents) const
{
    const QString key = suffixKey(path);
    if (key == QLatin1String("xml")) {
        if (const char *documentType = xmlFileDocumentType(path.toString().toLocal8Bit().constData()))
            if (FileType *type = typeAt(QString::fromUtf8(documentType).toLower()))
                return type;
    }
    if (FileType *type = typeAt(key))
        return type;
    if (tryContents)
        for (FileType *type : types)
            if (type->matchesContent(path))
                return type;
    return nullptr;
}

FileType *FileTypes::findByProjectFileType(const QString &projectFileType) const
{
    if (projectFileType.isEmpty())
        return nullptr;
    for (FileType *type : types)
        if (type->projectFileType() == projectFileType)
            return type;
    return nullptr;
}

QPixmap FileTypes::pixmapForPath(const Path &path) const
{
    const FileType *type = findFileType(path, false);
    return type ? type->pixmap() : builtinFileIcon(BuiltinFileIcon::UnknownType);
}

QPixmap FileTypes::iconForPath(const Path &path) const
{
    const FileType *type = findFileType(path, false);
    return type ? type->pixmap() : builtinFileIcon(BuiltinFileIcon::TextType);
}
