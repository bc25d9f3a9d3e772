/* One capability level of the formatted-input cores; the build compiles this file once per
   level, naming the level and its capabilities on the command line (CORE_NAME, CORE_INT64,
   CORE_LONG, CORE_FLOAT, CORE_CC). */
#include "scanfcore.h"

#define CORE_CHAR unsigned char
#define CORE_GETC __getc
#define CORE_UNGETC __ungetc
#include "scanfbody.h"
