#pragma once

// The whole pkgtool run over the application's arguments; the exit status.
int runPackageTool();
