#pragma once

// The whole pirrow run over the application's arguments; the exit status.
int runPirrow();
