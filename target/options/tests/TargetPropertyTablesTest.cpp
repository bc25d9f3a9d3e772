// The target property tables: row texts and limits that users see, the runs each target kind
// registers, the values a GDB server type brings and the ITM time-stamp choice that turns it off.
#include "ARMHardwarePropertyClasses.h"
#include "GdbServerPropertyClasses.h"
#include "JTAGChainPropertyClasses.h"
#include "PropertyClassTable.h"
#include "SimulatorPropertyClasses.h"
#include "TargetPropertyRun.h"
#include "TracePropertyClasses.h"
#include "SystemMacros.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"
#include "target/scripts/TargetScriptPropertyClasses.h"

#include <gtest/gtest.h>

namespace {
PropertyClass *find(const char *key)
{
    for (const auto *table : {&GdbServerPropertyClasses::classes(), &JTAGChainPropertyClasses::classes(),
                              &ARMHardwarePropertyClasses::classes(), &SimulatorPropertyClasses::classes(),
                              &TracePropertyClasses::classes()})
        for (PropertyClass *row : *table)
            if (row->name() == QLatin1String(key))
                return row;
    return nullptr;
}

class TargetPropertyTablesTest : public ::testing::Test
{
protected:
    QStringList registered() const
    {
        QStringList keys;
        for (const auto &added : system.addedClasses)
            keys << added.propertyClass->name() + (added.listed ? "*" : "") + "/" + QString::number(added.category);
        return keys;
    }
    SystemMacros macros;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), nullptr, "/opt/q"};
};

TEST_F(TargetPropertyTablesTest, TablesHoldTheirRowsInOrderOnTheDebugPage)
{
    EXPECT_EQ(GdbServerPropertyClasses::classes().size(), 15u);
    EXPECT_EQ(JTAGChainPropertyClasses::classes().size(), 4u);
    EXPECT_EQ(ARMHardwarePropertyClasses::classes().size(), 46u);
    EXPECT_EQ(SimulatorPropertyClasses::classes().size(), 11u);
    EXPECT_EQ(TracePropertyClasses::classes().size(), 16u);
    EXPECT_EQ(ARMHardwarePropertyClasses::classes().back()->name(), "target_poke_instruction_script");
    EXPECT_EQ(TracePropertyClasses::classes().back()->name(), "arm_target_mtb_ram_size");
    for (const char *key : {"gdb_server_port", "arm_linker_jtag_pad_pre_ir", "arm_simulator_SP_upper",
                            "arm_target_loader_can_peek", "arm_target_mtb_ram_address"})
        EXPECT_EQ(find(key)->page(), "Debug") << key;
    EXPECT_EQ(find("arm_target_interface_speed")->group(), "Target Control");
    EXPECT_EQ(find("arm_target_loader_can_peek")->group(), "Target Loader");
}

struct RowCase
{
    const char *key;
    const char *defaultValue;
    const char *special;
    const char *suffix;
    int order;
};

