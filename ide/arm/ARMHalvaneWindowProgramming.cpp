// The JTAG chain position of the device the project debugs, as the chain explorer found it.
#include "ARMHalvaneWindow.h"

#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/PropertyClass.h>

void ARMHalvaneWindow::setTargetDebugInterfaceType(int kind, unsigned preIR, unsigned postIR, unsigned preDR,
                                                   unsigned postDR)
{
    static const struct {
        int kind;
        const char *name;
    } kinds[] = {{2, "ARM7TDI"}, {3, "ARM9TDI"}, {5, "ARM11"}, {6, "ADIv5"},
                 {7, "XScale"}, {8, "XScale7BitIR"}, {9, "Feroceon"}};
    QString type;
    for (const auto &entry : kinds)
        if (entry.kind == kind)
            type = QLatin1String(entry.name);
    StandardProjectSystem *system = projectSystem();
    ProjectElement *project = projectWindow ? projectWindow->activeProjectElement() : nullptr;
    if (!system || !project)
        return;
    const struct {
        const char *property;
        QString value;
    } values[] = {{"arm_target_debug_interface_type", type},
                  {"arm_linker_jtag_pad_pre_ir", QString::number(preIR)},
                  {"arm_linker_jtag_pad_post_ir", QString::number(postIR)},
                  {"arm_linker_jtag_pad_pre_dr", QString::number(preDR)},
                  {"arm_linker_jtag_pad_post_dr", QString::number(postDR)}};
    for (const auto &entry : values)
        if (PropertyClass *property = system->findPropertyClass(QLatin1String(entry.property)))
            system->setElementPropertyValue(project, property, QStringLiteral("Common"), entry.value);
}
