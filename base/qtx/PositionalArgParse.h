#pragma once
// A command-line parser that keeps every word that is no option, in order, and the command-line step
// of the tools that take an input and an output file.
#include "ArgParse.h"

#include <functional>

class PositionalArgParse : public QTx::ArgParse
{
public:
    // No words after the program's: the usage text, status 0 (nothing was asked). Parser errors, or
    // fewer than two positional words: the error, status 1, so a build step with a wrong command
    // fails. False in those cases, with the exit status in `status`.
    bool parseArguments(const QStringList &arguments, const std::function<void()> &printUsage, int &status);

    QStringList positionalArguments;

protected:
    void argument(const QString &word) override { positionalArguments.append(word); }
};
