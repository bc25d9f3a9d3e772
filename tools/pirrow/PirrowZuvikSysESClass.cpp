/*
 * Adds exit to the object the base class builds and picks the handler by member id: ExitMember is
 * dealt with here, and other ids go to the base class.
 */
#include "PirrowZuvikSysESClass.h"

#include <script/ESContext.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESObjectRecord.h>

#include <cstdio>
#include <cstdlib>

ESObjectRecord *PirrowZuvikSysESClass::install(ESContext *context)
{
    ESObjectRecord *object = ZuvikSysESClass::install(context);
    ESMemberDescriptor descriptor;
    esDefineBuiltinMember(&descriptor, "exit", "ZuvikSys.prototype.exit", 1, 0, ExitMember,
                          "<b>ZuvikSys.exit(status)</b> terminates Tembrel with exit code <i>status</i>.");
    context->newBuiltinFunction(object, &descriptor, context->functionPrototype, this);
    return object;
}

void PirrowZuvikSysESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                                 ESValue *argv)
{
    if (function->memberId != ExitMember) {
        ZuvikSysESClass::call(context, function, thisObject, argc, argv);
        return;
    }
    const int status = context->toInt32(esArgument(argc, argv, 0));
    fflush(stdout);
    // std::exit does not unwind the stack, so the locals of runScripts and runPirrow are not
    // destroyed and no script text after the call runs.
    std::exit(status);
}
