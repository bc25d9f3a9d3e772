#include "TaviskGCCProjectSystem.h"
#include "MacroPropertyClass.h"
#include "Path.h"
#include "PlatformProjectSystem.h"
#include "PropertyClass.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kBrannoc = QStringLiteral("BRANNOC");
const QString kCommon;

// Where each distribution program lives: below the toolchain directory, or below the installation.
enum class Root { Toolchain, Installation };
enum class Suffix { Executable, Library };

struct DistributionTool
{
    MacroPropertyClass *TaviskGCCProjectSystem::*macro;
    Root root;
    const char *path;
    Suffix suffix;
};

using T = TaviskGCCProjectSystem;
const DistributionTool kDistributionTools[] = {
    {&T::arMacro, Root::Toolchain, "/ar", Suffix::Executable},
    {&T::asMacro, Root::Toolchain, "/as", Suffix::Executable},
    {&T::cc1Macro, Root::Toolchain, "/cc1", Suffix::Executable},
    {&T::cc1plusMacro, Root::Toolchain, "/cc1plus", Suffix::Executable},
    {&T::clangMacro, Root::Installation, "/llvm/bin/clang", Suffix::Executable},
    {&T::libltoMacro, Root::Installation, "/llvm/bin/libLTO", Suffix::Library},
    {&T::ldMacro, Root::Toolchain, "/ld", Suffix::Executable},
    {&T::lto1Macro, Root::Toolchain, "/lto1", Suffix::Executable},
    {&T::objcopyMacro, Root::Toolchain, "/objcopy", Suffix::Executable},
    {&T::objdumpMacro, Root::Toolchain, "/objdump", Suffix::Executable},
    {&T::stripMacro, Root::Toolchain, "/strip", Suffix::Executable},
    {&T::gccMacro, Root::Installation, "/bin/ccfront", Suffix::Executable},
    {&T::gplusplusMacro, Root::Installation, "/bin/ccfront++", Suffix::Executable},
};
}

TaviskGCCProjectSystem::TaviskGCCProjectSystem(SystemMacros *systemMacros, const QString &templatesFile,
                                               const QStringList &loadFileTypes, bool listCacheEnabled,
                                               ProjectSystemHelpers *helpers, const QString &genericOptionsFile,
                                               const QString &corvelDirText)
    : GCCProjectSystem(systemMacros, templatesFile, QStringLiteral(".elf"), loadFileTypes,
                       QStringLiteral("$(CorvelDir)/gcc/$(GCCTarget)/bin"), true, true, false, true, true,
                       listCacheEnabled, helpers, genericOptionsFile, corvelDirText),
      padSectionNames{QStringLiteral("ro"), QStringLiteral("rw"), QStringLiteral("rx"), QStringLiteral("zi")},
      alignSectionNames(padSectionNames)
{
    createOptions();
}

TaviskGCCProjectSystem::~TaviskGCCProjectSystem() = default;

bool TaviskGCCProjectSystem::usesExternalGcc(ProjectElement *element, const QString &configuration)
{
    return isSet(element, useExternalGcc, configuration);
}

void TaviskGCCProjectSystem::toolName(ProjectElement *element, const QString &configuration, MacroMap &macros)
{
    PlatformProjectSystem *platform = platformProjectSystem(element, configuration);
    if (usesExternalGcc(element, configuration)) {
        GCCProjectSystem::toolName(element, configuration, macros);
        platform->addBuildMacros(element, configuration, macros);
        return;
    }
    StandardProjectSystem::toolName(element, configuration, macros);
    platform->addBuildMacros(element, configuration, macros);
    const QString toolchain = valueExpandedWith(element, toolchainDirectoryClass, configuration, macros);
    const QString executable = systemMacros->value(QStringLiteral("HostEXE"));
    const QString library = systemMacros->value(QStringLiteral("HostDLLExt"));
    for (const DistributionTool &tool : kDistributionTools) {
        const QString name = (this->*tool.macro)->macroName();
        if (macros.contains(name) || !systemMacros->value(name).isNull())
            continue;
        const QString &root = tool.root == Root::Toolchain ? toolchain : corvelDirText;
        macros.insert(name, root + QString::fromLatin1(tool.path) +
                                (tool.suffix == Suffix::Executable ? executable : library));
    }
}

QString TaviskGCCProjectSystem::executableFileExtension(ProjectElement *element, const QString &configuration)
{
    return platformProjectSystem(element, configuration)->executableExtension(element, configuration);
}

void TaviskGCCProjectSystem::solutionLoaded(ProjectElement *solution)
{
    platformProjectSystem(solution, kCommon)->upgradeLibraryPaths(solution);
}

