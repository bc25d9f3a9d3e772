/*
 * Maps one byte to a new syntax parser, so that a plain byte string can choose the code it
 * exercises. A stored input keeps its meaning only while the numbering stays: reordering the cases
 * or changing the divisor makes old inputs run through other parsers.
 */
#pragma once
// The parser a fuzzing input picks with its first byte, shared by the libFuzzer harness and the
// test that replays the stored corpus.
#include <parsers/CodeEditAssemblyParser.h>
#include <parsers/CodeEditBatchParser.h>
#include <parsers/CodeEditCMakeParser.h>
#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditDTSParser.h>
#include <parsers/CodeEditDocGenParser.h>
#include <parsers/CodeEditForthParser.h>
#include <parsers/CodeEditHTMLParser.h>
#include <parsers/CodeEditJSONParser.h>
#include <parsers/CodeEditMarkdownParser.h>
#include <parsers/CodeEditOlnDocParser.h>
#include <parsers/CodeEditPythonParser.h>
#include <parsers/CodeEditSVFParser.h>
#include <parsers/CodeEditTarnBASICParser.h>
#include <parsers/CodeEditVHDLParser.h>
#include <parsers/CodeEditYAMLParser.h>

// The caller owns the parser returned and has to delete it.
inline CodeEditParser *makeFuzzedParser(unsigned char choice)
{
    // The remainder makes any byte a valid choice: 20 gives 3 and 255 gives 0.
    switch (choice % 17) {
    case 0: return new CodeEditCParser(true);
    case 1: return new CodeEditBatchParser;
    case 2: return new CodeEditAssemblyParser;
    case 3: return new CodeEditDocGenParser;
    case 4: return new CodeEditOlnDocParser;
    case 5: return new CodeEditCMakeParser;
    case 6: return new CodeEditPythonParser;
    case 7: return new CodeEditSVFParser;
    case 8: return new CodeEditVHDLParser;
    case 9: return new CodeEditTarnBASICParser;
    case 10: return new CodeEditForthParser;
    // This class has no include of its own above; it arrives with the header of the HTML parser,
    // which derives from it.
    case 11: return new CodeEditXMLParser;
    case 12: return new CodeEditHTMLParser;
    case 13: return new CodeEditJSONParser;
    case 14: return new CodeEditYAMLParser;
    case 15: return new CodeEditMarkdownParser;
    // Only the remainder 16 gets here, so the result is never null.
    default: return new CodeEditDTSParser;
    }
}
