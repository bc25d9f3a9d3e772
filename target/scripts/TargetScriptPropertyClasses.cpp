#include "TargetScriptPropertyClasses.h"
#include "target/options/PropertyClassTable.h"

#include "target/options/TargetPropertyRun.h"
#include "settings/PropertyClass.h"

namespace {

PropertyClass *script(const char *name, const char *shortText, const char *longText, const char *defaultValue = "")
{
    return new PropertyClass(name, PropertyType::JavaScript, "Debugging", "Target Script Options", shortText,
                             longText, defaultValue, 0);
}

std::vector<PropertyClass *> makeClasses()
{
    return {
        new PropertyClass("target_loader_erase_all", PropertyType::Enumeration, QStringList{"Yes", "No", "Default"},
                          "Debugging", "Target Loader Options", "Erase All",
                          "If set to <b>Yes</b>, all of the FLASH memory on the target will be erased prior to "
                          "downloading the application. If set to <b>No</b>, only the areas of FLASH containing the "
                          "program being downloaded will be erased. If set to <b>Default</b> the behaviour is target "
                          "specific.",
                          "Default", 0, 0),
        new PropertyClass("target_loader_no_load_sections", PropertyType::StringList, "Debugging", "Loader Options",
                          "No Load Sections",
                          "Names of (loadable) program sections or names of memory segments not to load.", QString(),
                          -84),
        new PropertyClass("target_script_file", PropertyType::FileName, "Debugging", "Target Script Options",
                          "Target Script File",
                          "The target script file, the contents of this file are prepended to script project "
                          "properties before they are executed.",
                          QString(), 0),
        script("target_reset_script", "Reset Script", "The script that is executed when the target is reset.",
               " TargetInterface.resetAndStop(1)"),
        script("target_debug_interface_reset_script", "Debug Interface Reset Script",
               "The script that is executed to reset the debug interface. If not specified the default debug "
               "interface reset will be carried out instead."),
        script("target_attach_script", "Attach Script", "The script that is executed when the target is attached to."),
        script("target_go_script", "Run Script", "The script that is executed when the target is run."),
        script("target_stop_script", "Stop Script", "The script that is executed when the target is stopped."),
        script("target_connect_script", "Connect Script",
               "The script that is executed when the target is connected to."),
        script("target_disconnect_script", "Disconnect Script",
               "The script that is executed when the target is disconnected from."),
        script("target_debug_begin_script", "Debug Begin Script",
               "The script that is executed when the debugger begins a debug session."),
        script("target_debug_end_script", "Debug End Script",
               "The script that is executed when the debugger ends a debug session."),
        script("target_load_begin_script", "Load Begin Script",
               "The script that is executed when the debugger begins a load."),
        script("target_load_end_script", "Load End Script", "The script that is executed when the debugger ends a load."),
        script("target_extras_script", "Target Extras Script",
               "The script that is executed to supply extra menu entries in the targets window context menu."),
        new PropertyClass("target_check_load_sections_fit", "Debugging", "Target Control Options",
                          "Check Load Sections Fit Target Description",
                          "Specifies whether load sections in the program match the memory segments described in "
                          "the memory map.",
                          true, 0),
    };
}

} // namespace

const std::vector<PropertyClass *> &TargetScriptPropertyClasses::classes()
{
    static const PropertyClassTable table(makeClasses());
    return table.rows();
}

bool TargetScriptPropertyClasses::listed(const PropertyClass *propertyClass)
{
    return propertyClass->name() == "target_loader_no_load_sections" || propertyClass->name() == "target_reset_script";
}
