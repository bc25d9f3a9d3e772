#pragma once
// pirrow's command line: global string definitions, script files to load and script lines.
#include "ArgParse.h"

class PirrowArgParse : public QTx::ArgParse
{
public:
    PirrowArgParse();

    // Prints the usage and ends the process with status 0 when there is nothing but the program
    // name; otherwise parses the rest. False when an error was reported.
    bool processArguments(const QStringList &arguments);
    static void printUsage();

    QStringList defines;
    QStringList loads;
    QStringList scriptLines;
    bool verbose = false;

protected:
    void argument(const QString &word) override;
};
