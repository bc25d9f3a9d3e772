#include "ESNativeObject.h"

void ESNativeObject::setUp(ESContext *)
{
}
