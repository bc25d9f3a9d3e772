#pragma once
// The description of one configurable option: identifier, type, where it is shown, its texts,
// default, choices or integer range. A class holds no value; values point to it and must not outlive it.
#include "PropertyType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QColor;
class XMLElement;

class PropertyClass
{
public:
    // General: a Boolean class given a null default gets "No"; an empty default stays empty.
    PropertyClass(const QString &name, int type, const QString &page, const QString &group,
                  const QString &shortText, const QString &longText, const QString &defaultValue, int order);
    // Integer: the default number as decimal text, or as hexadecimal text for IntegerHex.
    PropertyClass(const QString &name, int type, int minimum, int maximum, const QString &page,
                  const QString &group, const QString &shortText, const QString &longText, int defaultNumber,
                  const QString &suffix, const QString &specialValueText, int order);
    PropertyClass(const QString &name, const QString &page, const QString &group, const QString &shortText,
                  const QString &longText, const QColor &color, int order);
    PropertyClass(const QString &name, int type, const QStringList &enumeration, const QString &page,
                  const QString &group, const QString &shortText, const QString &longText,
                  const QString &defaultValue, int order, unsigned char flags);
    PropertyClass(const QString &name, const QString &page, const QString &group, const QString &shortText,
                  const QString &longText, bool defaultValue, int order);
    // A text default would silently pick the Boolean form through the pointer-to-bool conversion.
    PropertyClass(const QString &, const QString &, const QString &, const QString &, const QString &,
                  const char *, int) = delete;
    // A property definition element; its page is set by the caller afterwards.
    explicit PropertyClass(const XMLElement *element);
    // Texts from the GUI messages named by the class name and ".page", ".group", ...
    PropertyClass(const QString &name, int type, int order);
    PropertyClass(const QString &name, int type, int minimum, int maximum, int order);
    // An unregistered copy with every attribute, to show an option a second time under another page.
    PropertyClass(const PropertyClass &) = default;
    PropertyClass &operator=(const PropertyClass &) = delete;
    virtual ~PropertyClass();

    virtual QString longDescription() const;
    // For a Boolean class without choices of its own: "No", "Yes".
    virtual QStringList enumeration() const;

    const QString &name() const { return nameText; }
    // The name as the attribute key of stored values, made once.
    const QByteArray &latin1Name() const
    {
        if (latin1NameText.isEmpty())
            latin1NameText = nameText.toLatin1();
        return latin1NameText;
    }
    void setName(const QString &text)
    {
        nameText = text;
        latin1NameText.clear();
    }
    const QString &group() const { return groupText; }
    void setGroup(const QString &text);
    const QString &page() const { return pageText; }
    void setPage(const QString &text);
    const QString &shortDescription() const { return shortText; }
    void setShortDescription(const QString &text) { shortText = text; }
    void setLongDescription(const QString &text)
    {
        longText = text;
        tableLongText = nullptr;
    }
    // A long text that lives as long as the program (an option table's), converted each time it is asked
    // for: most runs never show it, and a conversion on each asking needs no guard between threads.
    void setLongDescriptionLatin1(const char *latin1)
    {
        longText.clear();
        tableLongText = latin1;
    }
    const QString &suffix() const { return suffixText; }
    void setSuffix(const QString &text) { suffixText = text; }
    const QString &defaultValue() const { return defaultText; }
    void setDefaultValue(const QString &text) { defaultText = text; }
    const QString &specialValueText() const { return specialText; }
    void setSpecialValueText(const QString &text) { specialText = text; }
    bool isReadOnly() const { return readOnly; }
    void setReadOnly(bool on) { readOnly = on; }
    bool isConfigurable() const { return configurable; }
    void setConfigurable(bool on) { configurable = on; }
    // Where a value asked for in a configuration lives: "Common" when the class is not configurable.
    const QString &valueConfiguration(const QString &configuration) const;
    int type() const { return typeCode; }

    // The choices the class itself holds (no Boolean fallback); entries "value~~category" are split.
    const QStringList &storedEnumeration() const { return enumerationList; }
    void setEnumeration(const QStringList &list);
    const QStringList &enumerationCategories() const { return categoryList; }
    // Texts a stored value may hold that are not offered as choices but still mean something (a
    // generic option's alternative values, a spelling the queries read); they pass the value checks.
    const QStringList &unofferedValues() const { return unofferedList; }
    void setUnofferedValues(const QStringList &values) { unofferedList = values; }

    // Set: the enumeration editor also takes text that is not one of the choices.
    int extraFlag() const { return extraFlagValue & 0xff; }
    void setExtraFlag(int flag) { extraFlagValue = flag; }
    int minimum() const { return minimumValue; }
    int maximum() const { return maximumValue; }
    int singleStep() const { return singleStepValue; }
    void setSingleStep(int step) { singleStepValue = step; }
    int order() const { return orderValue; }
    void setOrder(int order) { orderValue = order; }

    bool refreshOnChange() const { return flags & RefreshOnChangeFlag; }
    void setRefreshOnChange(bool on);
    bool trimStringListItems() const { return !(flags & KeepStringListLinesFlag); }
    void setTrimStringListItems(bool on);
    // Set for a number that names something (a port) or counts bytes: its digits stay ungrouped.
    bool plainDigits() const { return flags & PlainDigitsFlag; }
    void setPlainDigits(bool on);
    // An integer value as property rows show it: digits grouped in thousands unless plainDigits.
    QString integerText(int64_t value) const;

    // Lower-case short and long texts and the choices, for filtering property lists.
    QString searchText() const;
    // Whether a value text fits the type, choices and range; empty text stands for the default and fits,
    // and so does any text of an enumeration whose choices are not set yet.
    bool isValidValue(const QString &text) const;
    // For a choice or Boolean property, the error a value outside its list gets ("unknown value 'x'
    // of property 'name'; the values are: ..."); empty when the value is allowed.
    QString unknownChoiceText(const QString &text, const QString &name) const;

    // Page and group as shown: "Build Options" is "Build"; "General", "C/C++" and "Linker" are "Code".
    void normalizePageAndGroup();
    // What normalizePageAndGroup makes of a page and of a group.
    static QString normalizedPage(const QString &page);
    static QString normalizedGroup(const QString &group);

    void makeBuildOutputFileName();
    void makeLibraryOutputFileName();
    void setFolderFilterDescription();
    void setDynamicFolderFilterDescription();

protected:
    enum { RefreshOnChangeFlag = 1, KeepStringListLinesFlag = 2, PlainDigitsFlag = 4 };

private:
    void readGuiMessages(bool readLimits);
    bool isValidInteger(const QString &text) const;

    QString nameText;

    mutable QByteArray latin1NameText;
    QString groupText;
    QString shortText;
    QString longText;
    const char *tableLongText = nullptr;
    QString suffixText;
    QString defaultText;
    QString specialText;
    QString pageText;
    bool readOnly = false;
    bool configurable = true;
    int typeCode = PropertyType::Boolean;
    QStringList enumerationList;
    QStringList categoryList;
    QStringList unofferedList;
    int extraFlagValue = 0;
    int minimumValue = 0;
    int maximumValue = 0;
    int singleStepValue = 1;
    int orderValue = 0;
    int flags = 0;
};

// "0x" and lower-case hexadecimal digits, zero-padded to as many digits as the maximum needs.
QString formatHexValue(uint32_t value, uint32_t maximum);
