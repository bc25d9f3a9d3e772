/*
 * Gives the standard parser the memory description words, listed in lower case; scanning stays
 * there.
 */
#include "CodeEditMDParser.h"

CodeEditMDParser::CodeEditMDParser() : CodeEditStandardParser(false, true)
{
    keywordList1 << QStringList{
        "module", "note", "is", "at", "size", "type", "device", "family", "manufacturer", "version", "file", "for",
        "section", "feature", "memory", "ditto", "r", "w", "w1"
    };
}
