/*
 * Renders a listing into one growing text in a single pass. Values and group openings alike go
 * through startItem, which decides whether the item shows and writes its separator, type and name.
 * A shown, expanded group pushes a level, while a collapsed or cut one raises a hidden depth, so
 * begin and end calls must pair up. The string and array queries leave an address prefix or a cut
 * flag behind for the item that follows them.
 */
#include "TextVariableView.h"

#include <QRegularExpression>

TextVariableView::TextVariableView(const Style &style, int format, int arrayLimit, bool showTypes, bool showNames,
                                   bool showValues, bool showStrings, const QString &floatFormat, bool expand,
                                   bool addresses, bool newlineSeparated)
    : style(style), format(format), arrayLimit(arrayLimit), showTypes(showTypes), showNames(showNames),
      showValues(showValues), showStrings(showStrings), expand(expand), addresses(addresses),
      newlineSeparated(newlineSeparated), floatFormat(floatFormat)
{
}

TextVariableView::TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues,
                                   bool showStrings, const QString &floatFormat, bool newlineSeparated)
    : TextVariableView(Style{"=", ",...", false, true, false, true, false}, format, arrayLimit, showTypes, showNames,
                       showValues, showStrings, floatFormat, true, false, newlineSeparated)
{
}

TextVariableView::TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues,
                                   bool showStrings, const QString &floatFormat, bool expand, bool addresses,
                                   bool newlineSeparated)
    : TextVariableView(Style{" = ", ", ...", true, showNames, true, false, true}, format, arrayLimit, showTypes,
                       showNames, showValues, showStrings, floatFormat, expand, addresses, newlineSeparated)
{
}

bool TextVariableView::singleValue(ExpressionValue &value) const
{
    // The output is overwritten even when the result is false, so callers must check the result
    // before using it.
    value = capturedValue;
    return hasCapturedValue;
}

QString TextVariableView::valueText(const ExpressionValue &value) const
{
    const bool floating = value.kind() == ExpressionValue::Floating;
    // The low bits of a floating value's pattern make no character.
    if (floating && (style.floatsInDecimal || format == 1))
        return value.toString(10, false, false, floatFormat);
    // Strings, booleans and other kinds ignore the format code.
    if (!value.isInteger() && !floating)
        return value.toString();
    switch (format) {
    case 1: return value.toString(0, false, true);
    case 11: return value.toString(10, true, false, floatFormat);
    case 2: case 8: case 16: return value.toString(format, false, false, floatFormat);
    // Format 10 lands here, and so does a code that has no case of its own.
    default: return value.toString(10, false, false, floatFormat);
    }
}

bool TextVariableView::isCharacterType(const QString &type)
{
    // Characters, or an array of them, but no pointer: a pointer to a pointer is no string.
    static const QRegularExpression character(
        QStringLiteral("^((const|volatile) )*(signed |unsigned )?char( (const|volatile))*( ?\\[\\d*\\])*$"));
    // "const unsigned char [4]" and "char[2][8]" match; "char *" does not, since nothing but
    // qualifiers and dimensions may follow the word char.
    return character.match(type).hasMatch();
}

bool TextVariableView::isPointerToPointerType(const QString &type)
{
    // Anchored at the end only, so "char **", "char *const *" and "int ***" match, while "char *"
    // and "char **[4]" do not.
    static const QRegularExpression pointers(QStringLiteral("\\*\\s*(const\\s*|volatile\\s*)*\\*\\s*(const|volatile)?\\s*$"));
    return pointers.match(type).hasMatch();
}

bool TextVariableView::isStringPointee(const QString &type) const
{
    if (style.anyCharacterType)
        return isCharacterType(type);
    // Exact spellings: an "unsigned char" target is no text in this style, so its pointer prints
    // as a plain value.
    return type == QLatin1String("const char") || type == QLatin1String("char");
}

bool TextVariableView::isStringArray(const QString &type) const
{
    if (style.anyCharacterType)
        return isCharacterType(type);
    return type.startsWith(QLatin1String("const char[")) || type.startsWith(QLatin1String("char["));
}

bool TextVariableView::cuts(int count) const
{
    if (style.zeroLimitListsAll && arrayLimit <= 0)
        return false;
    // With a limit of 3, a count of 3 fits and 4 is cut. The unsigned comparison turns a negative
    // limit into a huge one, so -1 cuts no ordinary count.
    return unsigned(count) > unsigned(arrayLimit);
}

QString TextVariableView::withAddress(const QString &extra, const QString &text) const
{
    return addresses && !extra.isEmpty() ? QLatin1Char('@') + extra + QLatin1Char(' ') + text : text;
}

