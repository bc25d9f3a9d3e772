/*
 * Fills the option values from the command line in two passes over the same words. The constructor
 * registers each option with a target or handler that writes into the members, and the inherited
 * parse() drives them. Between the passes processArguments loads the configuration file, sets the
 * root user directory and makes the settings, since the defaults that the second pass may override
 * come from them. Errors are counted in the current ErrorRecord, so one has to be set before any
 * word is read. readQuietly runs the same two passes without the work between them and only
 * returns the verdict.
 */
#include "TembrelArgParse.h"

#include "ARMHalvaneEnvironmentSettings.h"
#include "CorvelXml.h"
#include "EnvironmentPropertyValue.h"
#include "ErrorRecord.h"
#include "FileNameClasses.h"
#include "InstallDirectories.h"
#include "ProductInformation.h"
#include "UserDirectories.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// "A=b=c" gives the name "A" and the value "b=c", so a value may itself hold "=". "A" alone gives
// a null value, and "=x" an empty name with the value "x".
void splitAssignment(const QString &text, QString &name, QString &value)
{
    const int equals = text.indexOf(QLatin1Char('='));
    name = equals < 0 ? text : text.left(equals);
    value = equals < 0 ? QString() : text.mid(equals + 1);
}

// The targets and handlers registered here refer to members of this object, so it has to stay at
// its address for as long as words are parsed.
TembrelArgParse::TembrelArgParse(SystemMacros &macros) : macros(macros)
{
    const auto flag = [this](const char *name, bool *target, const char *help) {
        addOption(QString::fromLatin1(name), target, QString::fromLatin1(help));
    };
    // Pass 1, the default, runs once the settings exist. An option whose value is needed to make
    // them has to ask for pass 0.
    const auto text = [this](const char *name, QString *target, const char *help, int pass = 1) {
        addOption(QString::fromLatin1(name), NextWord, target, nullptr, QString::fromLatin1(help), pass);
    };
    // Appends instead of assigning, so a repeated option keeps all its values in command-line
    // order.
    const auto list = [this](const char *name, QStringList *target, const char *help) {
        addOption(QString::fromLatin1(name), NextWord,
                  [target](const QString &, const QString &value) { target->append(value); },
                  QString::fromLatin1(help));
    };
    flag("-batch", &batch, "-batch: batch build");
    flag("-clean", &clean, "-clean: remove all output and intermediate files");
    text("-config", &configuration, "-config 'name': (batch) build in 'name' configuration");
    // A name defined twice keeps the later value, since insert replaces the entry. "-D NAME"
    // without "=" still defines the macro, with no text.
    addOption(QStringLiteral("-D"), NextWord,
              [this](const QString &, const QString &definition) {
                  QString name, value;
                  splitAssignment(definition, name, value);
                  macroDefinitions.insert(name, value);
              },
              QStringLiteral("-D 'name'='value': set global macro $('name') to 'value'"));
    flag("-echo", &echo, "-echo: show command lines as they are executed");
    flag("-export-build", &exportBuild, "-export-build: show the command lines and dependencies");
    flag("-export-par-build", &exportParallelBuild, "");
    flag("-export-build-include-project-name", &exportProjectNames, "");
    flag("-fp", &fileParallel, "");
    list("-file", &files, "-file 'name': add file 'name' to template-created project");
    // Both end the run where they stand on the command line: the first of them is the one that acts.
    addOption(QStringLiteral("-help"), NoArgument,
              [this](const QString &, const QString &) {
                  if (!asksForHelp())
                      help = true;
              },
              QStringLiteral("-help: show help text"));
    addOption(QStringLiteral("-helpdg"), NextWord,
              [this](const QString &, const QString &file) {
                  if (asksForHelp())
                      return;
                  helpTable = true;
                  helpTableFile = file;
              },
              QString());
    flag("-host", &host, "-host: use hosted gnu tools for the build");
    text("-lock", &lockFile, "");
    flag("-nostderr", &noStandardError, "-nostderr: redirect output from stderr to stdout");
    flag("-order", &order, "");
    text("-project", &projectName, "-project 'name': (batch) build 'name' project");
    list("-property", &projectProperties, "-property 'name'='value': set project property 'name' to 'value'");
    flag("-rebuild", &rebuild, "-rebuild: always do the build steps");
    flag("-show", &show, "-show: show the build steps but don't execute them");
    flag("-showconfigs", &showConfigurations, "");
    text("-solution", &solutionName, "-solution 'name': (batch) build 'name' solution");
    list("-sproperty", &solutionProperties,
         "-sproperty 'name'='value': set solution property 'name' to 'value'");
    text("-sconfig", &solutionConfiguration, "-sconfig 'name': solution properties are set in 'name' configuration");
    text("-corveldir", &installationDirectory, "-corveldir 'name': set $(CorvelDir) to 'name'");
    // A second spelling that fills the same member as "-corveldir".
    text("-CorvelDir", &installationDirectory, "");
    // Read in pass 0, because the root user directory must be known before the settings are made
    // between the passes.
    text("-rootuserdir", &rootUserDirectory, "", 0);
    text("-packagesdir", &packagesDirectory, "-packagesdir 'name': set $(PackagesDir) to 'name'");
    text("-template", &templateName, "-template 'name': create the project from the template 'name'");
    text("-templatesfile", &templatesFile, "-templatesfile 'path': get project template files from 'path'");
    flag("-time", &time, "-time: show time taken");
    text("-type", &projectType, "-type 'type': create the project from the project 'type'");
    flag("-verbose", &verbose, "-verbose: show build information");
    flag("-keepgoing", &keepGoing, "-keepgoing: keep building when errors occur");
    flag("-nounity", &noUnity, "-nounity: disable unity building");
    addOption(QStringLiteral("-threadnum"), NextWord,
              // A text that is no number leaves the count to the environment or the processors.
              [this](const QString &, const QString &value) { threadCount = value.toUInt(nullptr, 10); },
              QStringLiteral("-threadnum 'n': use 'n' threads for build"));
}

