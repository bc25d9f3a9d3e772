#include "BuiltinIcons.h"
#include "SVGIconEngine.h"

// The texts are compiled in and live as long as the program, so the engines keep pointers to them.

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

const QIcon &tickIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8.5 L6.5 12 L13 4" fill="none" stroke="#1e9a2e" stroke-width="2.5"/></svg>)svg",
                                          false);
    return icon;
}

const QIcon &crossIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M4 4 L12 12 M12 4 L4 12" stroke="#d42020" stroke-width="2.5"/></svg>)svg",
                                          false);
    return icon;
}
