/*
 * Turns the command words into an exit status by collecting all options first, loading the schemes
 * once and then generating and writing input by input. The schemes must be loaded before the first
 * input, because the generators share them through static members. An HException ends the whole
 * run with status 1: later inputs are not processed, while pages already written stay.
 */
#include "DocGenProgram.h"

#include "ArgumentWords.h"
#include "DocGen.h"
#include "DocGenPageWriter.h"
#include "FileSystemOperations.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "ProductInformation.h"
#include "SystemMacros.h"

#include <cstdio>

void DocGenProgram::showUsage()
{
    showBanner("srchtml");
    fputs("\nusage: srchtml [options] input_source_files...\n\noptions:\n"
          "  -o directory  -  specify output directory\n"
          "  -v            -  verbose output\n",
          stderr);
}

int DocGenProgram::run(const QStringList &words)
{
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    try {
        QString outputDirectory;
        bool verbose = false;
        QStringList inputs;
        QTx::setArguments(words, QString());
        // The end is a null word, not merely an empty one. Options may stand between inputs: "a -v
        // b" makes both verbose.
        for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
            if (word == QLatin1String("-o"))
                outputDirectory = QTx::takeArgument(QStringLiteral("output directory expected"));
            else if (word == QLatin1String("-v"))
                verbose = true;
            else
                inputs.append(word);
        }
        if (inputs.isEmpty()) {
            showUsage();
            return 1;
        }
        if (outputDirectory.isEmpty())
            outputDirectory = QStringLiteral(".");
        else
            QTx::makeDirectory(outputDirectory);
        // The IDE's own key map and GUI definition give the invocation, menu, key and tip commands their texts.
        static SystemMacros macros;
        DocGen::loadKeyScheme(&macros, QTx::binDirectory() + QLatin1String("/keyboard.xml"));
        DocGen::loadMessageScheme(&macros, QTx::binDirectory() + QLatin1String("/corvel.xml"));
        const DocGenPageWriter writer(outputDirectory, verbose);
        for (const QString &input : qAsConst(inputs)) {
            const Path path(input);
            if (verbose) {
                printf("Processing %s\n", path.toString().toUtf8().constData());
                fflush(stdout);
            }
            // The list lives outside the inner block, so the generator is destroyed before its
            // pages are written.
            QList<DocGenPage> pages;
            {
                DocGen generator;
                generator.run(path, outputDirectory, &pages, QStringList());
            }
            writer.write(pages);
        }
        return 0;
    } catch (const HException &error) {
        // Progress lines are flushed first so that they come out before the error message.
        fflush(stdout);
        fprintf(stderr, "error: %s\n", error.message.c_str());
        return 1;
    }
}
