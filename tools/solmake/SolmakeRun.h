#pragma once

// The whole solmake run over the application's arguments; the exit status.
int runSolmake();
