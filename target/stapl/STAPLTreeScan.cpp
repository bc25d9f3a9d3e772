// IRSCAN and DRSCAN of the STAPL executor, over the JTAG interface in use.
#include "STAPLException.h"
#include "STAPLRunState.h"
#include "STAPLTapWalker.h"
#include "STAPLToken.h"
#include "STAPLTree.h"
#include "TargetJTAGInterface.h"

using namespace STAPLToken;

namespace {
const int MaximumScanLength = 512;
}

void STAPLTree::scan(STAPLScope &context)
{
    const int length = child(0)->evaluateInt(context);
    if (length > MaximumScanLength)
        throw STAPLException(this, QStringLiteral("scan length '%1' too large for Brisel").arg(length));
    // A scan of no bits would shift nothing and leave the capture empty.
    if (length < 1)
        throw STAPLException(this, QStringLiteral("scan length '%1' must be at least 1").arg(length));
    STAPLValue data = child(1)->evaluateBoolArray(context);
    data.elements.resize(length);

    STAPLRunState &state = STAPLRunState::instance();
    TargetJTAGInterface *jtag = state.jtag;
    for (int i = 0; i < length; ++i)
        jtag->packScanChain(unsigned(data.elements[i] != 0), i, i);
    STAPLTapWalker::goToState(Idle);
    if (tag == IrScan) {
        jtag->scanIR(length, 1);
        state.currentState = IrUpdate;
        STAPLTapWalker::goToState(state.irStopState);
    } else {
        jtag->scanDR(length, 1);
        state.currentState = DrUpdate;
        STAPLTapWalker::goToState(state.drStopState);
    }
    STAPLValue captured = STAPLValue::array(STAPLValue::BooleanArray, QVector<int>(length));
    for (int i = 0; i < length; ++i)
        captured.elements[i] = jtag->unpackScanChain(i, i) != 0;

    if (STAPLTree *capture = child(2))
        capture->child(0)->assign(captured, context);
    STAPLTree *compare = child(3);
    if (!compare)
        return;
    const STAPLValue expected = compare->child(0)->evaluateBoolArray(context);
    const STAPLValue mask = compare->child(1)->evaluateBoolArray(context);
    if (expected.elements.size() < length)
        throw STAPLException(this, QStringLiteral("compare data array length smaller than scan data array length"));
    if (mask.elements.size() < length)
        throw STAPLException(this, QStringLiteral("compare mask array length smaller than scan data array length"));
    bool matches = true;
    for (int i = 0; i < length && matches; ++i)
        if (mask.elements[i] != 0 && captured.elements[i] != expected.elements[i])
            matches = false;
    compare->child(2)->assign(STAPLValue::scalar(matches), context);
}