TEST_F(TargetPropertyTablesTest, DefaultsSpecialValuesSuffixesAndOrder)
{
    const RowCase cases[] = {
        {"gdb_server_type", "Kestrix", "", "", 2},
        {"gdb_server_command_line", "\"$(KestrixDir)/KestrixGDBServerCLExe\" -device \"$(DeviceName)\" -silent", "",
         "", 3},
        {"gdb_server_autostart_server", "Yes", "", "", 4},
        {"gdb_server_connect_timeout", "5", "", "seconds", 13},
        {"arm_target_interface_speed", "0", "Best Possible", "Hz", 0},
        {"arm_target_loader_erase_all_timeout", "60000", "", "ms", 0},
        {"arm_linker_jtag_pad_post_dr", "0", "", "bits", 0},
        {"arm_simulator_memory_simulation_filename", "$(CorvelDir)/bin/simmemory$(HostDLL)", "", "", 0},
        {"arm_simulator_num_trace_entries", "1048576", "", "entries", 0},
        {"arm_simulator_stop_on_branch_dot", "No", "", "", 0},
        {"arm_target_trace_interface_type", "None", "", "", -100},
        {"arm_target_trace_SWO_speed", "2000000", "Auto", "Hz", -80},
        {"arm_target_trace_port_size", "4-bit", "", "", -90},
        {"arm_target_etm_trace_id", "1", "Disabled", "", 0},
        {"arm_target_itm_trace_id", "0", "Disabled", "", 0},
        {"arm_target_itm_stimulus_port_enable", "0xffffffff", "", "", 0},
        {"arm_target_itm_stimulus_port_privilege", "0x00000000", "", "", 0},
        {"arm_target_mtb_ram_address", "0x00000000", "Use MTB_BASE value", "", 0},
        {"arm_target_dwt_PC_sampling_enable", "16384", "", "", 0},
        {"arm_target_mtb_ram_size", "1024 bytes", "", "", 0},
    };
    for (const RowCase &c : cases) {
        const PropertyClass *row = find(c.key);
        ASSERT_TRUE(row) << c.key;
        EXPECT_EQ(row->defaultValue(), c.defaultValue) << c.key;
        EXPECT_EQ(row->specialValueText(), c.special) << c.key;
        EXPECT_EQ(row->suffix(), c.suffix) << c.key;
        EXPECT_EQ(row->order(), c.order) << c.key;
    }
    EXPECT_EQ(find("arm_simulator_stop_on_branch_dot")->shortDescription(), "Stop On Branch .");
    EXPECT_EQ(find("gdb_server_log_file")->type(), GdbServerPropertyClasses::FileLocation);
    const QStringList rates = find("arm_target_dwt_PC_sampling_enable")->enumeration();
    EXPECT_EQ(rates.size(), 32);
    EXPECT_EQ(rates.mid(15, 3), QStringList({"960", "1024", "2048"}));
}

