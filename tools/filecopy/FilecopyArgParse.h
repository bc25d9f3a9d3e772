#pragma once
// The command line of filecopy: copy modes, macro definitions, and sources before the destination.
#include "PositionalArgParse.h"

class FilecopyArgParse : public PositionalArgParse
{
public:
    FilecopyArgParse();

    // False when the run ends with the command line, its exit status in `status`.
    bool parseArguments(const QStringList &arguments, int &status);
    void defineMacroOption(const QString &option, const QString &value);
    void defineMacroFromFileOption(const QString &option, const QString &value);

    QStringList macroDefinitions;
    bool expandMacros = false;
    bool includes = false;
    bool preprocess = false;
    bool makeDir = false;
    bool verbose = false;
    bool linkToSource = false;
    bool copyLinks = false;
    bool noFail = false;

private:
    // Thrown by "-help" and a failed "-M": the run ends at that word, later words unread.
    struct ParseEnded {
    };

    bool help = false;
    // A "-M" failure: reported already, it ends the run.
    bool macroFileFailed = false;
};

void printFilecopyUsage();
