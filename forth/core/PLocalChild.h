#pragma once
// A local of the definition being compiled: found before the search order while it is compiled,
// but not run by this engine, nor stored into.
#include "PCFA.h"

class PLocalChild : public PCFA
{
public:
    PLocalChild(const QString &name, qint32 index) : PCFA(name), index(index) {}
    // Throws -1 "local variable execution not supported".
    void execute(ForthInterpreter &forth) override;

    qint32 index;
};

// The item of a local's store definition; it keeps the base behaviour, failing with -265.
class PLocalStore : public pcode
{
public:
    explicit PLocalStore(PLocalChild *local) : local(local) {}

    PLocalChild *local;
};
