/*
 * Builds entries for a debugger register view: each entry packs its tag and index into one number
 * and holds its own name text, and fieldTable turns a brace list into the bit fields an entry
 * takes.
 */
#include "ARMDebuggerRegister.h"

ARMDebuggerRegister::ARMDebuggerRegister(int index, const QByteArray &name, int access, int size,
                                         const std::vector<DebuggerRegisterField> &fieldTable,
                                         uint32_t tag)
    : nameText(name)
{
    // Taken from the member, not from the parameter, so the text lives as long as the entry.
    this->name = nameText.constData();
    // Tag 0x907 with index 8 gives 0x9070008; an index above 0xFFFF would run into the tag bits.
    this->number = uint64_t(tag) << 16 | uint32_t(index);
    this->size = size;
    this->access = access;
    flag1 = false;
    flag4 = false;
    flag2 = true;
    fields = fieldTable;
}

void addRegisterViewEntry(DebuggerRegisterList &view, int index, const char *name, bool readOnly,
                          int size, const std::vector<DebuggerRegisterField> &fields, uint32_t tag)
{
    view.push_back(std::make_unique<ARMDebuggerRegister>(
        index, name, readOnly ? DebuggerRegister::ReadOnly : DebuggerRegister::ReadWrite, size,
        fields, tag));
}

std::vector<DebuggerRegisterField>
fieldTable(std::initializer_list<std::tuple<const char *, unsigned, unsigned>> list)
{
    std::vector<DebuggerRegisterField> fields;
    for (const auto &[name, low, width] : list) {
        DebuggerRegisterField f;
        f.name = name;
        f.start = low;
        f.size = width;
        fields.push_back(f);
    }
    return fields;
}
