#pragma once
// The value of a STAPL expression: a scalar (integer or Boolean) or an integer or Boolean array.
#include <QVector>

class STAPLValue
{
public:
    enum Type { Scalar = 0, IntegerArray = 1, BooleanArray = 2 };

    STAPLValue() = default;
    static STAPLValue scalar(int value);
    static STAPLValue array(int type, const QVector<int> &elements);

    bool isArray() const { return type != Scalar; }
    // Element `index` as a scalar (a Boolean one as 0 or 1); 0 outside the array or for a scalar.
    STAPLValue element(int index) const;

    int type = Scalar;
    int value = 0;
    QVector<int> elements;
};
