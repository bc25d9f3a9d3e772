#include "ProjectLoadFileList.h"

#include "HException.h"
#include "LoadFileFactory.h"
#include "LoadFileInterface.h"
#include "LoadFileList.h"
#include "ProjectLoadFileListHelperFunctions.h"
#include "project/StandardProjectSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {
// "0x" hexadecimal, a leading "0" octal, otherwise decimal, as an unsigned 32-bit number.
uint64_t addressNumber(const QString &text)
{
    return uint32_t(text.trimmed().toULongLong(nullptr, 0));
}

bool isDetect(const QString &type)
{
    return type.isEmpty() || type == QLatin1String("Detect");
}

// The path, type and address keys of the additional load files 0 to 3.
struct AdditionalLoadFileKeys {
    const char *file;
    const char *type;
    const char *address;
};
const AdditionalLoadFileKeys additionalKeys[] = {
    {"debug_additional_load_file", "debug_additional_load_file_type", "debug_additional_load_file_address"},
    {"debug_additional_load_file1", "debug_additional_load_file_type1", "debug_additional_load_file_address1"},
    {"debug_additional_load_file2", "debug_additional_load_file_type2", "debug_additional_load_file_address2"},
    {"debug_additional_load_file3", "debug_additional_load_file_type3", "debug_additional_load_file_address3"},
};
}

ProjectLoadFileList::ProjectLoadFileList(ProjectLoadFileListHelperFunctions *helper, LoadFileFactory *factory,
                                         StandardProjectSystem *projectSystem)
    : helper(helper), factory(factory), projectSystem(projectSystem)
{
}

QString ProjectLoadFileList::raw(ProjectElement *project, const QString &key, const QString &configuration)
{
    PropertyClass *row = projectSystem->findPropertyClass(key);
    return row ? projectSystem->getPropertyValue(project, row, configuration) : QString();
}

QString ProjectLoadFileList::expanded(ProjectElement *project, const QString &key, const QString &configuration)
{
    PropertyClass *row = projectSystem->findPropertyClass(key);
    return row ? projectSystem->getExpandedPropertyValue(project, row, configuration) : QString();
}

QString ProjectLoadFileList::typeForExtension(const QString &path)
{
    const char *type = factory->typeFromFileName(QFile::encodeName(path).constData());
    return type ? QString::fromLatin1(type) : QString();
}

LoadFileInterface *ProjectLoadFileList::collect(ProjectElement *project, const QString &configuration,
                                                LoadFileList &list)
{
    QString path = expanded(project, QStringLiteral("external_build_file_name"), configuration);
    if (path.isEmpty())
        path = projectSystem->outputFileNameOf(project, configuration, true);
    if (path.isEmpty())
        return nullptr;
    // A project file name is relative to its project, not to wherever the program runs.
    if (QDir::isRelativePath(path))
        path = projectSystem->projectDirectory(project) + QLatin1Char('/') + path;
    LoadFileInterface *main = createLoadFile(path, detectType(path, project, configuration), project, configuration);
    try {
        addAdditionalLoadFiles(project, configuration, list, true);
    } catch (...) {
        factory->release(main);
        throw;
    }
    list.add(main, QFile::encodeName(path).toStdString(), true);
    return main;
}

QString ProjectLoadFileList::detectType(const QString &path, ProjectElement *project, const QString &configuration)
{
    if (project) {
        const QString type = raw(project, QStringLiteral("external_load_file_type"), configuration);
        if (!isDetect(type))
            return type;
    }
    return typeForExtension(path);
}

LoadFileInterface *ProjectLoadFileList::openLoadFile(const QString &path, const QString &type,
                                                     ProjectElement *project, const QString &configuration)
{
    if (path.isEmpty())
        throw HException("No executable to load");
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo::exists(path))
        throw HException((name + QStringLiteral(" does not exist.")).toStdString());
    const QString chosen = type.isEmpty() ? detectType(path, project, configuration) : type;
    LoadFileInterface *file = chosen.isEmpty() ? nullptr
                                               : factory->create(QFile::encodeName(path).constData(),
                                                                 chosen.toLatin1().constData());
    if (!file)
        throw HException(("Cannot load unknown load file type " + name).toStdString());
    return file;
}

