#pragma once
// The start-up's environment step: the settings of the mode, the installation's changes to them, the
// command line's settings, the default fonts and the global macros; and the project-template path.
#include <QString>

class EnvironmentSettings;
class HalvaneArgParse;
class SystemMacros;

// The process's settings; they stay until the process ends.
EnvironmentSettings *createStartupEnvironment(const HalvaneArgParse &parser, SystemMacros &macros);
// The installed "LLVM" formatting style when none is chosen yet or the command line asks to start afresh.
void setUpFormattingStyle(const HalvaneArgParse &parser);
// The parser's "-templatesfile", else the mode's default search path.
QString projectTemplatesPath(const HalvaneArgParse &parser);