// Defined here, where the settings class is complete: the header only declares
// EnvironmentSettings, and the unique_ptr needs the whole type to delete it.
TembrelArgParse::~TembrelArgParse() = default;

// Until processArguments has made the settings every key yields its default; after readQuietly
// alone that stays so, since it makes none.
QString TembrelArgParse::settingText(const QString &key, const QString &defaultValue) const
{
    const EnvironmentPropertyValue *value = settings ? settings->findValue(key) : nullptr;
    return value && !value->value().isEmpty() ? value->value() : defaultValue;
}

// Each call replaces the word before, so of several plain words the last one is the solution file.
void TembrelArgParse::argument(const QString &word)
{
    solutionFile = word;
}

// Every call counts one error and writes the prefix, so call it once per message and put the whole
// message into the stream it returns.
QTextStream &TembrelArgParse::errorStream()
{
    ErrorRecord *record = errorRecord();
    ++record->errorCount;
    *record->stream << record->programName << ": error: ";
    return *record->stream;
}

void TembrelArgParse::endOnErrors()
{
    if (errorRecord()->errorCount == 0)
        return;
    errorRecord()->stream->flush();
    std::exit(1);
}

// The flush has to come before std::exit, which does not unwind the stack: a text stream living in
// a caller's frame would never write out what it still buffers.
void TembrelArgParse::fail(const QString &message)
{
    errorStream() << message << "\n";
    errorRecord()->stream->flush();
    std::exit(1);
}

void TembrelArgParse::processArguments(const QStringList &arguments)
{
    // A command line with nothing but the program name is answered with the usage text and status
    // 0.
    if (arguments.size() <= 1)
        printUsage();
    const QStringList words = arguments.mid(1);
    parse(words, 0);
    endOnErrors();
    CorvelXml *configurationFile = CorvelXml::instance(&macros);
    configurationFile->loadConfigFile(QTx::installDirectory());
    // The command line wins over the configuration file. This has to precede the making of the
    // settings, which are given the resulting directory.
    setRootUserDirectory(!rootUserDirectory.isEmpty() ? rootUserDirectory
                                                      : configurationFile->variable("root-user-dir"));
    // The "::" is needed: inside this class the plain name is the member string, which is empty
    // when the option was not given, not the function that tells the directory in force.
    settings = std::make_unique<ARMHalvaneEnvironmentSettings>(false, ::rootUserDirectory(), corvelUserDirectory(),
                                                               textEncodingNames(true, true));
    configurationFile->updateEnvironmentSettings(settings.get());
    // The defaults that "-corveldir" and "-packagesdir" override in the second pass.
    installationDirectory = QTx::installDirectory();
    // Goes through the settings made just above; earlier it would yield the default whatever the
    // user had set.
    packagesDirectory = settingText(QStringLiteral("Environment/Package/Destination Directory"),
                                    QStringLiteral("$(CorvelUserDir)/packages"));
    // The first pass stored the solution file already; it is read again from the start.
    solutionFile.clear();
    parse(words, 1);
    endOnErrors();
    // Help comes before the consistency checks, so "-help" alone works without a solution file or
    // a configuration.
    answerHelp();
    if (!solutionName.isNull() && !projectName.isNull())
        fail(QStringLiteral("-solution and -project are exclusive."));
    if (solutionFile.isEmpty() && templateName.isEmpty() && projectType.isEmpty())
        fail(QStringLiteral(".duz file or -template or -type must be specified."));
    // A missing configuration is an error in a plain run, while with "-batch" it becomes "Common".
    if (configuration.isEmpty()) {
        if (!batch)
            fail(QStringLiteral("-config must be specified."));
        configuration = QStringLiteral("Common");
    }
    if (!templateName.isEmpty() && projectName.isEmpty())
        fail(QStringLiteral("-project must be specified with -template."));
    if (!projectType.isEmpty() && projectName.isEmpty())
        fail(QStringLiteral("-project must be specified with -type."));
}

// At most one of the two flags is set, since each handler leaves the first request standing. A
// table that can't be written ends the run with status 1, the other outcomes of a help request
// with status 0.
void TembrelArgParse::answerHelp()
{
    if (helpTable) {
        if (!QTx::writeOptionTable(*this, helpTableFile))
            fail(QStringLiteral("can't write ") + helpTableFile);
        std::exit(0);
    }
    if (help)
        printUsage();
}

// A command line without words counts as not readable, so the caller goes on to the full run,
// which prints the usage. The solution file is cleared between the passes for the same reason as
// in processArguments.
bool TembrelArgParse::readQuietly(const QStringList &arguments)
{
    if (arguments.size() <= 1)
        return false;
    const QStringList words = arguments.mid(1);
    parse(words, 0);
    solutionFile.clear();
    parse(words, 1);
    return errorRecord()->errorCount == 0;
}

void TembrelArgParse::printUsage()
{
    showBanner("Tembrel", stderr);
    fputs("\nUsage: tembrel [option] <project>.duz\n"
          "Usage: tembrel [option] -template 'name' -project 'name'\n"
          "Usage: tembrel [option] -type 'type' -project 'name'\n\n",
          stdout);
    // Names are padded to 32 characters to line up the help texts; a longer name just pushes its
    // text to the right.
    for (const auto &entry : sortedHelpEntries())
        printf("  %-32s %s\n", entry.first.toLocal8Bit().constData(), entry.second.toLocal8Bit().constData());
    fflush(stdout);
    std::exit(0);
}
