/*
 * Sorts pirrow's command line into the lists and the flag that runScripts reads later; no script
 * runs at this stage. Both -help and an empty command line print the usage on stderr and end the
 * process with status 0.
 */
#include "PirrowArgParse.h"

#include "ErrorRecord.h"
#include "ProductInformation.h"

#include <cstdio>
#include <cstdlib>

PirrowArgParse::PirrowArgParse()
{
    addOption(QStringLiteral("-define"), NextWord, [this](const QString &, const QString &value) { defines << value; });
    addOption(QStringLiteral("-load"), NextWord, [this](const QString &, const QString &value) { loads << value; });
    addOption(QStringLiteral("-help"), NoArgument, [](const QString &, const QString &) {
        printUsage();
        std::exit(0);
    });
    addOption(QStringLiteral("-verbose"), &verbose);
}

void PirrowArgParse::printUsage()
{
    showBanner("Pirrow", stderr);
    fputs("Usage: pirrow [options] script\n"
          "  -define 'variable'='value'  Define a global variable\n"
          "  -help                       Print options help\n"
          "  -load 'file'                Load a script file\n"
          "  -verbose                    Produce verbose output\n",
          stderr);
}

bool PirrowArgParse::processArguments(const QStringList &arguments)
{
    if (arguments.size() <= 1) {
        printUsage();
        std::exit(0);
    }
    parse(arguments.mid(1), 1);
    return errorRecord()->errorCount == 0;
}

void PirrowArgParse::argument(const QString &word)
{
    // Each word is one script line. runScripts joins them with newlines into a single program, so
    // a variable set in one word is visible in the next.
    scriptLines << word;
}
