#pragma once
// A project option from a generic options file: each offered value stands for command-line arguments
// (an option text of ";"-separated arguments). The values are the class's choices.
#include "PropertyClass.h"

#include <QHash>
#include <QList>
#include <QPair>

class GenericPropertyClass : public PropertyClass
{
public:
    using Option = QPair<QString, QString>;

    // From an option element: the property attributes, then "enumeration", "values" with "option" or
    // "option2", the value children, "variant", "order" and "append".
    explicit GenericPropertyClass(const XMLElement *element);

    // The offered values in order; an empty option list gives no choices, for a Boolean class too.
    QStringList enumeration() const override;

    const QList<Option> &options() const { return optionList; }
    // Values that map to an option text without being offered.
    const QList<Option> &alternativeOptions() const { return alternativeList; }
    // The offered, then the alternative, values whose option text is two arguments joined with ";":
    // an import compares only these with pairs of adjacent arguments.
    const QList<Option> &joinedOptions() const { return joinedList; }
    // The value an option text stands for: the first offered value of that text, else the first
    // alternative one, never an empty value; empty when none does.
    QString valueOfOptionText(const QString &text) const { return valuesByOptionText.value(text); }
    // Every option text that stands for a value.
    QStringList optionTexts() const { return valuesByOptionText.keys(); }
    // The option text a stored value stands for: the first offered value of that text, else the first
    // alternative, so that a value listed twice keeps the meaning of the entry it was chosen from.
    QString optionText(const QString &value) const;
    const QString &variant() const { return variantText; }
    const QString &appendText() const { return appendValue; }

private:
    QList<Option> optionList;
    QList<Option> alternativeList;
    QList<Option> joinedList;
    QHash<QString, QString> valuesByOptionText;
    QString variantText;
    QString appendValue;
};
