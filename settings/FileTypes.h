#pragma once
// The registry of file types by file-name suffix and, for XML files, by document type name.
// It owns the types registered with it.
#include "BookmarkHelper.h"

#include <QMap>
#include <QString>

class FileType;
class FileTypeHandler;

class FileTypes : public BookmarkHelper
{
public:
    explicit FileTypes(FileTypeHandler *handler);
    FileTypes(const FileTypes &) = delete;
    FileTypes &operator=(const FileTypes &) = delete;
    ~FileTypes() override;

    // Keys are compared in lower case; a type registered under a taken key replaces (and deletes) the old one.
    FileType *add(const QString &key, FileType *type);
    // By the XML document type, then by suffix; with tryContents, then by what the file holds.
    FileType *findFileType(const Path &path, bool tryContents) const;
    FileType *findByProjectFileType(const QString &projectFileType) const;
    static QString suffixKey(const Path &path);
    // The type's icon, or the picture for files of no registered type.
    QPixmap pixmapForPath(const Path &path) const;
    // The type's icon, or the default icon of non-binary types.
    QPixmap iconForPath(const Path &path) const override;
    FileTypeHandler *handler() const { return typeHandler; }

private:
    FileType *typeAt(const QString &key) const { return types.value(key); }

    QMap<QString, FileType *> types;
    FileTypeHandler *typeHandler;
};