TEST_F(TargetPropertyTablesTest, RangesAcceptTheirBoundsOnly)
{
    const struct
    {
        const char *key;
        const char *value;
        bool valid;
    } cases[] = {
        {"gdb_server_port", "65536", true},          {"gdb_server_port", "65537", false},
        {"arm_simulator_num_trace_entries", "0", true},
        {"arm_simulator_num_trace_entries", "1073741824", true},
        {"arm_simulator_num_trace_entries", "1073741825", false},
        {"arm_target_itm_stimulus_port_display", "-1", true},
        {"arm_target_itm_stimulus_port_display", "31", true},
        {"arm_target_itm_stimulus_port_display", "32", false},
        {"arm_target_itm_stimulus_port_display", "-2", false},
        {"arm_target_itm_stimulus_port_enable", "0xffffffff", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(find(c.key)->isValidValue(c.value), c.valid) << c.key << " " << c.value;
}

TEST_F(TargetPropertyTablesTest, OnlyTheTraceInterfaceTypeRefreshesOnChange)
{
    for (PropertyClass *row : TracePropertyClasses::classes())
        EXPECT_EQ(row->refreshOnChange(), row->name() == "arm_target_trace_interface_type") << row->name().toStdString();
    EXPECT_TRUE(find("gdb_server_type")->refreshOnChange());
}

TEST_F(TargetPropertyTablesTest, HardwareTargetsRegisterTheirRunsWithTheFactorysFlag)
{
    ARMHardwarePropertyClasses::registerProjectProperties(&system, true);
    const QStringList withFlag = registered();
    EXPECT_TRUE(withFlag.contains("arm_target_interface_type/8"));
    EXPECT_TRUE(withFlag.contains("arm_target_interface_speed/8"));
    EXPECT_FALSE(withFlag.contains("arm_target_debug_interface_type/8"));
    EXPECT_TRUE(withFlag.contains("target_loader_reset_script*/8"));
    EXPECT_TRUE(withFlag.contains("arm_target_loader_operation_timeout*/8"));
    EXPECT_TRUE(withFlag.contains("target_match_partname_script/8"));
    EXPECT_FALSE(withFlag.join(',').contains("arm_target_restrict_memory_accesses"));
    EXPECT_EQ(withFlag.size(), 46 - 1 - 9 + 2 - 2);

    SystemMacros otherMacros;
    StandardProjectSystem other{&otherMacros, QString(), QStringList(), false, QString(), nullptr, "/opt/q"};
    ARMHardwarePropertyClasses::registerProjectProperties(&other, false);
    EXPECT_EQ(other.addedClasses.size(), 46u - 1u);
    // Step 5 registers the erase-all row before the lock-range row.
    std::vector<QString> order;
    for (const auto &added : other.addedClasses)
        order.push_back(added.propertyClass->name());
    EXPECT_LT(std::find(order.begin(), order.end(), "arm_target_loader_can_erase_all"),
              std::find(order.begin(), order.end(), "arm_target_loader_can_lock_range"));
}

TEST_F(TargetPropertyTablesTest, RegisteringTwiceLeavesOneRegistration)
{
    SimulatorPropertyClasses::registerProjectProperties(&system);
    TracePropertyClasses::registerProjectProperties(&system);
    SimulatorPropertyClasses::registerProjectProperties(&system);
    registerPropertyRun(&system, JTAGChainPropertyClasses::classes(), 0, 4, false, AnyArchitecture);
    registerPropertyRun(&system, JTAGChainPropertyClasses::classes(), 0, 4, false, AnyArchitecture);
    EXPECT_EQ(system.addedClasses.size(), 11u + 16u + 4u);
    EXPECT_EQ(registered().last(), "arm_linker_jtag_pad_post_dr/0");
}

TEST_F(TargetPropertyTablesTest, ServerTypeDefaults)
{
    EXPECT_TRUE(GdbServerPropertyClasses::typeDefaults("Custom").empty());
    const std::vector<std::pair<QString, QString>> openOcd = {
        {"gdb_server_command_line", ""},
        {"gdb_server_autostart_server", "No"},
        {"gdb_server_port", "3333"},
        {"gdb_server_reset_command", "reset halt"},
        {"gdb_server_allow_memory_access_during_execution", "Yes"},
        {"gdb_server_register_access", "General and Individual"}};
    EXPECT_EQ(GdbServerPropertyClasses::typeDefaults("OpenOCD"), openOcd);
    const auto kestrix = GdbServerPropertyClasses::typeDefaults("Kestrix");
    EXPECT_EQ(kestrix[0].second, find("gdb_server_command_line")->defaultValue());
    EXPECT_EQ(kestrix[1].second, "Yes");
    EXPECT_EQ(GdbServerPropertyClasses::typeDefaults("pyOCD")[4].second, "No");
}

TEST_F(TargetPropertyTablesTest, EveryTimestampChoiceMeansWhatItSays)
{
    for (const QString &choice : find("arm_target_itm_timestamping_enable")->enumeration())
        EXPECT_EQ(TracePropertyClasses::itmTimestamping(choice),
                  choice == "Disable"  ? TracePropertyClasses::TimestampingOff
                  : choice == "Global" ? TracePropertyClasses::TimestampingGlobal
                                       : TracePropertyClasses::TimestampingLocal)
            << choice.toStdString();
    EXPECT_EQ(TracePropertyClasses::itmTimestamping("Disabled"), TracePropertyClasses::TimestampingOff);
}

TEST_F(TargetPropertyTablesTest, TheFirstArrayReusesTheScriptRows)
{
    EXPECT_EQ(TargetScriptPropertyClasses::classes().size(), 16u);
    EXPECT_EQ(find("target_reset_script"), nullptr);  // one class per row: the script rows live once
}
}

TEST(TargetPropertyRow, APlainBooleanRowWithoutADefaultDefaultsToNo)
{
    const PropertyClassTable table({plainPropertyRow("b", PropertyType::Boolean, "Debugging", "G", "B", "", "", 0),
                                    plainPropertyRow("t", PropertyType::String, "Debugging", "G", "T", "", "", 0),
                                    plainPropertyRow("y", PropertyType::Boolean, "Debugging", "G", "Y", "", "Yes", 0)});
    EXPECT_EQ(table.rows()[0]->defaultValue(), "No");
    EXPECT_EQ(table.rows()[1]->defaultValue(), "");
    EXPECT_EQ(table.rows()[2]->defaultValue(), "Yes");
}