QString TaviskGCCProjectSystem::mapTemplateSourcePath(const QString &source)
{
    return platformProjectSystem(nullptr, kCommon)->upgradeLibraryPathText(source.toUtf8().constData());
}

QString TaviskGCCProjectSystem::platformName()
{
    return platformProjectSystem(nullptr, kCommon)->platformName();
}

unsigned TaviskGCCProjectSystem::targetId(ProjectElement *element, const QString &configuration)
{
    return platformProjectSystem(element, configuration)->platformFlags();
}

void TaviskGCCProjectSystem::addArchiverProperties(ProjectElement *element, const QString &configuration,
                                                   ClassSet &classes)
{
    platformProjectSystem(element, configuration)->addLibraryPropertyClasses(element, configuration, classes);
    GCCProjectSystem::addArchiverProperties(element, configuration, classes);
    classes.insert(linkerUseIndirectFiles);
}

void TaviskGCCProjectSystem::addDebugProperties(ProjectElement *element, const QString &configuration,
                                                ClassSet &classes)
{
    GCCProjectSystem::addDebugProperties(element, configuration, classes);
    classes.insert({debugLoadFileOffset, debugLoadFileOffsetLimit, debugIgnoreDebugAranges, debugIgnoreDebugFrame,
                    debugLoadSections, debugRestrictMemoryAccess, reservedMemberName, debugTypeFile, debugTypeFile2,
                    debugMemoryUploadPageSize, debugEnableRTT, debugRTTCB, debugRTTChannel,
                    debugStackPointerStart});
}

QString TaviskGCCProjectSystem::platformOutputFile(ProjectElement *element, const QString &configuration,
                                                   bool absolute)
{
    return platformProjectSystem(element, configuration)->cmseImportLibraryFile(element, configuration, absolute);
}

bool TaviskGCCProjectSystem::platformOptionsUpToDate(ProjectElement *element, const QString &configuration,
                                                     const QDateTime &targetTime, Builder *builder)
{
    // The check is quiet: the reason is not reported.
    Q_UNUSED(builder);
    QString reason;
    return platformProjectSystem(element, configuration)
        ->linkPropertiesUpToDate(element, configuration, targetTime, reason);
}

bool TaviskGCCProjectSystem::usesBrannocLinker(ProjectElement *element, const QString &configuration)
{
    return getPropertyValue(element, armLinkerVariant, configuration) == kBrannoc;
}

bool TaviskGCCProjectSystem::linkerLogFileName(ProjectElement *element, const QString &configuration,
                                               QString &path)
{
    if (!usesBrannocLinker(element, configuration) || !isSet(element, linkerLogFile, configuration))
        return false;
    const QFileInfo output(outputFileNameOf(element, configuration, true));
    path = output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral(".log");
    return true;
}

bool TaviskGCCProjectSystem::mapFileName(ProjectElement *element, const QString &configuration,
                                         const QString &outputFile, QString &path)
{
    if (!usesBrannocLinker(element, configuration))
        return GCCProjectSystem::mapFileName(element, configuration, outputFile, path);
    const bool html = getPropertyValue(element, linkMapFileFormat, configuration) == QLatin1String("HTML");
    const QFileInfo output(outputFile);
    path = output.absolutePath() + QLatin1Char('/') + output.completeBaseName() +
           (html ? QStringLiteral(".htm") : QStringLiteral(".map"));
    return true;
}

bool TaviskGCCProjectSystem::compilesWithGCC(ProjectElement *element, const QString &configuration)
{
    return usesExternalGcc(element, configuration) ||
           getPropertyValue(element, armCompilerVariant, configuration) == QLatin1String("gcc");
}

bool TaviskGCCProjectSystem::runsRanlib(ProjectElement *element, const QString &configuration)
{
    return usesExternalGcc(element, configuration);
}

bool TaviskGCCProjectSystem::propertyValueIfSet(ProjectElement *element, PropertyClass *propertyClass,
                                                const QString &configuration, QString &value)
{
    if (usesExternalGcc(element, configuration))
        return GCCProjectSystem::propertyValueIfSet(element, propertyClass, configuration, value);
    value = getPropertyValue(element, propertyClass, configuration);
    return true;
}

bool TaviskGCCProjectSystem::usesModuleMapper(ProjectElement *element, const QString &configuration)
{
    return usesExternalGcc(element, configuration);
}

QString TaviskGCCProjectSystem::makeAbsolutePath(const QString &path, const QString &baseDirectory)
{
    if (QDir::isAbsolutePath(path))
        return path;
    return Path::normalised(baseDirectory + QLatin1Char('/') + path);
}
