/*
 * Builds one text from a sequence of values and of calls that open and close groups. startItem
 * runs first for each item, decides whether it is shown and writes its separator and head. levels
 * holds the open groups that are printed and hiddenDepth counts those that are not, so that
 * closing calls still find their match. isCharArrayType leaves a truncation mark for the group
 * opened next, so it must be called just before that array begins.
 */
#include "TextVariableView.h"

#include <QRegularExpression>

TextVariableView::TextVariableView(int radix, int arrayLimit, bool typeNames, bool names, bool values,
                                   bool charArraysAsStrings, const QString &floatFormat, bool expand, bool addresses,
                                   bool separateLines)
    : radix(radix), arrayLimit(arrayLimit), typeNames(typeNames), names(names), values(values),
      charArraysAsStrings(charArraysAsStrings), expand(expand), addresses(addresses), separateLines(separateLines),
      floatFormat(floatFormat)
{
}

QString TextVariableView::valueText(const ExpressionValue &value) const
{
    if (value.kind() == ExpressionValue::Floating)
        return value.toString(10, false, false, floatFormat);
    if (!value.isInteger())
        return value.toString();
    switch (radix) {
    case 1: return value.toString(0, false, true);
    case 11: return value.toString(10, true);
    case 2: case 8: case 16: return value.toString(radix);
    // An unlisted radix falls back to decimal, as 10 does.
    default: return value.toString(10);
    }
}

// Accepts "const unsigned char [16]" but not "char *".
bool TextVariableView::isCharacterType(const QString &type)
{
    // Characters, or an array of them, but no pointer: a pointer to a pointer is no string.
    static const QRegularExpression character(
        QStringLiteral("^((const|volatile) )*(signed |unsigned )?char( (const|volatile))*( ?\\[\\d*\\])*$"));
    return character.match(type).hasMatch();
}

bool TextVariableView::isPointerToPointerType(const QString &type)
{
    // Qualifiers may stand between or after the stars: "char **" and "char * const *" match, "char
    // *" does not.
    static const QRegularExpression pointers(QStringLiteral("\\*\\s*(const\\s*|volatile\\s*)*\\*\\s*(const|volatile)?\\s*$"));
    return pointers.match(type).hasMatch();
}

bool TextVariableView::startItem(const QString &name, const QString &type, const QString &extra)
{
    if (hiddenDepth > 0)
        return false;
    if (!levels.empty()) {
        Level &level = levels.back();
        // With a limit of 3 the fourth element is refused and marks the array, so that endGroup
        // can show the omission. A limit of zero or less shows them all.
        if (level.array && arrayLimit > 0 && level.items >= arrayLimit) {
            level.truncated = true;
            return false;
        }
        if (level.items++ > 0)
            output += QStringLiteral(", ");
    } else if (!output.isEmpty()) {
        output += separateLines ? QStringLiteral("\n") : QStringLiteral(", ");
    }
    if (typeNames && !type.isEmpty())
        output += type + QLatin1Char(' ');
    // Array elements are known by their place.
    if (names && !name.isEmpty() && (levels.empty() ? topLevelNames : !levels.back().array))
        output += name + (values ? QStringLiteral(" = ") : QString());
    if (addresses && !extra.isEmpty())
        output += QLatin1Char('@') + extra + QLatin1Char(' ');
    return true;
}

void TextVariableView::addValue(const QString &name, const QString &, const ExpressionValue &value,
                                const QString &type, const QString &extra)
{
    if (!startItem(name, type, extra) || !values)
        return;
    output += valueText(value);
    if (symbolAt && value.isInteger() && isPointerToPointerType(type)) {
        const QString symbol = symbolAt(value.toUnsigned());
        if (!symbol.isEmpty())
            output += QStringLiteral(" <%1>").arg(symbol);
    }
}

int TextVariableView::isStringType(const QString &, const QString &targetType, uint64_t, int &)
{
    return charArraysAsStrings && isCharacterType(targetType) ? 3 : 0;
}

int TextVariableView::isCharArrayType(const QString &, const QString &type, int &, int &count)
{
    if (charArraysAsStrings && isCharacterType(type))
        return 3;
    // Only the elements that will be shown are read.
    nextArrayTruncated = arrayLimit > 0 && count > arrayLimit;
    // The caller gets the shortened count, so startItem may never see an element too many; the
    // flag remembers that some were left out.
    if (nextArrayTruncated)
        count = arrayLimit;
    return 2;
}

void TextVariableView::beginGroup(const QString &name, const QString &type, const QString &extra, bool array)
{
    const bool truncated = nextArrayTruncated && array;
    // Cleared for structures and hidden groups as well, lest the mark reach a later array.
    nextArrayTruncated = false;
    if (!startItem(name, type, extra)) {
        ++hiddenDepth;
        return;
    }
    if (!expand) {
        output += array ? QStringLiteral("[...]") : QStringLiteral("{...}");
        // A collapsed group counts as hidden itself. A structure inside it raises the depth to 2,
        // and the two closing calls bring it back to 0 without writing a bracket.
        ++hiddenDepth;
        return;
    }
    output += array ? QLatin1Char('[') : QLatin1Char('{');
    levels.push_back({array, truncated, 0});
}

void TextVariableView::endGroup()
{
    // Hidden groups lie inside the printed ones, so they close first.
    if (hiddenDepth > 0) {
        --hiddenDepth;
        return;
    }
    if (levels.empty())
        return;
    const Level level = levels.back();
    levels.pop_back();
    // Ten elements from 1 up under a limit of 3 end as "[1, 2, 3, ...]".
    if (level.truncated)
        output += QStringLiteral(", ...");
    output += level.array ? QLatin1Char(']') : QLatin1Char('}');
}

int TextVariableView::beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                  const QString &extra, uint32_t)
{
    beginGroup(name, type, extra, false);
    // The handle carries no meaning here, as endStruct and endArray ignore it and close the
    // innermost group.
    return 0;
}

void TextVariableView::endStruct(int)
{
    endGroup();
}

int TextVariableView::beginArray(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                 const QString &extra, uint64_t)
{
    beginGroup(name, type, extra, true);
    return 0;
}

void TextVariableView::endArray(int)
{
    endGroup();
}

void TextVariableView::end()
{
    // Closes groups left open, innermost first, so that brackets balance; each pass lowers
    // hiddenDepth or removes a level, so the loop ends.
    while (!levels.empty() || hiddenDepth > 0)
        endGroup();
}
