#pragma once
// One value of one property class at one place (a setting, a project option, a fixed text),
// read and written as text; the typed conversions interpret the text by the class's type and choices.
#include <QPointer>
#include <QString>
#include <QStringList>

class PropertyClass;
class Q3ActionGroup;
class QFont;
class QRect;

class PropertyValue
{
public:
    // Read-only as the class says.
    explicit PropertyValue(PropertyClass *propertyClass);
    // No class yet: read-only until one is given with setPropertyClass.
    PropertyValue();
    PropertyValue(const PropertyValue &) = delete;
    PropertyValue &operator=(const PropertyValue &) = delete;
    virtual ~PropertyValue();

    // The menu form of an Enumeration or Boolean value: an exclusive group of one toggle per
    // entry, built once and owned by the value; null for any other type. The widget layer builds
    // it (setActionGroupFactory), as this layer has no actions.
    Q3ActionGroup *actionGroup();
    using ActionGroupFactory = Q3ActionGroup *(*)(PropertyValue *value, QObject **owner);
    // The selector switches on the group's first action whose text is the given one.
    using ActionGroupSelector = void (*)(Q3ActionGroup *group, const QString &text);
    static void setActionGroupFactory(ActionGroupFactory factory, ActionGroupSelector selector);

    // A new value owned by the caller, the shared value itself, or null.
    virtual PropertyValue *clone() = 0;
    virtual bool isReadOnly() const;
    // True when the value is not set on its own level, so there is nothing to reset.
    virtual bool isInherited() const;
    virtual QString description() const;
    virtual void setPropertyValue(const QString &text) = 0;
    virtual QString propertyValue() const = 0;

    void setReadOnly(bool on) { readOnly = on; }
    bool autoDelete() const { return autoDeleteFlag; }
    void setAutoDelete(bool on) { autoDeleteFlag = on; }
    bool hasPropertyClass() const { return hasClass; }
    void setHasPropertyClass(bool on) { hasClass = on; }
    PropertyClass *propertyClass() const { return valueClass; }
    // Takes the class's read-only flag and stores its default; nothing for a null class.
    void setPropertyClass(PropertyClass *propertyClass);

    QString value() const { return propertyValue(); }
    // What list rows show: integers grouped by thousands with the class's suffix, a zero as the
    // class's special-value text when it has one, other types as stored.
    static QString displayText(const PropertyValue *value);
    QString lowerCaseValue() const { return value().toLower(); }
    void setValue(const QString &text);
    void setValue(const char *text);
    // Enumeration and Boolean classes store entry n; integer classes store the number.
    void setValue(int n);
    void setValue(bool on);
    // Stores the negation of the Boolean value.
    void toggle() { setValue(!boolValue()); }
    void setValue(const QStringList &items);
    void setRectValue(const QRect &rectangle);
    void setFontValue(const QFont &font);
    bool isDefault() const;
    void resetToDefault();

    // The text, or the class default when the text is empty.
    QString effectiveValue() const;
    // The effective text when the class accepts it; otherwise the class default, with a warning.
    QString validValue() const;
    int intValue() const;
    int validIntValue() const;
    bool boolValue() const;
    QStringList stringListValue(bool keepEmpty = false) const;
    // "left,top,width,height" without consulting the default; anything else is the null rectangle.
    QRect rectValue() const;

protected:
    // Shows the text as the chosen entry of the choice group, when one was built.
    void selectChoiceAction(const QString &text);

private:
    int intValueOf(const QString &text) const;
    int choiceIndex(const QString &text) const;
    QStringList choices() const;
    int classType() const;

    bool readOnly;
    bool autoDeleteFlag = false;
    bool hasClass;
    PropertyClass *valueClass;
    // The choice group, as the object to delete with the value and as the group it is.
    QPointer<QObject> companion;
    Q3ActionGroup *choiceGroup = nullptr;
};

// The font the effective text describes; the fallback when the text is empty.
QFont fontFromPropertyValue(const PropertyValue *value, const QFont &fallback);
