/*
 * Maps one build action and its inputs to a single argument list, then passes that list to the
 * builder as a step of its own. A flag set at construction picks the scripted or the cross
 * compiler form of each command; titles, extensions and the order of builder calls are the same in
 * both. The public prerequisite map is the state a test changes: the two overrides after it answer
 * from it, so it has to be filled before the build that should see it.
 */
#pragma once
// A project system whose toolchain steps spell out their commands themselves: scripted ones
// ("cc", "ar", "ld") for a fake runner, or arm-none-eabi-gcc ones for a real build.
#include "Builder.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

class CommandProjectSystem : public StandardProjectSystem
{
public:
    CommandProjectSystem(SystemMacros *macros, ProjectSystemHelpers *helpers, bool realToolchain,
                         bool dependencyCache = false)
        : StandardProjectSystem(macros, QString(), QStringList(), dependencyCache, QString(), helpers,
                                QStringLiteral("/opt/quenmark")),
          real(realToolchain)
    {
    }

    QString objectFileExtension() override { return QStringLiteral(".o"); }
    QString libraryFileExtension() override { return QStringLiteral(".a"); }
    QString executableFileExtension(ProjectElement *, const QString &) override { return QStringLiteral(".elf"); }

    // The branches fill in title and arguments, and the calls at the end send them to the builder,
    // so a new action needs a branch that sets both.
    void buildStepCommands(ProjectElement *element, const QString &configuration, int action, const QString &,
                           const QString &output, const QStringList &inputs, Builder *builder, unsigned, bool,
                           bool) override
    {
        const QString directory = baseDirectory(projectOf(element));
        // gcc, ar and ld do not create missing directories for their output file, so the directory
        // is made before the command runs.
        QDir().mkpath(QFileInfo(output).absolutePath());
        QStringList arguments;
        QString title;
        if (action == CompileC || action == CompileCpp || action == Assemble) {
            title = QStringLiteral("Compiling '") + elementName(element) + QLatin1Char('\'');
            // Absolute, so that the dependency file names it the same for any reader.
            const QString source = real ? QDir(directory).absoluteFilePath(inputs.value(0)) : inputs.value(0);
            // With -MD and -MF the compiler writes the dependency file during the compile itself,
            // under the name the base class gives for this output. The scripted form writes none.
            arguments = real ? QStringList{QStringLiteral("arm-none-eabi-gcc"), QStringLiteral("-mcpu=cortex-m3"),
                                           QStringLiteral("-mthumb"), QStringLiteral("-O1"), QStringLiteral("-c"),
                                           source, QStringLiteral("-o"), output, QStringLiteral("-MD"),
                                           QStringLiteral("-MF"),
                                           dependencyFileName(element, configuration, output, true, true)}
                             : QStringList{QStringLiteral("cc"), QStringLiteral("-c"), source, QStringLiteral("-o"),
                                           output};
            // Defines and paths go to the real compiler alone, so a scripted command line does not
            // change with them.
            if (real) {
                arguments += getDefineOptions(element, configuration, action, true, false);
                arguments += getPathList(element, configuration, action, true, false);
            }
        } else if (action == ArchiveLibrary) {
            title = QStringLiteral("Archiving '") + QFileInfo(output).fileName() + QLatin1Char('\'');
            arguments = QStringList{real ? QStringLiteral("arm-none-eabi-ar") : QStringLiteral("ar"),
                                    QStringLiteral("rcs"), output} +
                        inputs;
        } else if (action == LinkExecutable) {
            title = QStringLiteral("Linking '") + QFileInfo(output).fileName() + QLatin1Char('\'');
            // nosys.specs supplies stub system calls, which lets a program link without board
            // support code.
            arguments = real ? QStringList{QStringLiteral("arm-none-eabi-gcc"), QStringLiteral("-mcpu=cortex-m3"),
                                           QStringLiteral("-mthumb"), QStringLiteral("--specs=nosys.specs"),
                                           QStringLiteral("-o"), output}
                             : QStringList{QStringLiteral("ld"), QStringLiteral("-o"), output};
            arguments += inputs;
            QString script;
            // Without a script the -T option is left out and the linker falls back to its built-in
            // layout.
            if (locateLinkerScript(element, configuration, script, nullptr))
                arguments << QStringLiteral("-T") << script;
        } else {
            // Leaving here, before beginStep, means an action without a command opens no step.
            return;
        }
        builder->beginStep(element, title, configuration, 0);
        builder->runCommand(directory, arguments, output);
        builder->endStep(element, configuration);
    }

    // Files whose jobs wait for other files' jobs, as modules or a precompiled header make them.
    QMap<ProjectElement *, QList<ProjectElement *>> filePrerequisites;
    // One entry for any file turns this on for every element; an empty map turns it off.
    bool scanModuleDependencies(ProjectElement *, const QString &) override { return !filePrerequisites.isEmpty(); }
    QList<ProjectElement *> prerequisiteElements(ProjectElement *element, const QString &) override
    {
        // A file without an entry gets an empty list, and the lookup adds nothing to the map, so
        // the answer above stays as it was.
        return filePrerequisites.value(element);
    }

private:
    bool real;
};
