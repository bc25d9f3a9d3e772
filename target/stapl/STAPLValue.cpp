#include "STAPLValue.h"

STAPLValue STAPLValue::scalar(int value)
{
    STAPLValue result;
    result.value = value;
    return result;
}

STAPLValue STAPLValue::array(int type, const QVector<int> &elements)
{
    STAPLValue result;
    result.type = type;
    result.elements = elements;
    return result;
}

STAPLValue STAPLValue::element(int index) const
{
    if (type == Scalar || index < 0 || index >= elements.size())
        return scalar(0);
    const int item = elements[index];
    return scalar(type == BooleanArray ? (item != 0) : item);
}
