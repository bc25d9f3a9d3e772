/*
 * Turns typed values into one stored text and back; the storage itself is left to the virtual
 * setPropertyValue and propertyValue. The setValue overloads end in the text form, with the
 * class's type and choices deciding how a number or bool is spelled. The number, bool and list
 * readers start from effectiveValue, so an empty text reads as the class default, while isDefault
 * and rectValue look at the stored text alone. Without a class, the type counts as String and
 * there are no choices.
 */
#include "PropertyValue.h"
#include "PropertyClass.h"
#include "PropertyType.h"

#include <base/core/Logging.h>
#include <base/core/MacroMaps.h>

#include <QObject>
#include <QRect>

namespace {
const char outOfRangeWarning[] =
    "PropertyValue::setValue(int): Setting an enumeration to a value which isn't in its enumerates";

bool warningsEnabled()
{
    return logMask & 2;
}
}

PropertyValue::PropertyValue(PropertyClass *propertyClass)
    : readOnly(propertyClass && propertyClass->isReadOnly()), hasClass(true), valueClass(propertyClass)
{
}

PropertyValue::PropertyValue() : readOnly(true), hasClass(false), valueClass(nullptr) {}

PropertyValue::~PropertyValue()
{
    // The pointer is null once something else has deleted the owner, so the owner is not deleted
    // twice.
    delete companion.data();
}

namespace {
PropertyValue::ActionGroupFactory actionGroupFactory = nullptr;
PropertyValue::ActionGroupSelector actionGroupSelector = nullptr;
}

void PropertyValue::setActionGroupFactory(ActionGroupFactory factory, ActionGroupSelector selector)
{
    actionGroupFactory = factory;
    actionGroupSelector = selector;
}

void PropertyValue::selectChoiceAction(const QString &text)
{
    // The companion check also guards choiceGroup, a plain pointer that nothing here clears when
    // the owner is destroyed.
    if (companion && actionGroupSelector)
        actionGroupSelector(choiceGroup, text);
}

Q3ActionGroup *PropertyValue::actionGroup()
{
    // Reuses the group while its owner lives; after the owner is destroyed, the next call builds a
    // new one.
    if (companion)
        return choiceGroup;
    const int type = classType();
    if (!actionGroupFactory || (type != PropertyType::Enumeration && type != PropertyType::Boolean))
        return nullptr;
    QObject *owner = nullptr;
    choiceGroup = actionGroupFactory(this, &owner);
    companion = owner;
    return choiceGroup;
}

bool PropertyValue::isReadOnly() const
{
    return readOnly;
}

bool PropertyValue::isInherited() const
{
    return true;
}

QString PropertyValue::description() const
{
    return valueClass ? valueClass->longDescription() : QString();
}

void PropertyValue::setPropertyClass(PropertyClass *propertyClass)
{
    if (!propertyClass)
        return;
    valueClass = propertyClass;
    readOnly = propertyClass->isReadOnly();
    // Stores the default without a read-only check, so a read-only class still starts from its
    // default; the subclass already sees the new class and flag at this point.
    setPropertyValue(propertyClass->defaultValue());
    hasClass = true;
}

void PropertyValue::setValue(const QString &text)
{
    setPropertyValue(text);
}

// Without this overload a string literal would pick setValue(bool), as pointer to bool is a
// built-in conversion and beats the one to QString. The bytes are read as Latin-1.
void PropertyValue::setValue(const char *text)
{
    setValue(QString::fromLatin1(text));
}

void PropertyValue::setValue(int n)
{
    int type = classType();
    if (type == PropertyType::Enumeration || type == PropertyType::Boolean) {
        QStringList entries = choices();
        // With the choices "No" and "Yes", n = 1 stores "Yes"; n = 2 or -1 stores the empty text,
        // which effectiveValue reads as the default.
        if (n >= 0 && n < entries.size()) {
            setPropertyValue(entries[n]);
            return;
        }
        if (warningsEnabled()) {
            logMessage("warning", 1, "%s", outOfRangeWarning);
            // The class cannot be null here, because classType gives String without one.
            logMessage("warning", 1, "--- setting %s to %d", valueClass->name().toUtf8().constData(), n);
        }
        setValue(QString());
    } else if (type == PropertyType::IntegerHex) {
        setValue(formatHexValue(uint32_t(n), uint32_t(valueClass->maximum())));
    } else if (type == PropertyType::Integer || type == PropertyType::IntegerRange) {
        setValue(QString::number(n));
    } else if (warningsEnabled()) {
        logMessage("warning", 1, "PropertyValue::setValue(int): Setting a non-integer property");
    }
}

