#include "WScriptESClass.h"

#include <script/ESContext.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESObjectRecord.h>

#include <cstdio>

WScriptESClass::WScriptESClass() : ESClass("WScript") {}

ESObjectRecord *WScriptESClass::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    ESMemberDescriptor echo;
    esDefineBuiltinMember(&echo, "Echo", "WScript.prototype.Echo", 1, 0, 0, nullptr);
    context->newBuiltinFunction(object, &echo, context->functionPrototype, this);
    return object;
}

void WScriptESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    if (function && function->memberId == 0) {
        // No newline is added: a script writes its own line ends.
        const QByteArray text = context->toString(esArgument(argc, argv, 0)).toLatin1();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }
    argv[0] = ESValue();
}
