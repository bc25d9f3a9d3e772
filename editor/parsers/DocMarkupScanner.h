#pragma once
// The one scanner behind the DocGen and OlnDoc markups and documentation comments; the dialect
// decides the few rules in which the two markups differ.
#include <QStringList>

class CodeEditParser;

struct DocMarkupDialect {
    bool olnDoc;
    const QStringList &blockCommands;
};

// codeBlockParser is the owner's field, or null without an owner.
int scanDocMarkup(const ushort *&in, ushort *&out, int mode, int &documentState, CodeEditParser **codeBlockParser,
                  const DocMarkupDialect &dialect);