void PropertyValue::setValue(bool on)
{
    // A wrong type only warns; the value is still passed on as 1 or 0.
    if (classType() != PropertyType::Boolean && warningsEnabled())
        logMessage("warning", 1, "PropertyValue::setValue(int): Setting a non-Boolean property");
    setValue(on ? 1 : 0);
}

void PropertyValue::setValue(const QStringList &items)
{
    setValue(joinStringList(items));
}

void PropertyValue::setRectValue(const QRect &rectangle)
{
    setValue(QStringLiteral("%1,%2,%3,%4")
                 .arg(rectangle.left())
                 .arg(rectangle.top())
                 .arg(rectangle.width())
                 .arg(rectangle.height()));
}

bool PropertyValue::isDefault() const
{
    return valueClass && value() == valueClass->defaultValue();
}

void PropertyValue::resetToDefault()
{
    if (valueClass)
        setValue(valueClass->defaultValue());
}

QString PropertyValue::effectiveValue() const
{
    QString text = propertyValue();
    return text.isEmpty() && valueClass ? valueClass->defaultValue() : text;
}

QString PropertyValue::validValue() const
{
    QString text = effectiveValue();
    if (!valueClass || valueClass->isValidValue(text))
        return text;
    if (warningsEnabled())
        logMessage("warning", 1, "PropertyValue: \"%s\" is not a valid value of %s, using its default \"%s\"",
                   text.toUtf8().constData(), valueClass->name().toUtf8().constData(),
                   valueClass->defaultValue().toUtf8().constData());
    return valueClass->defaultValue();
}

int PropertyValue::intValue() const
{
    return intValueOf(effectiveValue());
}

int PropertyValue::validIntValue() const
{
    return intValueOf(validValue());
}

int PropertyValue::intValueOf(const QString &text) const
{
    int type = classType();
    if (type != PropertyType::Enumeration && type != PropertyType::Boolean) {
        bool ok = false;
        // Base 0 follows the C prefixes: "0x1F" gives 31 and "010" gives 8. A text that is no int,
        // such as "abc", gives 0.
        int number = text.toInt(&ok, 0);
        return ok ? number : 0;
    }
    // An unknown choice has index -1 and counts as entry 0.
    return qMax(choiceIndex(text), 0);
}

bool PropertyValue::boolValue() const
{
    QString text = effectiveValue();
    int index = choiceIndex(text);
    // The first two entries decide by position. Other texts, and all texts when there are no
    // choices, are judged by the words below, and a word not among them is false.
    if (index == 0 || index == 1)
        return index == 1;
    QString lower = text.toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("1");
}

QStringList PropertyValue::stringListValue(bool keepEmpty) const
{
    return splitStringList(effectiveValue(), keepEmpty);
}

QRect PropertyValue::rectValue() const
{
    QString text = propertyValue();
    if (text.isNull())
        return QRect();
    // "10,20,300,200" gives left 10, top 20, width 300 and height 200; "10,20,300" and
    // "10,20,x,200" give the null rectangle.
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return QRect();
    }
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

int PropertyValue::choiceIndex(const QString &text) const
{
    return choices().indexOf(text);
}

QStringList PropertyValue::choices() const
{
    return valueClass ? valueClass->enumeration() : QStringList();
}

int PropertyValue::classType() const
{
    return valueClass ? valueClass->type() : int(PropertyType::String);
}

QString PropertyValue::displayText(const PropertyValue *value)
{
    QString text = value->propertyValue();
    const PropertyClass *propertyClass = value->propertyClass();
    if (!propertyClass)
        return text;
    const int type = propertyClass->type();
    if (type == PropertyType::Integer || type == PropertyType::IntegerRange) {
        // intValue consults the class default, so an empty text with the default "5" shows 5. A
        // hexadecimal value stays as stored and gets no suffix.
        text = propertyClass->integerText(value->intValue());
        if (!propertyClass->suffix().isEmpty())
            text += QLatin1Char(' ') + propertyClass->suffix();
    }
    // Comes last so that it replaces both number and suffix; a text that does not parse also reads
    // as 0 here.
    if ((type == PropertyType::Integer || type == PropertyType::IntegerHex || type == PropertyType::IntegerRange) &&
        value->intValue() == 0 && !propertyClass->specialValueText().isEmpty())
        text = propertyClass->specialValueText();
    return text;
}
