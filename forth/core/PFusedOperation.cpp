#include "PFusedOperation.h"

#include <typeinfo>

PLiteralChild *plainLiteral(pcode *pusher)
{
    return typeid(*pusher) == typeid(PLiteralChild) ? static_cast<PLiteralChild *>(pusher) : nullptr;
}
