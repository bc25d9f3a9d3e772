#pragma once
// Colours C and C++ sources: the standard parser with the C and C++ keywords, the standard C type
// names, the ARM vector and floating-point types, and C++ raw strings.
#include "CodeEditStandardParser.h"

// The process-wide C keyword list, built on first use.
const QStringList &cKeywords();

class CodeEditCParser : public CodeEditStandardParser
{
public:
    explicit CodeEditCParser(bool markFunctions);

    bool isRawStringStart(const ushort *text, int &openerLength, QString &delimiter) const override;
    bool isRawStringEnd(const ushort *text, int &closerLength, const QString &delimiter) const override;

    // The longest raw-string delimiter C++ allows.
    enum { MaximumDelimiterLength = 16 };
};
