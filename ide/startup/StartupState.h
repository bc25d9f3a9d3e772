#pragma once
// What the first half of the start-up hands to the main-window assembly and the late start-up: the
// command line, the system macros, and the template search path.
#include <QString>

class HalvaneArgParse;
class SystemMacros;

struct StartupState
{
    int argc = 0;
    char **argv = nullptr;
    SystemMacros *macros = nullptr;
    HalvaneArgParse *parser = nullptr;
    QString templatesPath;
};
