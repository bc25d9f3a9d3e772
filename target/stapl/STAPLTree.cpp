// Statements of the STAPL executor.
#include "STAPLTree.h"
#include "BuildLog.h"
#include "STAPLException.h"
#include "STAPLProcedure.h"
#include "STAPLRunState.h"
#include "STAPLTapWalker.h"
#include "STAPLToken.h"
#include "STAPLTransfer.h"

using namespace STAPLToken;

namespace {
// One level of recursion of the executor, refused past its bound and undone however it ends.
class DepthGuard
{
public:
    DepthGuard(int &depth, int limit, STAPLTree *node, const char *message) : depth(depth)
    {
        if (depth >= limit)
            throw STAPLException(node, QString::fromLatin1(message).arg(limit));
        ++depth;
    }
    ~DepthGuard() { --depth; }

private:
    int &depth;
};
}

STAPLTree::STAPLTree(int tag, const QString &name) : tag(tag), name(name) {}

STAPLTree::~STAPLTree() = default;

STAPLValue STAPLTree::heldValue() const
{
    STAPLValue held;
    held.type = valueType;
    held.value = value;
    held.elements = elements;
    return held;
}

void STAPLTree::hold(const STAPLValue &held)
{
    valueType = held.type;
    value = held.value;
    elements = held.elements;
}

void STAPLTree::execute(STAPLScope &context)
{
    STAPLRunState &state = STAPLRunState::instance();
    state.countStep(this);
    const DepthGuard nested(state.executionDepth, STAPLRunState::ExecutionDepthLimit, this,
                            "statements nested deeper than %1 levels");
    switch (tag) {
    case Label:
    case Exit:
    case Push:
        return;
    case Assignment:
        child(0)->assign(child(1)->evaluate(context), context);
        return;
    case Boolean:
    case Integer: {
        if (!child(0))
            return;
        const int size = child(0)->evaluateInt(context);
        if (size < 1 || size > 16384)
            throw STAPLException(this, QStringLiteral("bad array dimension '%1' for '%2[]'").arg(size).arg(name));
        number = size;
        elements.resize(size);
        valueType = tag == Boolean ? STAPLValue::BooleanArray : STAPLValue::IntegerArray;
        return;
    }
    case Call:
        call(context);
        return;
    case If: {
        STAPLTree *branch = child(0)->evaluateBool(context) ? child(1) : child(2);
        if (branch)
            branch->execute(context);
        return;
    }
    case While:
        for (;;) {
            const STAPLValue condition = child(0)->evaluate(context);
            checkBoolean(child(0), condition);
            if (!condition.value)
                return;
            if (child(1))
                child(1)->execute(context);
            state.countStep(this);
        }
    case Repeat:
        do {
            if (child(0))
                child(0)->execute(context);
            state.countStep(this);
        } while (!child(1)->evaluateBool(context));
        return;
    case For:
        executeFor(context);
        return;
    case Goto:
        throw STAPLTransfer(name);
    case StatementList:
        executeList(context);
        return;
    case Print:
        executePrint(context);
        return;
    case IrScan:
    case DrScan:
        scan(context);
        return;
    case IrStop:
        state.irStopState = child(0)->tag;
        return;
    case DrStop:
        state.drStopState = child(0)->tag;
        return;
    case State:
        // Only the last state named is walked to.
        STAPLTapWalker::goToState(child(0)->tag);
        return;
    default:
        throw STAPLException(this, QStringLiteral("Compiler error: bad token"));
    }
}

void STAPLTree::executeList(STAPLScope &context)
{
    int next = 0;
    for (;;) {
        try {
            for (; next < children.size(); ++next)
                if (children[next])
                    children[next]->execute(context);
            return;
        } catch (const STAPLTransfer &transfer) {
            next = -1;
            for (int i = 0; i < children.size() && next < 0; ++i)
                if (children[i] && children[i]->tag == Label && children[i]->name == transfer.label)
                    next = i;
            if (next < 0)
                throw;
        }
    }
}

void STAPLTree::executeFor(STAPLScope &context)
{
    const int start = child(1)->evaluateInt(context);
    const int end = child(2)->evaluateInt(context);
    const int step = child(3)->evaluateInt(context);
    if (end < start)
        return;
    // Counted in 64 bits, so an end value at the top of the range cannot wrap the counter.
    qint64 counter = start;
    do {
        child(0)->assign(STAPLValue::scalar(int(counter)), context);
        if (child(4))
            child(4)->execute(context);
        STAPLRunState::instance().countStep(this);
        counter = qint64(child(0)->evaluateInt(context)) + step;
    } while (end >= counter);
}

void STAPLTree::executePrint(STAPLScope &context)
{
    QString text;
    for (STAPLTree *item : qAsConst(children))
        text += item->tag == PrintString ? item->name : printText(item->evaluate(context));
    STAPLRunState::instance().log()->addMessage(text, 0);
}

void STAPLTree::call(STAPLScope &context)
{
    auto *procedure = dynamic_cast<STAPLProcedure *>(context.procedures.value(name));
    if (!procedure)
        throw STAPLException(this, QStringLiteral("Compiler error: can't find procedure '%1'").arg(name));
    STAPLRunState &state = STAPLRunState::instance();
    const DepthGuard nested(state.callDepth, state.callDepthLimit, this, "CALL nesting deeper than %1 levels");
    procedure->run();
}

QString printText(const STAPLValue &value)
{
    if (value.type == STAPLValue::Scalar)
        return QString::number(value.value);
    const QVector<int> &items = value.elements;
    if (value.type == STAPLValue::IntegerArray) {
        QStringList texts;
        for (int i = items.size() - 1; i >= 0; --i)
            texts.append(QString::number(items[i]));
        return QLatin1Char('[') + texts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    QString text = QStringLiteral("$");
    for (int digit = (items.size() + 3) / 4 - 1; digit >= 0; --digit) {
        int nibble = 0;
        for (int bit = 3; bit >= 0; --bit) {
            const int index = digit * 4 + bit;
            nibble = nibble * 2 + (index < items.size() && items[index] != 0 ? 1 : 0);
        }
        text += QChar(QLatin1Char("0123456789abcdef"[nibble]));
    }
    return text;
}
