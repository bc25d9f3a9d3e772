#pragma once
// The script class "WScript" of the command-line programs: its member Echo writes a text to
// standard output.
#include <script/ESClass.h>

class WScriptESClass : public ESClass
{
public:
    WScriptESClass();

    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
};
