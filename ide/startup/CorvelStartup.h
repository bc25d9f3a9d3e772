#pragma once
// The IDE's entry: the start-up sequence from the logging options to the event loop, and what it
// leaves for the steps that assemble and restore the main window.

class GUIBuilder;
class HalvaneArgParse;
class QString;

// The installation's GUI definition, the key scheme (the user's own when there is one) and the
// settings' descriptions, read by the builder into its string table; false, after the configuration box, when the
// GUI definition or the key scheme cannot be loaded.
bool loadInterfaceDefinitions(GUIBuilder &builder);
// The colour schemes, the theme (unless "-nostyle") and the formatting style, once the settings exist.
void setUpAppearance(const HalvaneArgParse &parser);
// The fonts of the settings become the application's and the list views'; the editor margins follow.
void applyStartupFonts();

// The whole start-up and the event loop; the program's exit status.
int corvelMain(int argc, char *argv[]);
// Starts the program again, as a new process with the same words, without waiting for it.
void restartProgram(int argc, char *argv[]);
// Restarts the program with the same words when the main window asked for it, after corvelMain ended.
int halvaneMain(int argc, char *argv[]);
