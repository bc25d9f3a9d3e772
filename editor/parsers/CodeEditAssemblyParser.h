#pragma once
// Colours GNU-style assembly run through the C preprocessor: directive lines, C and ";"/"@"
// comments, literals, numbers, mnemonics, registers and punctuation.
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

class CodeEditAssemblyParser : public CodeEditParser
{
public:
    CodeEditAssemblyParser();
    // The list stays its provider's and is used as it is.
    explicit CodeEditAssemblyParser(const QStringList *registerNames);
    ~CodeEditAssemblyParser() override;

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
    bool isCodeAt(const CodeEditLine *line, int column) const override;
    bool supportsFolding() const override;

    // Null: no word is a register.
    void setRegisterNames(const QStringList *names) { registerNames = names; }

private:
    bool scanBlockComment(const ushort *&in, ushort *&out, ParseLineInfo &info);
    void scanLineComment(const ushort *&in, ushort *&out);
    bool isRegister(const ushort *word, int length);

    const QStringList *registerNames = nullptr;
    bool ownsRegisterNames = false;
    CodeEditWordIndex registerIndex;
};
