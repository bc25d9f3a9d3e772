#pragma once
// The loader's working state for one run: the selected target, the load files to write, and
// the connect, download and verify operations over them.
#include "base/loadfile/LoadFileList.h"
#include "script/ESClass.h"

#include <QString>
#include <QStringList>
#include <memory>

class TargetInterface;

class Loader : public ESClass
{
public:
    Loader();
    ~Loader() override;

    // Takes ownership; any earlier target is disconnected and deleted first.
    void setTarget(std::unique_ptr<TargetInterface> target);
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

    std::unique_ptr<TargetInterface> selectedTarget;
    LoadFileList loadFileEntries;
    QString loaderName;
    QString sourceCachePath;
    QStringList sourceCacheLines;
};
