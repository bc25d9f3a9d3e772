/*
 * Turns a register description into a debugger register entry that owns its texts, so the caller's
 * field list may be discarded afterwards.
 */
#include "ETMDebuggerRegister.h"

ETMDebuggerRegister::ETMDebuggerRegister(int index, const QString &name, int access,
                                         const std::vector<ETMRegisterField> &fieldList,
                                         uint32_t tag)
{
    this->name = keep(name);
    // The tag sits above the 16-bit index: tag 0x910 with index 16 gives 0x09100010.
    number = uint64_t(tag) << 16 | uint32_t(index);
    size = 4;
    this->access = access;
    for (const ETMRegisterField &f : fieldList) {
        DebuggerRegisterField field;
        field.name = keep(f.name);
        field.start = f.low;
        field.size = f.width;
        field.start2 = f.low2;
        field.size2 = f.width2;
        for (const auto &[value, text] : f.values) {
            DebuggerRegisterEnum e;
            e.name = keep(text);
            e.value = value;
            field.enums.push_back(e);
        }
        fields.push_back(field);
    }
}

// Stores a Latin-1 copy, whose pointer lives as long as this entry.
const char *ETMDebuggerRegister::keep(const QString &text)
{
    // A deque keeps its elements in place as it grows, so the pointers stay good.
    texts.push_back(text.toLatin1());
    return texts.back().constData();
}
