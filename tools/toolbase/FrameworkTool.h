#pragma once
// Start-up and shared steps of the framework-based build tools (hdrmake, mmutable): the installation
// directories, the error reporter, the program-wide settings, the memory-map load and the file header.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class EnvironmentSettings;
class ErrorRecord;
class MemoryMap;
class PositionalArgParse;
class QTextStream;
class SystemMacros;

class FrameworkTool
{
public:
    // Sets the installation directories from the executable, one level up, and makes this tool's
    // error reporter (program name as typed, standard error) the current one.
    explicit FrameworkTool(const QStringList &arguments);
    ~FrameworkTool();

    // A whole run: start-up, the command line, the memory map named first, then what `write` makes
    // of the map stored in the file named second. Returns the exit status.
    static int run(const QStringList &arguments, const char *tool, PositionalArgParse &parser,
                   const std::function<void()> &printUsage,
                   const std::function<void(QTextStream &, MemoryMap &)> &write);
    // The comment block that opens every generated file: copyright, distribution and warranty.
    static void writeFileHeader(QTextStream &out);

    SystemMacros &macros() { return *systemMacros; }

private:
    // The command-line step, the program-wide settings and the load of the memory map named first;
    // false, with the exit status in `status`, when the run ends there.
    bool prepare(const QStringList &arguments, PositionalArgParse &parser, const std::function<void()> &printUsage,
                 MemoryMap &map, int &status);
    // Deletes any file of that name, then writes the bytes to it; on failure writes
    // "<tool> can't create <path>".
    static bool writeOutput(const char *tool, const QString &path, const QByteArray &bytes);
    // Reads the installation's configuration and creates the program-wide environment settings.
    void setUpEnvironment();
    // The fourth of exactly four positional words, else empty.
    static QString macroText(const QStringList &positional);
    // Loads the map; on failure writes "load error <text> at <line>" and returns false.
    static bool loadMemoryMap(MemoryMap &map, const QString &file, const QString &macros);
    std::unique_ptr<SystemMacros> systemMacros;
    std::unique_ptr<QTextStream> errorOutput;
    std::unique_ptr<ErrorRecord> record;
    std::unique_ptr<EnvironmentSettings> settings;
};
