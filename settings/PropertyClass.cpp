/*
 * Builds option descriptions from arguments, XML definition elements or GUI messages, and checks
 * and formats value texts against them. Page and group are normalised when they are stored, so
 * readers get the texts as shown. Choices given as a list pass through setEnumeration, which
 * splits off their categories; choices from GUI messages are stored directly. Validation goes from
 * isValidValue to the check for the type, and unknownChoiceText turns a refusal into an error
 * text.
 */
#include "PropertyClass.h"
#include "ElementAttributes.h"
#include "StringProvider.h"
#include "SystemMacroDescriptions.h"

#include <base/core/Logging.h>
#include <base/core/SizeTexts.h>
#include <base/core/StringHelpers.h>
#include <base/xml/XMLElement.h>

#include <QRegularExpression>
#include <QStringMatcher>

namespace {
// The macro table lives below this layer: every program that has property classes gives the system
// macros of its tables their descriptions as property classes, from before its first table.
const bool macroDescriptionsInstalled = (SystemMacroDescriptions::install(), true);

const QString booleanNo = QStringLiteral("No");
const QString booleanYes = QStringLiteral("Yes");

// Every class of a project system has its page and group shown, and the classes of one table come one after
// another with the same page and group texts: the last answer is kept (per thread) for the very same text,
// which being shared with the copy kept here cannot change meanwhile.
struct LastNormalized
{
    QString text;
    QString normalized;
};

// Text that is not an unsigned decimal number gives 0. Values above 2147483647 wrap to negative:
// "4294967295" is kept as -1, which isValidInteger turns back into 0xFFFFFFFF for a hexadecimal
// class.
int unsignedNumberOr0(const QString &text)
{
    bool ok = false;
    unsigned value = text.toUInt(&ok, 10);
    return ok ? int(value) : 0;
}
}

// Returns a reference either to the static "Common" or to the argument itself, so the caller must
// keep its configuration text alive while using the result.
const QString &PropertyClass::valueConfiguration(const QString &configuration) const
{
    static const QString common = QStringLiteral("Common");
    return configurable ? configuration : common;
}

PropertyClass::PropertyClass(const QString &name, int type, const QString &page, const QString &group,
                             const QString &shortText, const QString &longText, const QString &defaultValue,
                             int order)
    : nameText(name), groupText(group), shortText(shortText), longText(longText), defaultText(defaultValue),
      pageText(page), typeCode(type), orderValue(order)
{
    if (type == PropertyType::Boolean && defaultValue.isNull())
        defaultText = booleanNo;
    normalizePageAndGroup();
}

PropertyClass::PropertyClass(const QString &name, int type, int minimum, int maximum, const QString &page,
                             const QString &group, const QString &shortText, const QString &longText,
                             int defaultNumber, const QString &suffix, const QString &specialValueText, int order)
    : nameText(name), groupText(group), shortText(shortText), longText(longText), suffixText(suffix),
      specialText(specialValueText), pageText(page), typeCode(type), minimumValue(minimum), maximumValue(maximum),
      orderValue(order)
{
    // The casts let a negative int stand for the upper half of the unsigned range. With maximum
    // 0xFFFF, a default of 255 becomes "0x00ff".
    defaultText = type == PropertyType::IntegerHex ? formatHexValue(uint32_t(defaultNumber), uint32_t(maximum))
                                                   : QString::number(defaultNumber);
    normalizePageAndGroup();
}

PropertyClass::PropertyClass(const QString &name, int type, const QStringList &enumeration, const QString &page,
                             const QString &group, const QString &shortText, const QString &longText,
                             const QString &defaultValue, int order, unsigned char flags)
    : nameText(name), groupText(group), shortText(shortText), longText(longText), defaultText(defaultValue),
      pageText(page), typeCode(type), orderValue(order), flags(flags)
{
    setEnumeration(enumeration);
    normalizePageAndGroup();
}

PropertyClass::PropertyClass(const QString &name, const QString &page, const QString &group,
                             const QString &shortText, const QString &longText, bool defaultValue, int order)
    : nameText(name), groupText(group), shortText(shortText), longText(longText),
      defaultText(defaultValue ? booleanYes : booleanNo), pageText(page), typeCode(PropertyType::Boolean),
      enumerationList({booleanNo, booleanYes}), orderValue(order)
{
    normalizePageAndGroup();
}

