/*
 * Turns the standard parser into one for STAPL by filling its first keyword list with upper-case
 * words. Statements, data types and JTAG state names such as DRPAUSE share that list, so it gives
 * no way to colour them apart; scanning stays in the base class.
 */
#include "CodeEditSTAPLParser.h"

CodeEditSTAPLParser::CodeEditSTAPLParser() : CodeEditStandardParser(true, true)
{
    keywordList1 << QStringList{
        "ACTION", "BOOLEAN", "CALL", "CRC", "DATA", "DRSCAN", "DRSTOP", "ENDDATA", "ENDPROC", "EXIT", "EXPORT",
        "FOR", "GOTO", "IF", "INTEGER", "IRSCAN", "IRSTOP", "NEXT", "NOTE", "POP", "POSTDR", "POSTIR", "PREDR",
        "PREIR", "PRINT", "PROCEDURE", "PUSH", "STATE", "TRST", "WAIT", "BOOL", "CAPTURE", "CHR$", "COMPARE",
        "CYCLES", "INT", "MAX", "OPTIONAL", "RECOMMENDED", "STEP", "THEN", "TO", "USES", "USEC", "VECTOR", "VMAP",
        "FREQUENCY", "ELSE", "BEGIN", "END", "WHILE", "WEND", "REPEAT", "UNTIL", "RESET", "IDLE", "DRSELECT",
        "DRCAPTURE", "DRSHIFT", "DREXIT1", "DRPAUSE", "DREXIT2", "DRUPDATE", "IRSELECT", "IRCAPTURE", "IRSHIFT",
        "IREXIT1", "IRPAUSE", "IREXIT2", "IRUPDATE"
    };
}
