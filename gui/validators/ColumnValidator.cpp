/*
 * Accepts empty text, which QIntValidator alone would call Intermediate, and leaves the rest to
 * it.
 */
#include "ColumnValidator.h"

ColumnValidator::~ColumnValidator() = default;

QValidator::State ColumnValidator::validate(QString &input, int &position) const
{
    if (input.isEmpty())
        return Acceptable;
    return QIntValidator::validate(input, position);
}
