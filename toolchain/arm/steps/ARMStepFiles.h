#pragma once
// What every command of one ARM build request shares: the project system, the element and
// configuration, the builder, the working directory, and how file names appear in the commands.
#include <QString>
#include <QStringList>

class TaviskGCCProjectSystem;
class Builder;
class ProjectElement;

class ARMStepFiles
{
public:
    ARMStepFiles(TaviskGCCProjectSystem *system, ProjectElement *element, const QString &configuration,
                 const QString &outputFile, const QString &outputPath, Builder *builder, unsigned stepFlags);

    // The path itself in absolute mode, otherwise relative to the base directory where it can be.
    QString commandForm(const QString &path) const;
    // An input source: made absolute in absolute mode, otherwise as the engine named it.
    QString source(const QString &input) const;
    // Beside the output file in the intermediate directory, named after it with the suffix.
    QString intermediate(const QString &suffix) const;
    void run(const QStringList &arguments, const QString &producedFile) const;
    // Deletes an intermediate file that its consumer has read.
    void remove(const QString &file) const;
    // A property's raw value, and whether it is exactly "Yes".
    QString value(const char *name) const;
    bool yes(const char *name) const;
    QString expanded(const char *name) const;
    QString expand(const QString &text) const;
    // "-Werror" and "-w" as the build asks; then "-v" unless quiet, or GCC's "-quiet".
    void warningOptions(QStringList &arguments) const;
    void verbosityOption(bool gcc, QStringList &arguments) const;
    // One of the suite's own build programs by its path below the tools directory.
    QString suiteProgram(const char *path) const;

    TaviskGCCProjectSystem *const system;
    ProjectElement *const element;
    const QString configuration;
    const QString outputFile;
    const QString outputPath;
    Builder *const builder;
    const QString baseDirectory;
    const bool absoluteMode;
    const bool createDirectories;
};
