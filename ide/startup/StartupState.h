#pragma once
// What the first half of the start-up hands to the main-window assembly and the late start-up: the
// command line, the system macros, the template search path and the application object.
#include <QString>

class HalvaneArgParse;
class QtSingleApplication;
class SystemMacros;

struct StartupState
{
    int argc = 0;
    char **argv = nullptr;
    SystemMacros *macros = nullptr;
    HalvaneArgParse *parser = nullptr;
    QtSingleApplication *application = nullptr;
    QString templatesPath;
};
