// The maker system's single-file commands: preprocess, syntax check (front ends run directly unless an
// external GCC or the compiler driver builds the file) and the Clang arguments of code analysis.
#include "TaviskGCCProjectSystem.h"
#include "Builder.h"
#include "PlatformProjectSystem.h"

#include <QProcess>

namespace {
const QString kGcc = QStringLiteral("gcc");
}

void TaviskGCCProjectSystem::frontEndProgram(bool useGCC, ProjectElement *element, const QString &configuration,
                                             int kind, QStringList &command)
{
    // The compile's own starts, so that the language, exception and diagnostics options are the same.
    if (kind == Assemble || kind == CompileC)
        cc1CommandStart(useGCC, element, configuration, command, kind == CompileC);
    else
        cc1plusCommandStart(useGCC, element, configuration, command);
}

QString TaviskGCCProjectSystem::preprocessCommand(ProjectElement *element, const QString &configuration,
                                                  bool definitionsOnly, const QString &requestedOutput,
                                                  Builder *builder)
{
    if (usesExternalGcc(element, configuration))
        return buildPreprocessCommand(element, configuration, definitionsOnly, requestedOutput, builder, false,
                                      QString());
    const QString variant = getPropertyValue(element, armCompilerVariant, configuration);
    if (usesCompilerDriver(element, configuration)) {
        const QString extra = variant == QLatin1String("clang")     ? QStringLiteral("-clang")
                              : variant == QLatin1String("BRANNOC") ? QStringLiteral("-brannoc")
                                                                    : QString();
        return buildPreprocessCommand(element, configuration, definitionsOnly, requestedOutput, builder, true,
                                      extra);
    }
    const int kind = buildActionFor(element, configuration, 0);
    const bool useGCC = kind == Assemble ? getPropertyValue(element, armAssemblerVariant, configuration) == kGcc
                                         : variant == kGcc;
    QStringList command;
    frontEndProgram(useGCC, element, configuration, kind, command);
    if (definitionsOnly)
        command << QStringLiteral("-dM");
    command << QStringLiteral("-E");
    if (useGCC)
        command << QStringLiteral("-quiet");
    PlatformProjectSystem *platform = platformProjectSystem(element, configuration);
    if (kind == Assemble)
        platform->preprocessorTargetOptions(useGCC, element, configuration, command);
    else
        platform->compilerTargetOptions(useGCC, element, configuration, command);
    appendPreprocessorOptions(useGCC, element, configuration, kind, requestedOutput, command, false, false);
    appendAdditionalOptions(useGCC, element, configuration, kind, command, builder);
    // A source is preprocessed with the data-type options of its compile (its language options come
    // with the front end's start), so that its text and predefined macros are those the compiler sees.
    if (kind != Assemble)
        codeGenerationOptions(useGCC, element, configuration, command);
    const QString output = requestedOutput.isEmpty() ? defaultPreprocessOutput(element, configuration) : requestedOutput;
    command << makeAbsolutePath(getFileName(element, configuration), baseDirectory(element)) << QStringLiteral("-o")
            << output;
    return runPreprocessStep(element, configuration, command, output, builder);
}

void TaviskGCCProjectSystem::syntaxCheckCommand(ProjectElement *element, const QString &configuration,
                                                Builder *builder)
{
    if (usesExternalGcc(element, configuration)) {
        GCCProjectSystem::syntaxCheckCommand(element, configuration, builder);
        return;
    }
    const int kind = buildActionFor(element, configuration, 0);
    const bool useGCC = getPropertyValue(element, armCompilerVariant, configuration) == kGcc;
    QStringList command;
    frontEndProgram(useGCC, element, configuration, kind, command);
    platformProjectSystem(element, configuration)->preprocessorTargetOptions(useGCC, element, configuration, command);
    appendPreprocessorOptions(useGCC, element, configuration, kind, QString(), command, false, false);
    // Neither front end checks assembly with "-fsyntax-only" (GCC's refuses to write over the source,
    // Clang's parses it as C), so an assembly source is checked by preprocessing it into nothing.
    command << (kind == Assemble ? QStringLiteral("-E") : QStringLiteral("-fsyntax-only"));
    if (useGCC)
        command << QStringLiteral("-quiet");
    command << makeAbsolutePath(getFileName(element, configuration), baseDirectory(element));
    if (kind == Assemble)
        command << QStringLiteral("-o") << QProcess::nullDevice();
    builder->beginStep(element, QStringLiteral("Checking Syntax ") + elementDisplayName(element), configuration, 0);
    builder->runCommand(baseDirectory(element), command, QString());
    builder->endStep(element, configuration);
}

QStringList TaviskGCCProjectSystem::clangArguments(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return {};
    selectGenericOptions(element, configuration);
    QStringList arguments = GCCProjectSystem::clangArguments(element, configuration);
    if (fileType(element, configuration) == QLatin1String("C++"))
        arguments << QStringLiteral("-Xclang") << QStringLiteral("-mthread-model") << QStringLiteral("-Xclang")
                  << QStringLiteral("single");
    gnuVersionOptions(element, configuration, arguments);
    platformProjectSystem(element, configuration)->clangDriverTargetOptions(element, configuration, arguments);
    return arguments;
}
