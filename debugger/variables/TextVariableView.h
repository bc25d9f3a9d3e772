#pragma once
// Prints the value tree a debugger listing hands over as text: names and values, structures in
// braces with named members, arrays in brackets cut at a limit, top-level items on lines or
// separated by ", "; a single top-level value is kept for further renderings. The IDE prints
// "name=value"; the console loader prints as its print command does, "name = value", with groups
// that may collapse and addresses that may show.
#include "VariableListBuilder.h"

#include <QString>
#include <functional>
#include <vector>

class TextVariableView : public VariableListBuilder
{
public:
    // The format is a display format code: 2, 8, 10, 11 (unsigned decimal), 16 or 1 (characters).
    // An array limit of 0 lists no element.
    TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues, bool showStrings,
                     const QString &floatFormat, bool newlineSeparated);
    // The console's print style: an array limit of 0 lists every element, `expand` off shows groups
    // as "{...}", `addresses` puts "@address" before values, and characters of any signedness are
    // strings.
    TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues, bool showStrings,
                     const QString &floatFormat, bool expand, bool addresses, bool newlineSeparated);

    QString text() const { return output; }
    // The value listed at top level, when there was one; false for a structure or an array.
    bool singleValue(ExpressionValue &value) const;
    // A printed expression shows its value alone; its members keep their names.
    void setTopLevelNames(bool on) { topLevelNames = on; }
    // gdb's print form of a text pointer inside a value: its address before the text.
    void setGdbPrintForms(bool on) { gdbPrintForms = on; }
    // A value in the format code; a floating value in hexadecimal, octal or binary shows its bits.
    // The console style, and the character format, print floating values in decimal.
    QString valueText(const ExpressionValue &value) const;

    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t byteSize) override;
    void endArray(int handle) override;
    // Closes the groups a listing left open.
    void end() override;

    // Whether pointers to and arrays of the type can be shown as C strings, in the console style.
    static bool isCharacterType(const QString &type);
    // Whether the type is a pointer to a pointer, which shows its address and never a text.
    static bool isPointerToPointerType(const QString &type);

    // The symbol at exactly an address, or an empty text; a pointer to a pointer shows it after
    // its address, as "<name>".
    std::function<QString(uint64_t)> symbolAt;

private:
    struct Level {
        bool array;
        bool truncated;
        int items;
    };
    // What differs between the IDE's and the console's printing.
    struct Style {
        const char *assign;
        const char *cutMark;
        bool zeroLimitListsAll;
        bool membersNamed;
        bool anyCharacterType;
        // An item without a name still shows the assignment, so a nameless member reads "=value".
        bool namelessAssigned;
        bool floatsInDecimal;
    };
    TextVariableView(const Style &style, int format, int arrayLimit, bool showTypes, bool showNames, bool showValues,
                     bool showStrings, const QString &floatFormat, bool expand, bool addresses,
                     bool newlineSeparated);
    bool isStringPointee(const QString &type) const;
    bool isStringArray(const QString &type) const;
    // False while inside a group that is not shown or past an array's limit; else writes the
    // separator, the type, the name and the value text.
    bool startItem(const QString &name, const QString &type, const QString &value);
    bool cuts(int count) const;
    void beginGroup(const QString &name, const QString &type, const QString &extra, bool array);
    void endGroup();
    QString withAddress(const QString &extra, const QString &text) const;

    Style style;
    int format;
    int arrayLimit;
    bool showTypes, showNames, showValues, showStrings, expand, addresses, newlineSeparated;
    bool topLevelNames = true;
    bool gdbPrintForms = false;
    // What the next item's value starts with: a text's address.
    QString valuePrefix;
    QString floatFormat;
    QString output;
    // No separator is due before the next item.
    bool atListStart = true;
    std::vector<Level> levels;
    // Groups below a collapsed or cut one, whose members are not shown.
    int hiddenDepth = 0;
    bool nextArrayTruncated = false;
    ExpressionValue capturedValue;
    bool hasCapturedValue = false;
};
