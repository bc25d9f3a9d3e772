#include "ESNativeBoolean.h"

void ESNativeBoolean::setUp(ESContext *)
{
}
