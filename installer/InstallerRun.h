#pragma once
// The installer's run: unpack the stub stream into a fresh private folder, start the setup program
// there with the main archive's place in the installer file, start the commands it left, and remove
// the folder again; or only unpack into a named folder and write the main archive beside it.
#include <cstdint>

// Up to 16 arguments, ending at the first null one. With wait, the status is the child's exit
// status as a signed byte, or -1 when it could not be waited for or ended by a signal; false then.
bool runProgram(const char *program, const char *const *arguments, bool wait, int *status);
// The lines "directory|program|argument..." of ".extract_commands.txt", each started without waiting.
void runExtractCommands();
// Removes the tree without following links; counts and reports each file removed.
void removeTree(const char *directory);
void extractAndRun(const char *installerPath, const char *destination, int argc, char *const *argv, bool run,
                   bool superUserCheck, int *status);
// The whole program; its exit status.
int installerMain(int argc, char *argv[]);
