#pragma once
// The loader's working state for one run: the selected target, the load files to write, and
// the connect, download and verify operations over them.
#include "base/loadfile/LoadFileList.h"
#include "script/ESClass.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ARMTargetInterfaceFactory;
class QDomElement;
class TargetInterface;

class Loader : public ESClass
{
public:
    Loader();
    ~Loader() override;

    // Takes ownership; any earlier target is disconnected and deleted first.
    void setTarget(std::unique_ptr<TargetInterface> target);

    // Where targets come from: the factory, the user's target list ("Target/Targets", XML with an
    // "objects" root) and the definition-file keys already set up ("Target/Initialised Targets").
    void setTargetSources(ARMTargetInterfaceFactory *factory, const QString &userTargets,
                          const QStringList &initialisedTargets);
    bool createTarget(const QString &className);
    bool createTargetFromDefinition(const QDomElement &element);
    // By user target name, definition-file name, factory class or factory identifier.
    void selectTarget(const QString &name);
    QString targetList();
    TargetInterface *target() const;
    void connect();
    void disconnect();

    LoadFileList &loadFiles() { return loadFileEntries; }
    // The "-loader" option: download through that loader of the target instead of its own flow.
    void setLoaderName(const QString &name) { loaderName = name; }
    void download(bool eraseAll, bool download, bool verify);

    void loadSourceFile(const QString &path);
    QString sourceLine(const QString &path, int line);

private:
    void downloadThroughTarget(TargetInterface *target, bool eraseAll, bool download, bool verify);
    void downloadThroughLoader(TargetInterface *target, bool download, bool verify);

    QList<QDomElement> userTargetElements();
    QList<QDomElement> definitionFileElements();
    // A definition element's name, or its class's display name when it has none; its key.
    QString definitionDisplayName(const QDomElement &element, QString &key) const;

    std::unique_ptr<TargetInterface> selectedTarget;
    ARMTargetInterfaceFactory *factory = nullptr;
    QString userTargetsText;
    QStringList initialisedTargetKeys;
    LoadFileList loadFileEntries;
    QString loaderName;
    QString sourceCachePath;
    QStringList sourceCacheLines;
};
