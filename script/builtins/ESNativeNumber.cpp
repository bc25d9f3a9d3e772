#include "ESNativeNumber.h"

void ESNativeNumber::setUp(ESContext *)
{
}
