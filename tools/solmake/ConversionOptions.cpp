/*
 * Turns the words of a solmake command line into the fields of ConversionOptions and matches names
 * against the filters given there. The parse loop and value() take words from the same QTx
 * argument list, so an option and its value leave it together. Words without a leading dash become
 * inputs. The converters later pass one of the filter lists to isFilteredOut.
 */
#include "ConversionOptions.h"

#include "ArgumentWords.h"
#include "HException.h"
#include "UserDirectories.h"

#include <QRegExp>
#include <cstdio>

namespace {

const char *const usageLines[] = {
    "Usage:",
    "  solmake command [options] pdsc_file(s)",
    "",
    "Commands:",
    "  eclipse2duz       Convert Eclipse workspace to duz file",
    "  uvision2duz       Convert uVision workspace to duz file",
    "  iar2duz           Convert IAR workspace to duz file",
    "",
    "Common options:",
    "  -addtemplatesfile file          Specify additional templates files",
    "  -D name=value                   Specify additional preprocessor definition",
    "  -I path                         Specify additional include path",
    "  -executable-template name       Specify project template to use for executable projects",
    "  -expand-templates               Expand project templates",
    "  -filter-file wildcard           Specify files to exclude from project",
    "  -filter-definition definition   Specify preprocessor definitions to exclude from project",
    "  -help                           Display help page",
    "  -library-template name          Specify project template to use for library projects",
    "  -P property=value               Specify additional project properties",
    "  -rootuserdir directory          Set the root user data directory",
    "  -templatesfile path             Set the project template file path",
    "  -verbose                        Enable verbose output",
    "",
};

QString value()
{
    return QTx::takeArgument(QStringLiteral("argument expected"));
}

} // namespace

void ConversionOptions::printUsage()
{
    for (const char *line : usageLines)
        fprintf(stderr, "%s\n", line);
}

// Patterns are case-sensitive wildcards that must cover the whole text: "*_test.c" matches
// "uart_test.c", but "test" does not. An empty list filters nothing.
bool ConversionOptions::isFilteredOut(const QStringList &filters, const QString &text)
{
    for (const QString &filter : filters)
        if (QRegExp(filter, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(text))
            return true;
    return false;
}

// The command field has to be set before this runs, because "-c-vector-table" is accepted for
// Uvision alone and is an unknown option for the other commands.
void ConversionOptions::parseArguments(const QStringList &words)
{
    QTx::setArguments(QStringList{QString()} + words, QString());
    // Only a null word ends the loop; an empty one does not.
    for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
        if (!word.startsWith('-')) {
            inputs.append(word);
            continue;
        }
        // Order matters between the two template options: this one appends, while "-templatesfile"
        // replaces the whole list. "-templatesfile b.xml -addtemplatesfile a.xml" gives
        // "b.xml;a.xml"; the other way round only "b.xml" is left.
        if (word == "-addtemplatesfile")
            templatesPath += ';' + value();
        else if (word == "-D")
            extraDefinitions.append(value());
        else if (word == "-I")
            extraIncludePaths.append(value());
        else if (word == "-executable-template")
            executableTemplate = value();
        else if (word == "-expand-templates")
            expandTemplates = true;
        else if (word == "-filter-file")
            fileFilters.append(value());
        else if (word == "-filter-definition")
            definitionFilters.append(value());
        else if (word == "-library-template")
            libraryTemplate = value();
        else if (word == "-P")
            extraProperties.append(value());
        else if (word == "-rootuserdir")
            setRootUserDirectory(value());
        else if (word == "-templatesfile")
            templatesPath = value();
        else if (word == "-verbose" || (word == "-c-vector-table" && command == Uvision))
            continue;
        else
            throw HException("unknown option " + word.toLocal8Bit().toStdString());
    }
}
