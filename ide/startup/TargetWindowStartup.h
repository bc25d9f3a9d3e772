#pragma once
// The targets window of the target form of the IDE, with the user's targets loaded.

class CorvelWindow;
struct StartupState;

// Nothing in host mode; a failure to read the definitions is shown and the start-up goes on.
void createTargetWindow(CorvelWindow *window, const StartupState &state);
