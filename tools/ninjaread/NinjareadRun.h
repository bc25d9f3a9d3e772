#pragma once
// ninjaread's run: the window-less start-up, the command line and the conversion of the
// "build.ninja" in the current directory. Returns the exit status.
int runNinjaread(int argc, char *argv[]);