PropertyClass::PropertyClass(const XMLElement *element)
{
    nameText = elementAttributeText(element, "name");
    typeCode = propertyTypeFromElementName(element->attribute("type"));
    groupText = elementAttributeText(element, "group");
    shortText = elementAttributeText(element, "short");
    longText = elementAttributeText(element, "long");
    defaultText = elementAttributeText(element, "default");
    // A limit the element does not give keeps its initial value: 0 for each bound and 1 for the
    // step. With both bounds 0 the class takes any integer.
    if (element->hasAttribute("minimum"))
        minimumValue = unsignedNumberOr0(elementAttributeText(element, "minimum"));
    if (element->hasAttribute("maximum"))
        maximumValue = unsignedNumberOr0(elementAttributeText(element, "maximum"));
    if (element->hasAttribute("singlestep"))
        singleStepValue = unsignedNumberOr0(elementAttributeText(element, "singlestep"));
    if (element->hasAttribute("enumeration"))
        setEnumeration(splitNonEmptyAtChar(';', elementAttributeText(element, "enumeration")));
    specialText = elementAttributeText(element, "specialvalue");
    orderValue = numberOr0(elementAttributeText(element, "order"), 0);
    normalizePageAndGroup();
}

PropertyClass::PropertyClass(const QString &name, int type, int order)
    : nameText(name), typeCode(type), orderValue(order)
{
    readGuiMessages(true);
}

PropertyClass::PropertyClass(const QString &name, int type, int minimum, int maximum, int order)
    : nameText(name), typeCode(type), minimumValue(minimum), maximumValue(maximum), orderValue(order)
{
    // The bounds passed in stand; the messages supply only the texts and the choices, and the step
    // keeps its initial 1.
    readGuiMessages(false);
}

PropertyClass::~PropertyClass() = default;

void PropertyClass::readGuiMessages(bool readLimits)
{
    // Without a provider the texts stay empty, and the bounds stay as the constructor set them.
    const StringProvider *provider = StringProvider::global();
    if (!provider)
        return;
    // The key is the class name followed by the suffix, so nameText must be set before this method
    // runs. A class "indent" reads "indent.page", "indent.group" and so on.
    auto message = [&](const char *suffix) { return provider->string(nameText + QLatin1String(suffix)); };
    pageText = message(".page");
    // Only a missing page is reported, and only when logMask has the bit of value 2; other missing
    // messages pass silently.
    if (pageText.isEmpty() && (logMask & 2))
        logMessage("warning", 1, "PropertyClass::PropertyClass GUIBuilder message %s not found",
                   (nameText + QLatin1String(".page")).toUtf8().constData());
    groupText = message(".group");
    shortText = message(".short");
    longText = message(".long");
    defaultText = message(".default");
    specialText = message(".special");
    // Message choices carry no categories.
    enumerationList = splitNonEmptyAtChar(';', message(".enumerates"));
    categoryList.clear();
    suffixText = message(".suffix");
    if (readLimits) {
        minimumValue = numberOr0(message(".minimum"), 10);
        maximumValue = numberOr0(message(".maximum"), 10);
        singleStepValue = numberOr0(message(".singleStep"), 10);
    }
    normalizePageAndGroup();
}

// The setters clear one source when they set the other, so at most one of them holds a text.
QString PropertyClass::longDescription() const
{
    return tableLongText ? QString::fromLatin1(tableLongText) : longText;
}

QStringList PropertyClass::enumeration() const
{
    if (typeCode == PropertyType::Boolean && enumerationList.isEmpty())
        return {booleanNo, booleanYes};
    return enumerationList;
}

void PropertyClass::setGroup(const QString &text)
{
    groupText = text;
    normalizePageAndGroup();
}

void PropertyClass::setPage(const QString &text)
{
    pageText = text;
    normalizePageAndGroup();
}

