// The preprocess-only command of one source through a GCC-style driver.
#include "GCCProjectSystem.h"
#include "Builder.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Builds and runs the command that stops after preprocessing for one source element, and hands
// back the path the text is written to. The public route fixes the driver choice and adds no extra
// options, then one builder method assembles the argument list: driver and target first, then
// preprocessing switches, option groups shared with compiling, caller extras, and finally source
// and output. A last helper brackets the run with begin and end notifications on the builder.
const QString kYes = QStringLiteral("Yes");
}

// Picks the output path when the caller gives none. With source src/main.cpp and object
// obj/src/main.o, the name passed on is obj/src/main.cpp and the suffix is _PP.cpp.
QString GCCProjectSystem::defaultPreprocessOutput(ProjectElement *element, const QString &configuration)
{
    const QString source = getFileName(element, configuration);
    // Named after the source in its object's folder, so that sources of one name keep files of their own.
    const QString object = outputFilePath(element, configuration, false);
    const QFileInfo sourceInfo(source);
    // An element without an object path falls back to the source path itself, so the name then
    // starts from the source's own folder.
    const QString named = object.isEmpty() ? source : QFileInfo(object).path() + QLatin1Char('/') + sourceInfo.fileName();
    // completeSuffix takes everything after the first dot, so a.b.cpp gives _PP.b.cpp and not
    // _PP.cpp.
    return intermediateFileName(element, configuration, named, QStringLiteral("_PP.") + sourceInfo.completeSuffix(),
                                true);
}

// Returns the path it was given without looking at how the command ended, so a returned path is no
// proof that the file was written.
QString GCCProjectSystem::runPreprocessStep(ProjectElement *element, const QString &configuration,
                                            const QStringList &command, const QString &output, Builder *builder)
{
    builder->beginStep(element, QStringLiteral("Preprocessing ") + elementDisplayName(element), configuration, 0);
    builder->runCommand(baseDirectory(element), command, output);
    builder->endStep(element, configuration);
    return output;
}

QString GCCProjectSystem::preprocessCommand(ProjectElement *element, const QString &configuration,
                                            bool definitionsOnly, const QString &requestedOutput, Builder *builder)
{
    return buildPreprocessCommand(element, configuration, definitionsOnly, requestedOutput, builder, false, QString());
}

// The order of arguments matters, because for many GCC-style options the later of two conflicting
// ones wins.
QString GCCProjectSystem::buildPreprocessCommand(ProjectElement *element, const QString &configuration,
                                                 bool definitionsOnly, const QString &requestedOutput,
                                                 Builder *builder, bool useCompilerDriver,
                                                 const QString &extraOptions)
{
    const int kind = buildActionFor(element, configuration, 0);
    const bool clang = usesClang(element, configuration);
    QStringList command;
    // Every kind other than CompileCpp takes the C driver in the else branch.
    if (kind == CompileCpp) {
        command << expandMacros(element, useCompilerDriver ? QStringLiteral("$(CCFRONTPP)") : QStringLiteral("$(GPLUSPLUS)"),
                                configuration);
        clangDriverTargetOptions(element, configuration, command);
        command << QStringLiteral("-c");
        // Only an exact No adds the switch; an unset value leaves the driver's default. It matters
        // even without compiling, since exceptions and RTTI decide whether __EXCEPTIONS and
        // __GXX_RTTI are predefined.
        if (namedPropertyValue(element, "cpp_enable_exceptions", configuration) == QLatin1String("No"))
            command << QStringLiteral("-fno-exceptions");
        if (namedPropertyValue(element, "cpp_enable_rtti", configuration) == QLatin1String("No"))
            command << QStringLiteral("-fno-rtti");
    } else {
        command << expandMacros(element, useCompilerDriver ? QStringLiteral("$(CCFRONT)") : QStringLiteral("$(GCC)"),
                                configuration);
        const QString target = expandedPropertyValue(element, "gcc_target", configuration);
        // GCC does not accept --target, so it is added for Clang alone, and only when a value is
        // set.
        if (clang && !target.isEmpty())
            command << QStringLiteral("--target=") + target;
        command << QStringLiteral("-c");
    }
    // -E takes precedence over the -c added above, so the driver stops after preprocessing and no
    // object is made.
    command << QStringLiteral("-E");
    // Together with -E, -dM prints the macro definitions in force at the end, predefined ones
    // included, in place of the preprocessed text.
    if (definitionsOnly)
        command << QStringLiteral("-dM");
    // The driver's and the target's options, so that the text has the compile's predefined macros;
    // a failed target check is reported, and the file is preprocessed all the same.
    platformCompileOptions(element, configuration, kind, requestedOutput, command, builder);
    addPreprocessorOptions(element, configuration, kind, requestedOutput, command, false);
    dataTypeOptions(element, configuration, command);
    if (namedPropertyValue(element, "build_debug_information", configuration) == QLatin1String("Yes"))
        debuggingOptions(element, configuration, command);
    // Optimization belongs here because it changes predefined macros such as __OPTIMIZE__, which
    // headers may test.
    optimizationOptions(element, configuration, command,
                        namedPropertyValue(element, "gcc_has_Oz_optimization_level", configuration) ==
                            QLatin1String("Yes"));
    appendCompilerOptions(element, configuration, command, builder, kind);
    // Extras are separated by semicolons and empty pieces are dropped: -DA;;-DB adds two
    // arguments, and an empty string adds none.
    command += extraOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString output = requestedOutput.isEmpty() ? defaultPreprocessOutput(element, configuration) : requestedOutput;
    command << getFileName(element, configuration) << QStringLiteral("-o") << output;
    return runPreprocessStep(element, configuration, command, output, builder);
}

// An unknown property name yields an empty string, so callers cannot tell it from a property that
// is set to nothing.
QString GCCProjectSystem::expandedPropertyValue(ProjectElement *element, const char *name,
                                                const QString &configuration)
{
    PropertyClass *propertyClass = findPropertyClass(name);
    return propertyClass ? getExpandedPropertyValue(element, propertyClass, configuration) : QString();
}
