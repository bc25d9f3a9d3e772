#include "ESNativeString.h"

void ESNativeString::setUp(ESContext *)
{
}
