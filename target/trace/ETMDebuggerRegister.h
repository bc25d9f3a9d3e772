#pragma once
// A register-view entry of the ETM v1-v3 view: it owns its name, its fields and their named
// values, which the view builds to suit the identified unit.
#include "DebuggerRegister.h"
#include "ETMRegisterField.h"

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <vector>

class ETMDebuggerRegister : public DebuggerRegister
{
public:
    ETMDebuggerRegister(int index, const QString &name, int access,
                        const std::vector<ETMRegisterField> &fieldList, uint32_t tag);

private:
    const char *keep(const QString &text);

    std::deque<QByteArray> texts;
};
