#pragma once
// The words that change which wordlists lookup searches.
#include "ForthWord.h"

// Makes the FORTH wordlist the one searched first; -50 with an empty search order.
FORTH_WORD(FForth)
