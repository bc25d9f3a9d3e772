#pragma once
// The "ZuvikSys" object of pirrow: the IDE's members and one more, exit, which ends the process
// with the status a script gives.
#include "ZuvikSysESClass.h"

class PirrowZuvikSysESClass : public ZuvikSysESClass
{
public:
    enum { ExitMember = 19 };

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *install(ESContext *context) override;
};
