#pragma once
// Prints the values a debugger listing hands over as one text: names, values in the chosen
// radix, structures in braces and arrays in brackets, read after the listing.
#include "VariableListBuilder.h"

#include <QString>
#include <functional>
#include <vector>

class TextVariableView : public VariableListBuilder
{
public:
    // Radix 16, 10, 8 or 2; 11 is unsigned decimal and 1 prints characters.
    TextVariableView(int radix, int arrayLimit, bool typeNames, bool names, bool values, bool charArraysAsStrings,
                     const QString &floatFormat, bool expand, bool addresses, bool separateLines);

    QString text() const { return output; }
    // A printed expression shows its value alone; its members keep their names.
    void setTopLevelNames(bool on) { topLevelNames = on; }
    QString valueText(const ExpressionValue &value) const;

    void addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &extra) override;
    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t count) override;
    void endArray(int handle) override;
    void end() override;

    // Whether pointers to and arrays of the type can be shown as C strings.
    static bool isCharacterType(const QString &type);
    // Whether the type is a pointer to a pointer, which shows its address and never a text.
    static bool isPointerToPointerType(const QString &type);

    // The symbol at exactly an address, or an empty text; a pointer to a pointer shows it after
    // its address, as "<name>".
    std::function<QString(uint64_t)> symbolAt;

private:
    struct Level
    {
        bool array;
        bool truncated;
        int items;
    };
    // False while inside a group that is not shown; writes the separator and the item's head.
    bool startItem(const QString &name, const QString &type, const QString &extra);
    void beginGroup(const QString &name, const QString &type, const QString &extra, bool array);
    void endGroup();

    int radix;
    int arrayLimit;
    bool typeNames, names, values, charArraysAsStrings, expand, addresses, separateLines;
    bool topLevelNames = true;
    QString floatFormat;
    QString output;
    std::vector<Level> levels;
    // Groups below a collapsed one, whose members are not shown.
    int hiddenDepth = 0;
    bool nextArrayTruncated = false;
};
