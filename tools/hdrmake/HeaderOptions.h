#pragma once
// The options of one hdrmake run, which the definition writer reads, and the parser that sets them.
#include "PositionalArgParse.h"

#include <QRegExp>
#include <cstdint>

struct HeaderOptions
{
    QString regOffsetString = QStringLiteral("_OFFSET");
    QString regBaseString = QStringLiteral("_BASE");
    QString defPrefixString;
    QString regString;
    bool fixDefs = false;
    bool prependRegGroup = false;
    bool noPrependReg = false;
    bool singleBitFieldNames = false;
    // Empty when no expression was given.
    QRegExp excludeBitField;
    QStringList excludedRegisters;
    // 0xFFFFFFFF turns the bit-band definitions off.
    uint32_t bitBandBase = 0xFFFFFFFF;
    uint32_t bitBandSpan = 0;
};

HeaderOptions &headerOptions();

class MyArgParse : public PositionalArgParse
{
public:
    MyArgParse();

    bool regBaseOffs = false;
    bool noBitFields = false;

private:
    void setBitBandBase(const QString &name, const QString &value);
    void addExcludedRegister(const QString &name, const QString &value);
};

void printHeaderMakerUsage();
