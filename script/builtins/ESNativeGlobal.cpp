#include "ESNativeGlobal.h"

#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESProperty.h"

void ESNativeGlobal::setUp(ESContext *context)
{
    const ESWellKnownNames &names = esNames();
    const ESValue nan = esNumberValue(esNaN), infinity = esNumberValue(esInfinity), undefined;
    context->put(context->globalObject, ESDontEnum, names.NaN, &nan);
    context->put(context->globalObject, ESDontEnum, names.Infinity, &infinity);
    context->put(context->globalObject, ESDontEnum, names.undefined, &undefined);
}
