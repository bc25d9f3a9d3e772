#include "ARMDebuggerRegister.h"

ARMDebuggerRegister::ARMDebuggerRegister(int index, const QByteArray &name, int access, int size,
                                         const std::vector<DebuggerRegisterField> &fieldTable,
                                         uint32_t tag)
    : nameText(name)
{
    this->name = nameText.constData();
    this->start = uint64_t(tag) << 16 | uint32_t(index);
    this->size = size;
    this->access = access;
    fields = fieldTable;
}

void addRegisterViewEntry(DebuggerRegisterList &view, int index, const char *name, bool readOnly,
                          int size, const std::vector<DebuggerRegisterField> &fields, uint32_t tag)
{
    view.push_back(std::make_unique<ARMDebuggerRegister>(
        index, name, readOnly ? DebuggerRegister::ReadOnly : DebuggerRegister::ReadWrite, size,
        fields, tag));
}
