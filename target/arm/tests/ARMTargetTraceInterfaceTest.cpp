/*
 * Checks which trace settings ARMTargetTraceInterface::filterTraceProperties makes read-only for a
 * given trace kind. TraceRows builds a property list from name and text pairs, runs the filter
 * over it and returns the names of the locked rows, which the test compares with the expected
 * list.
 */
#include "target/arm/ARMTargetTraceInterface.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include "settings/PropertyClass.h"
#include "settings/PropertyValueList.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The trace rows with the given texts as values, and which of them the filter made read-only.
class TraceRows
{
public:
    explicit TraceRows(std::vector<std::pair<const char *, const char *>> rows)
    {
        for (const auto &[name, text] : rows) {
            // The value keeps working with a raw pointer to its class, and the list with one to
            // the value. Holding both through unique_ptr keeps those addresses fixed while the
            // vectors grow.
            classes.push_back(std::make_unique<PropertyClass>(name, PropertyType::String, QString(), QString(),
                                                              QString(), QString(), QString(), 0));
            owned.push_back(std::make_unique<TargetInterfacePropertyValue>(classes.back().get()));
            owned.back()->setPropertyValue(text);
            list.append(owned.back().get());
        }
    }
    QStringList readOnly()
    {
        // The filter works in place on the values in list, so the loop below reads its effect from
        // owned. Names come out in row order, which the expected lists have to follow.
        ARMTargetTraceInterface::filterTraceProperties(nullptr, nullptr, QString(), list);
        QStringList names;
        for (const auto &value : owned)
            if (value->isReadOnly())
                names << value->propertyClass()->name();
        return names;
    }
private:
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::vector<std::unique_ptr<TargetInterfacePropertyValue>> owned;
    // Last, so it goes before the values it looks at when it is destroyed.
    PropertyValueList list{0};
};

} // namespace

TEST(ARMTargetTraceInterface, TheTraceKindDecidesWhichRowsAreReadOnly)
{
    const std::vector<std::pair<const char *, const char *>> common = {
        {"arm_target_trace_port_size", "4-bit"}, {"arm_target_mtb_ram_size", "1024 bytes"},
        {"arm_target_trace_SWO_speed", "2000000"}, {"arm_target_etm_trace_id", "1"}};
    // Copies the common rows for each case, so that a row locked in one case cannot carry over to
    // the next.
    auto with = [&](const char *kind, const char *libraryIO) {
        auto rows = common;
        rows.push_back({"arm_target_trace_interface_type", kind});
        rows.push_back({"LIBRARY_IO_TYPE", libraryIO});
        return TraceRows(rows).readOnly();
    };
    // With no trace interface the SWO speed depends on the library I/O type: it stays editable for
    // "SWO (ITM)" and is locked for "RTT".
    EXPECT_EQ(with("None", "SWO (ITM)"), (QStringList{"arm_target_trace_port_size", "arm_target_mtb_ram_size"}));
    EXPECT_EQ(with("None", "RTT"), (QStringList{"arm_target_trace_port_size", "arm_target_mtb_ram_size",
                                                "arm_target_trace_SWO_speed"}));
    EXPECT_EQ(with("TracePort", ""), (QStringList{"arm_target_mtb_ram_size", "arm_target_trace_SWO_speed"}));
    EXPECT_EQ(with("MTB", ""), (QStringList{"arm_target_trace_port_size", "arm_target_trace_SWO_speed"}));
    // ETM locks none of the rows, not even the SWO speed.
    EXPECT_EQ(with("ETM", ""), QStringList());
}
