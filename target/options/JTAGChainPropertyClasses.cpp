#include "JTAGChainPropertyClasses.h"
#include "PropertyClassTable.h"

#include "settings/PropertyClass.h"

namespace {
PropertyClass *pad(const char *key, const char *name, const char *help)
{
    return new PropertyClass(key, PropertyType::IntegerRange, 0, 1024, "Debugging", "JTAG Chain Options", name, help,
                             0, "bits", QString(), 0);
}
}

const std::vector<PropertyClass *> &JTAGChainPropertyClasses::classes()
{
    static const PropertyClassTable table({
        pad("arm_linker_jtag_pad_pre_ir", "JTAG Instruction Bits Before",
            "Specifies the number of bits to pad the JTAG instruction register with the BYPASS instruction before "
            "the target."),
        pad("arm_linker_jtag_pad_post_ir", "JTAG Instruction Bits After",
            "Specifies the number of bits to pad the JTAG instruction register with the BYPASS instruction after the "
            "target."),
        pad("arm_linker_jtag_pad_pre_dr", "JTAG Data Bits Before",
            "Specifies the number of bits to pad the JTAG data register before the target."),
        pad("arm_linker_jtag_pad_post_dr", "JTAG Data Bits After",
            "Specifies the number of bits to pad the JTAG data register after the target."),
    });
    return table.rows();
}
