/*
 * Gives the standard parser its C and C++ keywords and the recognition of raw strings. The opener
 * check yields a delimiter and a length, and the closer check takes that delimiter back to find
 * the matching end. Both only look at the text and report through reference arguments, so copying
 * and colouring stay with the caller. The results are set only when the answer is true.
 */
#include "CodeEditCParser.h"

const QStringList &cKeywords()
{
    // A function-local static is built on the first call and lives until the process ends, so
    // callers may keep the returned reference.
    static const QStringList words = {
        "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Imaginary", "_Noreturn", "_Static_assert",
        "_Thread_local", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char16_t", "char32_t", "class", "compl", "const", "constexpr", "const_cast",
        "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit",
        "export", "extern", "false", "final", "float", "for", "friend", "goto", "if", "inline", "int", "long",
        "mutable", "namespace", "new", "noexcept", "noreturn", "not", "not_eq", "nullptr", "operator", "or",
        "or_eq", "overload", "override", "private", "protected", "public", "register", "reinterpret_cast",
        "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor", "xor_eq", "size_t",
        "ptrdiff_t", "wchar_t", "sfrb", "sfrw", "__code", "__monitor", "__interrupt", "__toplevel", "__packed",
        "__attribute__", "__asm__", "__inline__", "__label__", "int8_t", "int16_t", "int32_t", "int64_t",
        "uint8_t", "uint16_t", "uint32_t", "uint64_t", "int_least8_t", "int_least16_t", "int_least32_t",
        "int_least64_t", "uint_least8_t", "uint_least16_t", "uint_least32_t", "uint_least64_t", "int_fast8_t",
        "int_fast16_t", "int_fast32_t", "int_fast64_t", "uint_fast8_t", "uint_fast16_t", "uint_fast32_t",
        "uint_fast64_t", "intptr_t", "uintptr_t", "intmax_t", "uintmax_t", "bfloat16_t", "bfloat16x4_t",
        "bfloat16x4x2_t", "bfloat16x4x3_t", "bfloat16x4x4_t", "bfloat16x8_t", "bfloat16x8x2_t", "bfloat16x8x3_t",
        "bfloat16x8x4_t", "float16_t", "float16x4_t", "float16x4x2_t", "float16x4x3_t", "float16x4x4_t",
        "float16x8_t", "float16x8x2_t", "float16x8x3_t", "float16x8x4_t", "float32_t", "float32x2_t",
        "float32x2x2_t", "float32x2x3_t", "float32x2x4_t", "float32x4_t", "float32x4x2_t", "float32x4x3_t",
        "float32x4x4_t", "float64_t", "float64x1_t", "float64x1x2_t", "float64x1x3_t", "float64x1x4_t",
        "float64x2_t", "float64x2x2_t", "float64x2x3_t", "float64x2x4_t", "int16x4_t", "int16x4x2_t",
        "int16x4x3_t", "int16x4x4_t", "int16x8_t", "int16x8x2_t", "int16x8x3_t", "int16x8x4_t", "int32x2_t",
        "int32x2x2_t", "int32x2x3_t", "int32x2x4_t", "int32x4_t", "int32x4x2_t", "int32x4x3_t", "int32x4x4_t",
        "int64x1_t", "int64x1x2_t", "int64x1x3_t", "int64x1x4_t", "int64x2_t", "int64x2x2_t", "int64x2x3_t",
        "int64x2x4_t", "int8x16_t", "int8x16x2_t", "int8x16x3_t", "int8x16x4_t", "int8x8_t", "int8x8x2_t",
        "int8x8x3_t", "int8x8x4_t", "mve_pred16_t", "poly128_t", "poly16_t", "poly16x4_t", "poly16x4x2_t",
        "poly16x4x3_t", "poly16x4x4_t", "poly16x8_t", "poly16x8x2_t", "poly16x8x3_t", "poly16x8x4_t", "poly64_t",
        "poly64x1_t", "poly64x1x2_t", "poly64x1x3_t", "poly64x1x4_t", "poly64x2_t", "poly64x2x2_t", "poly64x2x3_t",
        "poly64x2x4_t", "poly8_t", "poly8x16_t", "poly8x16x2_t", "poly8x16x3_t", "poly8x16x4_t", "poly8x8_t",
        "poly8x8x2_t", "poly8x8x3_t", "poly8x8x4_t", "uint16x4_t", "uint16x4x2_t", "uint16x4x3_t", "uint16x4x4_t",
        "uint16x8_t", "uint16x8x2_t", "uint16x8x3_t", "uint16x8x4_t", "uint32x2_t", "uint32x2x2_t", "uint32x2x3_t",
        "uint32x2x4_t", "uint32x4_t", "uint32x4x2_t", "uint32x4x3_t", "uint32x4x4_t", "uint64x1_t", "uint64x1x2_t",
        "uint64x1x3_t", "uint64x1x4_t", "uint64x2_t", "uint64x2x2_t", "uint64x2x3_t", "uint64x2x4_t", "uint8x16_t",
        "uint8x16x2_t", "uint8x16x3_t", "uint8x16x4_t", "uint8x8_t", "uint8x8x2_t", "uint8x8x3_t", "uint8x8x4_t"
    };
    return words;
}

CodeEditCParser::CodeEditCParser(bool markFunctions) : CodeEditStandardParser(true, markFunctions)
{
    // Assignment replaces the list's contents; QStringList shares its data, so a further parser
    // does not copy the words.
    keywordList1 = cKeywords();
}

// Accepts an optional L, U, u or u8, then R and a quote, then the delimiter up to the opening
// parenthesis. For u8R"x( the delimiter is "x" and openerLength is 6, prefix included. Each
// character is tested before the next one is read, so a short line stops at its terminator.
bool CodeEditCParser::isRawStringStart(const ushort *text, int &openerLength, QString &delimiter) const
{
    const ushort *p = text;
    if (*p == 'L' || *p == 'U')
        ++p;
    else if (p[0] == 'u')
        p += p[1] == '8' ? 2 : 1;
    if (p[0] != 'R' || p[1] != '"')
        return false;
    p += 2;
    const ushort *start = p;
    while (*p && *p != '(') {
        // The parenthesis is tested first, in the loop condition, so a delimiter of exactly 16
        // characters still passes and a seventeenth makes the check fail.
        if (p - start == MaximumDelimiterLength)
            return false;
        ++p;
    }
    lookaheadCount += p - start;
    if (!*p)
        return false;
    // fromUtf16 copies the characters, so the delimiter does not depend on the line's buffer
    // afterwards.
    delimiter = QString::fromUtf16(start, int(p - start));
    openerLength = int(p + 1 - text);
    return true;
}

// text must stand on the candidate parenthesis. With the delimiter "x", only )x" matches and
// closerLength is 3; with an empty delimiter, )" matches with 2.
bool CodeEditCParser::isRawStringEnd(const ushort *text, int &closerLength, const QString &delimiter) const
{
    if (*text != ')')
        return false;
    const int length = delimiter.size();
    const ushort *d = delimiter.utf16();
    // A delimiter from the opener check holds no zero character, so the line's terminator counts
    // as a mismatch and ends the comparison there.
    for (int i = 0; i < length; ++i)
        if (text[1 + i] != d[i])
            return false;
    if (text[1 + length] != '"')
        return false;
    closerLength = length + 2;
    return true;
}
