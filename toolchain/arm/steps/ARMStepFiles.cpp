// Path conventions and property reads of the ARM build steps.
#include "ARMStepFiles.h"
#include "TaviskGCCProjectSystem.h"
#include "Builder.h"
#include "Path.h"
#include "SystemMacros.h"

#include <QDir>

namespace {
// Generators leave directories alone when the engine only exports or counts the commands.
constexpr unsigned kNoDirectories = 0x200;
}

// Properties are read once here, so later changes to the path mode do not reach an existing
// object. The pointers are borrowed and must outlive it. Bit 0x200 in stepFlags turns directory
// creation off, whatever other bits are set.
ARMStepFiles::ARMStepFiles(TaviskGCCProjectSystem *system, ProjectElement *element, const QString &configuration,
                           const QString &outputFile, const QString &outputPath, Builder *builder,
                           unsigned stepFlags)
    : system(system), element(element), configuration(configuration), outputFile(outputFile),
      outputPath(outputPath), builder(builder), baseDirectory(system->baseDirectory(element)),
      absoluteMode(system->namedPropertyValue(element, "arm_supply_absolute_file_path", configuration) ==
                   QLatin1String("Yes")),
      createDirectories(!(stepFlags & kNoDirectories))
{
}

QString ARMStepFiles::commandForm(const QString &path) const
{
    // Paths handed in are expected to be absolute already; absolute mode returns them untouched.
    return absoluteMode ? path : Path::relativeOrAbsolutePath(baseDirectory, path);
}

QString ARMStepFiles::source(const QString &input) const
{
    return absoluteMode ? TaviskGCCProjectSystem::makeAbsolutePath(input, baseDirectory) : input;
}

QString ARMStepFiles::intermediate(const QString &suffix) const
{
    // Can create the intermediate directory as a side effect, unless the request carried the 0x200
    // flag.
    return system->intermediateFileName(element, configuration, outputPath, suffix, createDirectories);
}

void ARMStepFiles::run(const QStringList &arguments, const QString &producedFile) const
{
    // The command runs in the base directory, which is what makes the relative names from
    // commandForm resolve.
    builder->runCommand(baseDirectory, arguments, producedFile);
}

void ARMStepFiles::remove(const QString &file) const
{
    system->removeStepFile(baseDirectory, file, false, builder);
}

QString ARMStepFiles::value(const char *name) const
{
    return system->namedPropertyValue(element, name, configuration);
}

bool ARMStepFiles::yes(const char *name) const
{
    return value(name) == QLatin1String("Yes");
}

QString ARMStepFiles::expanded(const char *name) const
{
    // A name without a property class gives an empty string, so callers need no check of their
    // own.
    PropertyClass *propertyClass = system->findPropertyClass(QLatin1String(name));
    return propertyClass ? system->getExpandedPropertyValue(element, propertyClass, configuration) : QString();
}

QString ARMStepFiles::expand(const QString &text) const
{
    return system->expandMacros(element, text, configuration);
}

QString ARMStepFiles::suiteProgram(const char *path) const
{
    // Macros are replaced after the two parts are joined, so "$(HostEXE)" in a program name is
    // resolved as well.
    return system->systemMacros->replaceMacros(system->corvelDirText + QLatin1String(path));
}

void ARMStepFiles::warningOptions(QStringList &arguments) const
{
    if (yes("build_treat_warnings_as_errors"))
        arguments << QStringLiteral("-Werror");
    if (yes("build_suppress_warnings"))
        arguments << QStringLiteral("-w");
}

void ARMStepFiles::verbosityOption(bool gcc, QStringList &arguments) const
{
    // A quiet build with a tool other than GCC adds nothing: "-quiet" is passed to GCC alone.
    if (!yes("build_quietly"))
        arguments << QStringLiteral("-v");
    else if (gcc)
        arguments << QStringLiteral("-quiet");
}
