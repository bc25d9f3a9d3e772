#include "ESNativeMath.h"

void ESNativeMath::setUp(ESContext *)
{
}
