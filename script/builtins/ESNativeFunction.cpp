#include "ESNativeFunction.h"

void ESNativeFunction::setUp(ESContext *)
{
}