void PropertyClass::setEnumeration(const QStringList &list)
{
    enumerationList.clear();
    categoryList.clear();
    if (list.isEmpty())
        return;
    const QString separator = QStringLiteral("~~");
    // Most lists carry no categories: one search for a single character rules that out cheaply.
    if (!list.first().contains(QLatin1Char('~')) || !list.first().contains(separator)) {
        // The first entry decides for the whole list: with no "~~" there, all entries are kept as
        // they are and categoryList stays empty. A list with categories must therefore have one in
        // its first entry.
        enumerationList = list;
        return;
    }
    // Both lists grow by one for each entry, so a choice and its category share an index; an entry
    // without a separator gets a null category.
    for (const QString &entry : list) {
        int cut = entry.indexOf(separator);
        enumerationList.append(cut < 0 ? entry : entry.left(cut));
        // The text up to the next separator, as section(separator, 1, 1) takes it, without splitting all.
        const int next = cut < 0 ? -1 : entry.indexOf(separator, cut + 2);
        // For "fast~~Speed~~x", cut is 4 and next is 11, so the category is the 5 characters from
        // position 6, "Speed". Without a second separator, the length -1 takes the rest.
        categoryList.append(cut < 0 ? QString() : entry.mid(cut + 2, next < 0 ? -1 : next - cut - 2));
    }
}

void PropertyClass::setRefreshOnChange(bool on)
{
    flags = on ? flags | RefreshOnChangeFlag : flags & ~RefreshOnChangeFlag;
}

// The flag is stored inverted, so a class with no flags set trims its items.
void PropertyClass::setTrimStringListItems(bool on)
{
    flags = on ? flags & ~KeepStringListLinesFlag : flags | KeepStringListLinesFlag;
}

void PropertyClass::setPlainDigits(bool on)
{
    flags = on ? flags | PlainDigitsFlag : flags & ~PlainDigitsFlag;
}

QString PropertyClass::integerText(int64_t value) const
{
    return plainDigits() ? QString::number(value) : formatGroupedNumber(value);
}

// Uses the stored choices, so a Boolean class without its own adds no "No" or "Yes". The result is
// lower case, and a filter text must be too in order to match.
QString PropertyClass::searchText() const
{
    QString text = shortText + QLatin1Char(' ') + longDescription();
    if (!enumerationList.isEmpty())
        text += QLatin1Char(' ') + enumerationList.join(QLatin1Char(' '));
    return text.toLower();
}

// Leaves the decision to isValidValue, so empty and unoffered texts give no error. The name is a
// parameter, so the message can show another one than nameText.
QString PropertyClass::unknownChoiceText(const QString &text, const QString &name) const
{
    if ((typeCode != PropertyType::Enumeration && typeCode != PropertyType::Boolean) || isValidValue(text))
        return QString();
    return QStringLiteral("unknown value '") + text + QStringLiteral("' of property '") + name +
           QStringLiteral("'; the values are: ") + enumeration().join(QStringLiteral(", "));
}

