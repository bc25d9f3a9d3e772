/*
 * Turns filecopy's command line into flags, macro definitions and positional words. The
 * constructor ties each option to a flag or a handler, and parseArguments() runs the base class's
 * parse, which calls them. A handler that must end the run sets a flag and throws ParseEnded; the
 * exception carries nothing, so parseArguments() judges the outcome from the flags afterwards.
 * Definitions from -D and -M share one list in command-line order.
 */
#include "FilecopyArgParse.h"

#include "ErrorRecord.h"
#include "ProductInformation.h"

#include <QFile>
#include <cstdio>

FilecopyArgParse::FilecopyArgParse()
{
    addOption("-D", NextWord, member(&FilecopyArgParse::defineMacroOption));
    addOption("-M", NextWord, member(&FilecopyArgParse::defineMacroFromFileOption));
    addOption("-help", NoArgument, [this](const QString &, const QString &) {
        help = true;
        throw ParseEnded();
    });
    addOption("-expandmacros", &expandMacros);
    addOption("-includes", &includes);
    addOption("-preprocess", &preprocess);
    addOption("-makedir", &makeDir);
    addOption("-verbose", &verbose);
    addOption("-s", &linkToSource);
    addOption("-P", &copyLinks);
    addOption("-nofail", &noFail);
}

void FilecopyArgParse::defineMacroOption(const QString &, const QString &value)
{
    macroDefinitions.append(value);
}

void FilecopyArgParse::defineMacroFromFileOption(const QString &option, const QString &value)
{
    // Exactly two non-empty parts are needed: "=file" yields one and "A=b=c" three, so neither the
    // macro nor the file name can hold a "=".
    const QStringList parts = value.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        fprintf(stderr, "filecopy failed: syntax error in argument to \"%s\"\n", qPrintable(option));
        macroFileFailed = true;
        throw ParseEnded();
    }
    QFile file(parts[1]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fprintf(stderr, "filecopy failed: can't open \"%s\"\n", qPrintable(parts[1]));
        macroFileFailed = true;
        throw ParseEnded();
    }
    QByteArray bytes = file.readAll();
    // The value ends before the first zero byte; a line feed at the end of the file stays part of
    // it.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    macroDefinitions.append(parts[0] + "=" + QString::fromLatin1(bytes));
}

bool FilecopyArgParse::parseArguments(const QStringList &arguments, int &status)
{
    // A build step with too few words is a wrong command; only a request for help succeeds.
    status = 1;
    if (arguments.size() < 2) {
        printFilecopyUsage();
        return false;
    }
    try {
        parse(arguments.mid(1), 1);
    } catch (const ParseEnded &) {
    }
    // The handler has printed its message, so only the status of 1 set above is left to return.
    if (macroFileFailed)
        return false;
    // Help comes before the error count, so it gives status 0 even after an earlier bad option.
    if (help) {
        printFilecopyUsage();
        status = 0;
        return false;
    }
    if (errorRecord()->errorCount > 0)
        return false;
    if (positionalArguments.size() < 2) {
        printFilecopyUsage();
        return false;
    }
    return true;
}

void printFilecopyUsage()
{
    showBanner("filecopy", stderr);
    fputs("\nUsage: filecopy [option] source... destination\n\n"
          "  -D macro=value         Define macro\n"
          "  -M macro=file          Define 'macro' as contents of 'file'\n"
          "  -help                  Print options help\n"
          "  -expandmacros          Copy file as text file and expand macros\n"
          "  -includes              Copy file as text file and process #include directives\n"
          "  -makedir               Create destination directory if it doesn't exist\n"
          "  -nofail                Don't exit with failure if an error occurs\n"
          "  -verbose               Produce verbose output\n\n",
          stderr);
}