LoadFileInterface *ProjectLoadFileList::createLoadFile(const QString &path, const QString &type,
                                                       ProjectElement *project, const QString &configuration)
{
    LoadFileInterface *file = openLoadFile(path, type, project, configuration);
    // Released again when its addresses cannot be settled: the caller never sees it.
    std::unique_ptr<LoadFileInterface, std::function<void(LoadFileInterface *)>> guard(
        file, [this](LoadFileInterface *f) { factory->release(f); });
    if (!file->hasAddresses()) {
        const QString given =
            project ? raw(project, QStringLiteral("external_load_address"), configuration) : QString();
        uint64_t address = 0;
        if (!given.isEmpty())
            address = addressNumber(given);
        else if (!helper->loadAddress(address))
            throw HException("No load address specified");
        file->setLoadAddress(address);
    }
    if (!file->hasEntryPoint() && project) {
        const QString start = raw(project, QStringLiteral("external_start_address"), configuration);
        if (!start.isEmpty())
            file->setEntryPoint(addressNumber(start));
    }
    return guard.release();
}

void ProjectLoadFileList::parseLoadFileOptions(const QStringList &fileNames, LoadFileList &records)
{
    const QString type = defaultLoadFileType();
    uint64_t loadAddress = 0, startAddress = 0;
    const bool haveLoadAddress = helper->loadAddress(loadAddress);
    const bool haveStartAddress = helper->startAddress(startAddress);
    for (const QString &fileName : fileNames) {
        const QString quotedName = QLatin1Char('"') + QFileInfo(fileName).fileName() + QLatin1Char('"');
        const QString fileType = isDetect(type) ? typeForExtension(fileName) : type;
        if (fileType.isEmpty())
            throw HException((QStringLiteral("Cannot determine type of file ") + quotedName).toStdString());
        LoadFileInterface *file =
            factory->create(QFile::encodeName(fileName).constData(), fileType.toLatin1().constData());
        if (!file)
            throw HException((QStringLiteral("Cannot load file ") + quotedName).toStdString());
        std::unique_ptr<LoadFileInterface, std::function<void(LoadFileInterface *)>> guard(
            file, [this](LoadFileInterface *f) { factory->release(f); });
        if (!file->hasAddresses()) {
            if (records.count() != 0)
                throw HException("only one load file without address information can be specified");
            if (!haveLoadAddress)
                throw HException("no load address specified (-loadaddress option)");
            file->setLoadAddress(loadAddress);
        }
        if (!file->hasEntryPoint() && haveStartAddress)
            file->setEntryPoint(startAddress);
        records.add(guard.release(), QFile::encodeName(fileName).toStdString(), true);
    }
}

void ProjectLoadFileList::addAdditionalLoadFiles(ProjectElement *project, const QString &configuration,
                                                 LoadFileList &list, bool owned)
{
    for (int i = 0; i < 4; ++i) {
        const AdditionalLoadFileKeys &keys = additionalKeys[i];
        QString file = expanded(project, QLatin1String(keys.file), configuration);
        if (file.isEmpty())
            continue;
        if (QDir::isRelativePath(file))
            file = projectSystem->projectDirectory(project) + QLatin1Char('/') + file;
        if (!QFileInfo::exists(file))
            throw HException(QStringLiteral("Additional Load File[%1] \"%2\" does not exist.").arg(i).arg(file)
                                 .toStdString());
        QString type = raw(project, QLatin1String(keys.type), configuration);
        if (isDetect(type))
            type = typeForExtension(file);
        LoadFileInterface *loaded = openLoadFile(file, type, nullptr, QString());
        if (!loaded->hasAddresses())
            loaded->setLoadAddress(
                addressNumber(raw(project, QLatin1String(keys.address), configuration)));
        list.add(loaded, QFile::encodeName(file).toStdString(), owned);
    }
}

void ProjectLoadFileList::clear(LoadFileList &list)
{
    list.release(*factory);
}
