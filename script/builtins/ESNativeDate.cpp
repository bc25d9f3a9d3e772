#include "ESNativeDate.h"

void ESNativeDate::setUp(ESContext *)
{
}
