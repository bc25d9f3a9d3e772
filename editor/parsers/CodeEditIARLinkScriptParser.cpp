/*
 * Configures the standard parser for linker files by its constructor alone: with no parseLine of
 * its own, it leaves the scanning of lines to the base.
 */
#include "CodeEditIARLinkScriptParser.h"

CodeEditIARLinkScriptParser::CodeEditIARLinkScriptParser() : CodeEditStandardParser(true, true)
{
    // The words are appended, so entries already in keywordList1 stay. A new link-script word
    // needs only an entry here, since this class has no other code that looks at words.
    keywordList1 << QStringList{
        "define", "simple", "complex", "ranges", "place", "at", "in", "memory", "block", "section", "exported",
        "symbol", "movable", "with", "packing", "none", "zeros", "packbits", "lzss", "lz77", "smash", "auto",
        "smallest", "then", "except", "access", "elastic", "size", "unitbitsize", "unitbytesize", "region", "from",
        "to", "of", "by", "do", "not", "initialize", "auto", "copy", "repeat", "displacement", "maximum",
        "alignment", "fixed", "order", "first", "last", "start", "end", "address", "size", "minimum", "maximum",
        "reverse", "alphabetical", "static", "base", "root", "overlay", "keep", "fill", "expandable", "readonly",
        "ro", "readwrite", "rw", "readexec", "rx", "zeroinit", "zi", "udata8", "u8", "sdata8", "i8", "udata16",
        "u16", "sdata16", "i16", "udata32", "u32", "sdata32", "i32", "default", "algorithm", "integrity", "check",
        "after", "if", "else", "calling", "option", "random", "unwindable", "remark", "warning", "error", "assert",
        "linked", "print", "value"
    };
}
