#pragma once
// What the first half of the start-up hands to the main-window assembly and the late start-up: the
// command line, the system macros, the template search path and the package-system semaphore.
#include <QString>

class HalvaneArgParse;
class QSystemSemaphore;
class SystemMacros;

struct StartupState
{
    int argc = 0;
    char **argv = nullptr;
    SystemMacros *macros = nullptr;
    HalvaneArgParse *parser = nullptr;
    QString templatesPath;
    // Open for the whole run: the program that created it removes it from the system when it goes.
    QSystemSemaphore *packageSemaphore = nullptr;
};
