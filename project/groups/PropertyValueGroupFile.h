#pragma once
// One loaded property-group file: its preprocessed document and the group classes built from it,
// which point into the document and so live exactly as long as the file object.
#include "XMLPP2.h"

#include <QDateTime>
#include <QList>

class PropertyValueGroupClass;
class StandardProjectSystem;

class PropertyValueGroupFile : public XMLPP2
{
public:
    PropertyValueGroupFile(StandardProjectSystem *projectSystem, const QString &path);
    ~PropertyValueGroupFile() override;

    // Reads the file and builds its groups; library groups carry the library flag.
    bool load(bool libraryFile);
    // Unchanged on disk since it was loaded.
    bool isUpToDate() const;
    void reportError(const QString &message) override;

    QList<PropertyValueGroupClass *> groups;
    const QString path;
    QDateTime loadTime;
    StandardProjectSystem *projectSystem;
    bool seen = true;
};
