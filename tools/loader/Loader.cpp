#include "Loader.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace {
[[noreturn]] void throwVerificationFailed(const std::string &fileName)
{
    throw HException("Verification of " + fileName + " has failed");
}

// The end of a load runs however the load ends, so the target never stays mid-load.
class LoadScope
{
public:
    LoadScope(TargetInterface *target, const void *context, const QString &loader) : target(target), loader(loader)
    {
        if (!loader.isEmpty())
            target->setLoader(loader);
        target->beginLoad(context);
    }
    ~LoadScope()
    {
        try {
            target->endLoad();
        } catch (...) {
            // The failure that ended the load is the one to report.
        }
        if (!loader.isEmpty())
            target->setLoader(QString());
    }
    LoadScope(const LoadScope &) = delete;
    LoadScope &operator=(const LoadScope &) = delete;

private:
    TargetInterface *target;
    QString loader;
};
}

Loader::Loader() : ESClass("debug") {}

Loader::~Loader() = default;

void Loader::setTarget(std::unique_ptr<TargetInterface> target)
{
    if (selectedTarget && selectedTarget->connected())
        selectedTarget->disconnect();
    selectedTarget = std::move(target);
}

TargetInterface *Loader::target() const
{
    if (!selectedTarget)
        throw HException("No target selected");
    return selectedTarget.get();
}

void Loader::connect()
{
    TargetInterface *selected = target();
    if (selected->connected())
        throw HException("Target already connected");
    selected->connect(selected->connectionName(), true);
}

void Loader::disconnect()
{
    TargetInterface *selected = target();
    if (!selected->connected())
        throw HException("Target is not connected");
    selected->disconnect();
}

void Loader::download(bool eraseAll, bool download, bool verify)
{
    TargetInterface *selected = target();
    if (!selected->connected())
        throw HException("Target is not connected");
    loadFileEntries.sortByAddress();
    if (loadFileEntries.overlaps())
        throw HException("cannot download multiple load files because they overlap");
    for (const LoadFileListEntry &entry : loadFileEntries)
        selected->checkLoadFileFits(entry.file);
    if (loaderName.isEmpty())
        downloadThroughTarget(selected, eraseAll, download, verify);
    else
        downloadThroughLoader(selected, download, verify);
}

void Loader::downloadThroughTarget(TargetInterface *target, bool eraseAll, bool download, bool verify)
{
    const bool differential = target->helper() && target->helper()->environmentFlag();
    LoadScope scope(target, &loadFileEntries, QString());
    if (download) {
        if (eraseAll)
            target->eraseAll();
        else {
            for (const LoadFileListEntry &entry : loadFileEntries)
                target->eraseFile(entry.file, entry.fileName.c_str(), false, differential);
        }
        for (const LoadFileListEntry &entry : loadFileEntries)
            target->downloadFile(entry.file, entry.fileName.c_str(), false, differential);
    }
    if (verify) {
        for (const LoadFileListEntry &entry : loadFileEntries) {
            if (!target->verifyFile(entry.file, entry.fileName.c_str(), false, differential))
                throwVerificationFailed(entry.fileName);
        }
    }
}

// Every load file goes through the named loader, not only the first.
void Loader::downloadThroughLoader(TargetInterface *target, bool download, bool verify)
{
    const QStringList loaders = target->applicableLoaders();
    if (!loaders.contains(loaderName)) {
        QString text = QStringLiteral("Supported loaders:");
        for (const QString &loader : loaders)
            text += QStringLiteral("\n\t") + loader;
        throw HException(text.toStdString());
    }
    const bool differential = target->helper() && target->helper()->environmentFlag();
    LoadScope scope(target, &loadFileEntries, loaderName);
    TargetMemoryInterface *memory = target->memoryInterface();
    for (const LoadFileListEntry &entry : loadFileEntries) {
        const LoadFileSections &sections = entry.file->sections();
        const uint32_t total = uint32_t(std::min<uint64_t>(sections.totalSize(), UINT32_MAX));
        MemorySegmentList erased;
        if (download) {
            try {
                target->eraseSections(memory, erased, sections, total, false, differential, false);
                target->programSections(memory, erased, sections, total, false, differential);
            } catch (const HException &error) {
                throw HException("Download of " + entry.fileName + " has failed: " + error.message);
            }
        }
        if (verify && !target->verifySections(memory, erased, sections, total, false, differential))
            throwVerificationFailed(entry.fileName);
    }
}

void Loader::loadSourceFile(const QString &path)
{
    if (path == sourceCachePath)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines.append(stream.readLine());
    sourceCacheLines = lines;
    sourceCachePath = path;
}

QString Loader::sourceLine(const QString &path, int line)
{
    loadSourceFile(path);
    return line >= 1 && line <= sourceCacheLines.size() ? sourceCacheLines.at(line - 1) : QString();
}
