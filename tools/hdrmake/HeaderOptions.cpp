/*
 * Connects the command line to the settings that the definition writer reads. The parser's
 * constructor ties each option to the variable it sets: most are in one HeaderOptions object
 * shared by the whole process, two flags are in the parser itself, and values that need converting
 * or collecting go through a handler. Parsing therefore has to be finished before definitions are
 * written, and settings stay in the shared object if the process parses again.
 */
#include "HeaderOptions.h"

#include "ProductInformation.h"

#include <QTextStream>
#include <cstdio>
#include <cstdlib>

HeaderOptions &headerOptions()
{
    static HeaderOptions options;
    return options;
}

MyArgParse::MyArgParse()
{
    HeaderOptions &options = headerOptions();
    addOption("-regbaseoffs", &regBaseOffs);
    addOption("-nobitfields", &noBitFields);
    addOption("-noprependreg", &options.noPrependReg);
    addOption("-fixdefs", &options.fixDefs);
    addOption("-prependreggroup", &options.prependRegGroup);
    addOption("-singlebitfieldnames", &options.singleBitFieldNames);
    addOption("-regoffsetstring", NextWord, &options.regOffsetString, nullptr);
    addOption("-regbasestring", NextWord, &options.regBaseString, nullptr);
    addOption("-defprefixstring", NextWord, &options.defPrefixString, nullptr);
    addOption("-regstring", NextWord, &options.regString, nullptr);
    // The captured reference is to the static object, so it outlives the parser. A new value
    // replaces the expression, while "-excludebitfield2" adds to a list.
    addOption("-excludebitfield", NextWord,
              [&options](const QString &, const QString &value) { options.excludeBitField = QRegExp(value); });
    addOption("-excludebitfield2", NextWord, member(&MyArgParse::addExcludedRegister));
    addOption("-bitband", NextWord, member(&MyArgParse::setBitBandBase));
}

void MyArgParse::setBitBandBase(const QString &, const QString &value)
{
    // Base 0 lets the prefix decide: 0x10 is 16, 010 is 8 and 10 is ten. Text that is no number
    // gives 0, which is a valid base and so turns the bit-band definitions on.
    headerOptions().bitBandBase = uint32_t(strtoul(value.toLocal8Bit().constData(), nullptr, 0));
    // The span stays 0 until a base is given. With base 0x40000000 the range ends before
    // 0x42000000, which is also where writeBitField() starts counting bit-band addresses.
    headerOptions().bitBandSpan = 0x2000000;
}

void MyArgParse::addExcludedRegister(const QString &, const QString &value)
{
    headerOptions().excludedRegisters.append(value);
}

void printHeaderMakerUsage()
{
    static const char *const entries[][2] = {
        {"<inputfile>", "memory map file name"},
        {"<outputfile>", "header file name"},
        {"<targetname>", "name of target"},
        {"<macros>", "macro definitions"},
        {"-bitband", "peripheral base"},
        {"-defprefixstring", "definition prefix"},
        {"-excludebitfield", "exclude bitfield matching regular expression"},
        {"-excludebitfield2", "exclude bitfield register"},
        {"-fixdefs", "fix any register or bitfield definitions that are not valid C"},
        {"-nobitfields", "no bitfields"},
        {"-noprependreg", "do not prepend register name to bitfields"},
        {"-singlebitfieldnames", "single bitfield names are bit numbers not masks"},
        {"-prependreggroup", "prepend register group name to registers"},
        {"-regbaseoffs", "include register offsets"},
        {"-regbasestring", "register base suffix"},
        {"-regoffsetstring", "register offset suffix"},
        {"-regstring", "register suffix"},
    };
    showBanner("hdrmake", stderr);
    fputs("\nUsage: hdrmake <inputfile> <outputfile> [<targetname>] [<macros>] [option]\n\n", stderr);
    for (const auto &entry : entries)
        fprintf(stderr, "  %-25s%s\n", entry[0], entry[1]);
}
