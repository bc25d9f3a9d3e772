#pragma once
// A node of a STAPL program tree: statement, expression or declaration. A declaration node is
// also its variable's storage, so a variable lives as long as the tree of its run.
#include "STAPLScope.h"
#include "STAPLValue.h"

#include <QString>
#include <QVector>

class STAPLTree
{
public:
    STAPLTree(int tag, const QString &name);
    virtual ~STAPLTree();
    STAPLTree(const STAPLTree &) = delete;
    STAPLTree &operator=(const STAPLTree &) = delete;

    // Child `index`, or null when it is absent.
    STAPLTree *child(int index) const { return index < children.size() ? children[index] : nullptr; }
    STAPLValue heldValue() const;
    void hold(const STAPLValue &held);

    void execute(STAPLScope &context);
    STAPLValue evaluate(STAPLScope &context);
    int evaluateInt(STAPLScope &context);
    bool evaluateBool(STAPLScope &context);
    STAPLValue evaluateBoolArray(STAPLScope &context);
    void assign(const STAPLValue &value, STAPLScope &context);
    void scan(STAPLScope &context);

    int tag;
    int number = 0;
    QString name;
    QVector<STAPLTree *> children;
    int valueType = STAPLValue::Scalar;
    int value = 0;
    QVector<int> elements;
    // Levels of nodes from this one down, which the parser bounds.
    int height = 1;

private:
    void executeList(STAPLScope &context);
    void executeFor(STAPLScope &context);
    void executePrint(STAPLScope &context);
    void call(STAPLScope &context);
    STAPLValue evaluateArithmetic(STAPLScope &context);
    STAPLValue evaluateIndex(STAPLScope &context);
    void assignIndexed(const STAPLValue &value, STAPLScope &context);
    STAPLTree *declarationOf(const QString &variable, STAPLScope &context);
};

// Throws unless the value is the scalar 0 or 1.
void checkBoolean(STAPLTree *node, const STAPLValue &value);
// Equality of two values of one type; arrays are compared as if the shorter were padded with 0.
bool compareValues(STAPLTree *node, STAPLValue a, STAPLValue b);
// The line a PRINT shows for a value.
QString printText(const STAPLValue &value);
