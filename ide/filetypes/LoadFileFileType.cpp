/*
 * Forwards disassembly to the handler when that is an ElfDwarfHalvaneWindow; any other handler
 * gives null.
 */
#include "LoadFileFileType.h"

#include <elfdwarf/ElfDwarfHalvaneWindow.h>

void *LoadFileFileType::disassemble(const Path &path, XMLElement *element)
{
    auto *window = dynamic_cast<ElfDwarfHalvaneWindow *>(handler());
    return window ? window->showLoadFileDisassembly(path, *this, element) : nullptr;
}
