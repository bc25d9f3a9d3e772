#include "BuiltinIcons.h"
#include "SVGIconEngine.h"

const QIcon &minusIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8 H13" stroke="$(TextColor)" stroke-width="2"/></svg>)svg",
                                          false);
    return icon;
}

const QIcon &plusIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8 H13 M8 3 V13" stroke="$(TextColor)" stroke-width="2"/></svg>)svg",
                                          false);
    return icon;
}
