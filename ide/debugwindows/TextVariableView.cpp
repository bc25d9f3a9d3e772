/*
 * Writes a variable as text while a caller walks through it, reporting plain values and the start
 * and end of structures and arrays. A structure p comes out as "p={x=1, y=2}", an array a as
 * "a=[1, 2]". The output, the nesting depth and the current choice of names are shared by all the
 * callbacks, so each begin must be matched by its end.
 */
#include "TextVariableView.h"

TextVariableView::TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues,
                                   bool showStrings, const QString &floatFormat, bool newlineSeparated)
    : format(format), arrayLimit(arrayLimit), showTypes(showTypes), showNames(showNames), showValues(showValues),
      showStrings(showStrings), newlineSeparated(newlineSeparated), floatFormat(floatFormat), currentShowNames(showNames)
{
}

bool TextVariableView::singleValue(ExpressionValue &value) const
{
    // The argument is overwritten even when the result is false, so test the result first.
    value = capturedValue;
    return hasCapturedValue;
}

int TextVariableView::isStringType(const QString &, const QString &targetType, uint64_t, int &)
{
    return showStrings && (targetType == QLatin1String("const char") || targetType == QLatin1String("char")) ? 3 : 0;
}

int TextVariableView::isCharArrayType(const QString &, const QString &type, int &, int &count)
{
    if (showStrings && (type.startsWith(QLatin1String("const char[")) || type.startsWith(QLatin1String("char["))))
        return 3;
    // With 250 elements and a limit of 100, count becomes 100. The unsigned comparison makes a
    // limit of -1 mean no limit.
    truncated = unsigned(count) > unsigned(arrayLimit);
    if (truncated)
        count = arrayLimit;
    return 2;
}

void TextVariableView::emitItem(const QString &name, const QString &type, const QString &valueText)
{
    // The separator comes before an item, so none trails the last one. Newlines are used only at
    // the top level.
    if (!atListStart)
        output += newlineSeparated && depth == 0 ? QStringLiteral("\n") : QStringLiteral(", ");
    if (showTypes && !type.isEmpty()) {
        output += type + QLatin1Char(' ');
        atListStart = false;
    }
    if (currentShowNames) {
        output += name;
        atListStart = false;
        if (showValues)
            output += QLatin1Char('=') + valueText;
    } else if (showValues) {
        output += valueText;
        atListStart = false;
    }
}

void TextVariableView::addValue(const QString &name, const QString &, const ExpressionValue &value,
                                const QString &type, const QString &)
{
    emitItem(name, type,
             value.toString(format == 11 ? 10 : format, format == 11, format == 1, floatFormat, 0));
    // Members and elements are not captured, only values outside any group.
    if (depth == 0) {
        capturedValue = value;
        hasCapturedValue = true;
    }
}

void TextVariableView::openGroup(const QString &name, const QString &type, const QString &opening, bool namedMembers)
{
    // The group's own name belongs to the enclosing level, so it is written before depth and
    // naming change.
    emitItem(name, type, opening);
    ++depth;
    atListStart = true;
    savedShowNames.append(currentShowNames);
    currentShowNames = namedMembers;
}

void TextVariableView::closeGroup(const QString &closing)
{
    output += closing;
    --depth;
    // Even an empty group counts as an item, so a separator follows it.
    atListStart = false;
    currentShowNames = savedShowNames.isEmpty() ? showNames : savedShowNames.takeLast();
}

int TextVariableView::beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                  const QString &, uint32_t)
{
    // Members are named even where names are off outside.
    openGroup(name, type, QStringLiteral("{"), true);
    return 0;
}

void TextVariableView::endStruct(int)
{
    closeGroup(QStringLiteral("}"));
}

int TextVariableView::beginArray(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                 const QString &, uint64_t)
{
    openGroup(name, type, QStringLiteral("["), false);
    return 0;
}

void TextVariableView::endArray(int)
{
    closeGroup(truncated ? QStringLiteral(",...]") : QStringLiteral("]"));
}
