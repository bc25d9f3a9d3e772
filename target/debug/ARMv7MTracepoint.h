#pragma once
// A trace start, stop or data point of an M-profile core: an entry of the layer's tracepoint list
// whose comparator is a DWT comparator (the core's, or a micro trace buffer's) that it owns.
#include "ARMv7MDataBreakpoint.h"
#include "target/trace/ARMETMTracepoint.h"

#include <memory>

class ARMv7MTracepoint : public ARMETMTracepoint
{
public:
    explicit ARMv7MTracepoint(std::unique_ptr<ARMv7MDataBreakpoint> unit);

    void insertIntoTarget() override;
    void removeFromTarget() override;

    ARMv7MDataBreakpoint &dwtUnit() { return *unit; }
    const ARMv7MDataBreakpoint &dwtUnit() const { return *unit; }

private:
    std::unique_ptr<ARMv7MDataBreakpoint> unit;
};
