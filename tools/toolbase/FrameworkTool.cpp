/*
 * Runs a build tool from command line to output file. The static `run` builds a FrameworkTool,
 * whose `prepare` parses the words, sets up the environment and loads the memory map; the tool's
 * own callback then renders the map into a byte buffer, and `writeOutput` puts that buffer on
 * disk. The order matters: the settings are read from the configuration before the map is loaded,
 * and the output file is touched only once the whole text exists.
 */
#include "FrameworkTool.h"

#include "CorvelXml.h"
#include "EnvironmentSettings.h"
#include "ErrorRecord.h"
#include "FileFunctions.h"
#include "FileNameClasses.h"
#include "FileSystemOperations.h"
#include "InstallDirectories.h"
#include "MemoryMap.h"
#include "MyMemoryMap.h"
#include "PositionalArgParse.h"
#include "ProductInformation.h"
#include "SystemMacros.h"
#include "UserDirectories.h"

#include <QTextStream>
#include <cstdio>

// Members are built in declaration order, so `errorOutput` exists before `record` takes a
// reference to it.
FrameworkTool::FrameworkTool(const QStringList &arguments)
    : systemMacros(std::make_unique<SystemMacros>()), errorOutput(std::make_unique<QTextStream>(stderr)),
      record(std::make_unique<ErrorRecord>(arguments.value(0).toLocal8Bit(), *errorOutput))
{
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    ErrorRecord::setCurrent(record.get());
}

FrameworkTool::~FrameworkTool()
{
    // The body runs before the members are destroyed, so the current-reporter pointer is cleared
    // while `record` is still alive and is not left dangling.
    errorOutput->flush();
    ErrorRecord::setCurrent(nullptr);
}

int FrameworkTool::run(const QStringList &arguments, const char *tool, PositionalArgParse &parser,
                       const std::function<void()> &printUsage,
                       const std::function<void(QTextStream &, MemoryMap &)> &write)
{
    FrameworkTool framework(arguments);
    // Declared after `framework`, so the map is destroyed first, while the macros it was given
    // still exist.
    MyMemoryMap map(&framework.macros());
    int status = 0;
    if (!framework.prepare(arguments, parser, printUsage, map, status))
        return status;
    QByteArray bytes;
    {
        // The inner block ends the stream's life, which flushes its buffered text into `bytes`;
        // without it the file could be written short.
        QTextStream out(&bytes, QIODevice::WriteOnly);
        write(out, map);
    }
    return writeOutput(tool, parser.positionalArguments[1], bytes) ? 0 : 1;
}

bool FrameworkTool::prepare(const QStringList &arguments, PositionalArgParse &parser,
                            const std::function<void()> &printUsage, MemoryMap &map, int &status)
{
    // On false, `status` is whatever the parser stored, which `run` returns unchanged.
    if (!parser.parseArguments(arguments, printUsage, status))
        return false;
    setUpEnvironment();
    // Set ahead of the load so that a failed load ends the run with 1; after a successful load
    // `run` takes its exit status from `writeOutput` instead.
    status = 1;
    const QStringList &positional = parser.positionalArguments;
    return loadMemoryMap(map, positional[0], macroText(positional));
}

void FrameworkTool::setUpEnvironment()
{
    CorvelXml *configuration = CorvelXml::instance(systemMacros.get());
    configuration->loadConfigFile(QTx::installDirectory());
    // The root user directory comes from the configuration just loaded, and must be set before the
    // settings below ask for the user directories.
    setRootUserDirectory(configuration->variable("root-user-dir"));
    settings = std::make_unique<EnvironmentSettings>(false, rootUserDirectory(), corvelUserDirectory(),
                                                     textEncodingNames(true, true));
}

QString FrameworkTool::macroText(const QStringList &positional)
{
    return positional.size() == 4 ? positional[3] : QString();
}

bool FrameworkTool::loadMemoryMap(MemoryMap &map, const QString &file, const QString &macros)
{
    if (map.loadFile(file, macros, true))
        return true;
    fprintf(stderr, "load error %s at %d\n", map.errorText, map.errorLine);
    return false;
}

void FrameworkTool::writeFileHeader(QTextStream &out)
{
    // The array of lines ends with a null pointer.
    for (const char *const *line = copyrightLines(); *line; ++line)
        out << "// " << *line << "\n";
    out << "//\n"
           "// This file may be distributed under the terms of the License Agreement provided with this software.\n"
           "//\n"
           "// THIS FILE IS PROVIDED AS IS WITH NO WARRANTY OF ANY KIND, INCLUDING THE WARRANTY OF DESIGN,\n"
           "// MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE.\n";
}

bool FrameworkTool::writeOutput(const char *tool, const QString &path, const QByteArray &bytes)
{
    // A header or table of an earlier run must not outlive a run that could not write its own.
    QTx::removeRegularFile(path);
    if (QTx::replaceFile(path, bytes))
        return true;
    fprintf(stderr, "%s can't create %s\n", tool, qPrintable(path));
    return false;
}
