#pragma once
// scanf-style input for programs running on a target: results are stored through the caller's
// operations. Returns the number of assignments, or -1 when input ended before the first one.
#include "FormatArguments.h"
#include "ScanInput.h"

int __vfscanf(ScanInput *input, const char *format, FormatArguments *arguments);