bool PropertyClass::isValidValue(const QString &text) const
{
    // Comes before the checks by type, so an unoffered value passes even where it would fail as a
    // number or a colour.
    if (text.isEmpty() || unofferedList.contains(text))
        return true;
    switch (typeCode) {
    case PropertyType::Boolean: {
        // The choices must match exactly, but these words match in any letter case: "YES" passes
        // even when the choice is "Yes".
        static const QStringList booleanWords = {"true", "yes", "1", "false", "no", "0"};
        return enumeration().contains(text) || booleanWords.contains(text.toLower());
    }
    case PropertyType::Enumeration: {
        // Choices filled in later (themes, schemes) cannot be checked before they exist.
        QStringList choices = enumeration();
        return extraFlag() || choices.isEmpty() || choices.contains(text);
    }
    case PropertyType::Integer:
    case PropertyType::IntegerHex:
    case PropertyType::IntegerRange:
        return isValidInteger(text);
    case PropertyType::Color: {
        // "#1a2B3c" fits; the short form "#fff" and colour names such as "red" do not.
        static const QRegularExpression colorName(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        return colorName.match(text).hasMatch();
    }
    // Types without a case of their own, such as string lists, are not checked.
    default:
        return true;
    }
}

// Base 0 lets the prefix choose the number base: "0x1F" is 31, "010" is octal 8 and "10" is ten,
// even for a hexadecimal class.
bool PropertyClass::isValidInteger(const QString &text) const
{
    bool ok = false;
    // A class that never set a range (both bounds 0) takes any integer.
    bool ranged = minimumValue != 0 || maximumValue != 0;
    if (typeCode == PropertyType::IntegerHex) {
        // Hexadecimal values span the unsigned 32-bit range, so the bounds compare unsigned too.
        uint32_t value = text.toUInt(&ok, 0);
        // With bounds 0 and -1 the upper bound compares as 0xFFFFFFFF, so every 32-bit value fits.
        return ok && (!ranged || (value >= uint32_t(minimumValue) && value <= uint32_t(maximumValue)));
    }
    // Text beyond the signed 32-bit range fails the conversion, so "2147483648" is refused even
    // when the class has no range.
    int value = text.toInt(&ok, 0);
    return ok && (!ranged || (value >= minimumValue && value <= maximumValue));
}

void PropertyClass::normalizePageAndGroup()
{
    groupText = normalizedGroup(groupText);
    pageText = normalizedPage(pageText);
}

QString PropertyClass::normalizedPage(const QString &page)
{
    thread_local LastNormalized last;
    // Compares the buffers, not the characters: an equal text in another buffer is simply
    // normalised again. Keeping a copy in last.text holds the buffer, so its address cannot pass
    // to a different text.
    if (page.isSharedWith(last.text))
        return last.normalized;
    last.text = page;
    // Only the whole page text is matched; "Linker Scripts" would stay as it is.
    if (page == QLatin1String("General") || page == QLatin1String("C/C++") || page == QLatin1String("Linker"))
        last.normalized = QStringLiteral("Code");
    else if (page == QLatin1String("Debugging"))
        last.normalized = QStringLiteral("Debug");
    else
        last.normalized = page;
    return last.normalized;
}

QString PropertyClass::normalizedGroup(const QString &group)
{
    thread_local LastNormalized last;
    if (group.isSharedWith(last.text))
        return last.normalized;
    static const QStringMatcher options(QStringLiteral(" Options"));
    static const QStringMatcher settings(QStringLiteral(" Settings"));
    // " Options" is tried before " Settings", and only one cut is made: "Debug Settings Options"
    // becomes "Debug Settings". What follows the match goes too, while a group that is just
    // "Options" stays, as it lacks the leading space.
    int cut = options.indexIn(group);
    if (cut < 0)
        cut = settings.indexIn(group);
    last.text = group;
    last.normalized = cut < 0 ? group : group.left(cut);
    return last.normalized;
}

void PropertyClass::makeBuildOutputFileName()
{
    // The group is stored as "Build", since setGroup normalises it.
    setGroup(QStringLiteral("Build Options"));
    shortText = QStringLiteral("Executable File Name");
    setLongDescription(QStringLiteral("Specifies a name to override the default executable file name."));
    // The macros are stored unexpanded as part of the default text.
    defaultText = QStringLiteral("$(OutDir)/$(ProjectName)$(EXE)");
}

void PropertyClass::makeLibraryOutputFileName()
{
    setGroup(QStringLiteral("Library Options"));
    shortText = QStringLiteral("Library File Name");
    setLongDescription(QStringLiteral("Specifies a name to override the default library file name."));
    defaultText = QStringLiteral("$(OutDir)/$(ProjectName)$(LIB)");
}

void PropertyClass::setFolderFilterDescription()
{
    // Going through the setter also drops a table text, which longDescription would otherwise
    // prefer.
    setLongDescription(QStringLiteral("A filter used when adding new files to the project."));
}

void PropertyClass::setDynamicFolderFilterDescription()
{
    setLongDescription(QStringLiteral("Dynamic folder filter specification - ; seperated wildcards."));
}

QString formatHexValue(uint32_t value, uint32_t maximum)
{
    int digits = 1;
    // Each round widens the limit by one digit: for maximum 0x1000 it goes 0xF, 0xFF, 0xFFF,
    // 0xFFFF, which gives 4 digits. A maximum of 0 gives 1.
    for (uint32_t limit = 0xF; digits < 8 && maximum > limit; limit = (limit << 4) | 0xF)
        ++digits;
    // Padding only lengthens the text: with 4 digits 0x2a becomes "0x002a", and a value wider than
    // the maximum keeps all its digits.
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
}