bool TextVariableView::startItem(const QString &name, const QString &type, const QString &shown)
{
    const QString value = valuePrefix + shown;
    // The prefix is used up before the early returns; otherwise the address of a hidden text would
    // turn up in front of the next visible value.
    valuePrefix.clear();
    if (hiddenDepth > 0)
        return false;
    if (!levels.empty()) {
        Level &level = levels.back();
        // Elements past the limit are not shown even when the listing hands them over.
        if (level.array && cuts(level.items + 1)) {
            level.truncated = true;
            return false;
        }
        ++level.items;
    }
    // Newlines separate top-level items only; members and elements stay on one line with commas.
    if (!atListStart)
        output += newlineSeparated && levels.empty() ? QStringLiteral("\n") : QStringLiteral(", ");
    if (showTypes && !type.isEmpty()) {
        output += type + QLatin1Char(' ');
        atListStart = false;
    }
    // Array elements are known by their place.
    const bool named = levels.empty() ? showNames && topLevelNames : !levels.back().array && style.membersNamed;
    // A nameless item of value 5 reads "=5" in the style that assigns nameless items and plain "5"
    // in the other.
    if (named && (style.namelessAssigned || !name.isEmpty())) {
        output += name;
        atListStart = false;
        if (showValues)
            output += QLatin1String(style.assign) + value;
    } else if (showValues) {
        output += value;
        atListStart = false;
    }
    return true;
}

void *TextVariableView::addValue(const QString &name, const QString &, const ExpressionValue &value,
                                 const QString &type, const QString &extra)
{
    QString text = valueText(value);
    if (symbolAt && value.isInteger() && isPointerToPointerType(type)) {
        const QString symbol = symbolAt(value.toUnsigned());
        if (!symbol.isEmpty())
            text += QStringLiteral(" <%1>").arg(symbol);
    }
    // Members of a collapsed root also find no open level, because that root pushed none. The
    // result of startItem is what keeps them from being captured as the single value.
    if (startItem(name, type, withAddress(extra, text)) && levels.empty()) {
        capturedValue = value;
        hasCapturedValue = true;
    }
    return nullptr;
}

int TextVariableView::isStringType(const QString &, const QString &targetType, uint64_t pointer, int &)
{
    if (!showStrings || !isStringPointee(targetType))
        return 0;
    // At top level the text stands alone, as the debugger's own print has always shown it.
    if (gdbPrintForms && !levels.empty() && pointer != 0)
        valuePrefix += QStringLiteral("0x%1 ").arg(pointer, 0, 16);
    return 3;
}

int TextVariableView::isCharArrayType(const QString &, const QString &type, int &, int &count)
{
    if (showStrings && isStringArray(type))
        return 3;
    // Only the elements that will be shown are read.
    nextArrayTruncated = cuts(count);
    if (nextArrayTruncated)
        count = arrayLimit;
    return 2;
}

void TextVariableView::beginGroup(const QString &name, const QString &type, const QString &extra, bool array)
{
    const bool truncated = nextArrayTruncated && array;
    // Cleared for structures too, so the flag cannot reach a later array.
    nextArrayTruncated = false;
    const QString opening = expand ? QString(array ? QLatin1Char('[') : QLatin1Char('{'))
                                   : array ? QStringLiteral("[...]") : QStringLiteral("{...}");
    // startItem has to run first, since a collapsed group still shows its "{...}" or "[...]".
    // Groups nested in a hidden one come through here as well and deepen the count, one for each
    // end call to undo.
    if (!startItem(name, type, withAddress(extra, opening)) || !expand) {
        ++hiddenDepth;
        return;
    }
    // Pushed only after the opening is written, so the group is named, counted and separated as an
    // item of its parent.
    levels.push_back({array, truncated, 0});
    atListStart = true;
}

void TextVariableView::endGroup()
{
    // Hidden groups lie inside the shown ones, so they are the first to close and write nothing.
    if (hiddenDepth > 0) {
        --hiddenDepth;
        return;
    }
    if (levels.empty())
        return;
    const Level level = levels.back();
    levels.pop_back();
    if (level.truncated)
        output += QLatin1String(style.cutMark);
    output += level.array ? QLatin1Char(']') : QLatin1Char('}');
    // Even after an empty group such as "{}" the next item needs a separator.
    atListStart = false;
}

int TextVariableView::beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                  const QString &extra, uint32_t)
{
    beginGroup(name, type, extra, false);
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
    // Each call takes one off the hidden depth or the levels, so the loop ends, with the innermost
    // groups closed first.
    while (!levels.empty() || hiddenDepth > 0)
        endGroup();
}
