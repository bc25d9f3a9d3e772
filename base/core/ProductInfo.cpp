#include "ProductInfo.h"

namespace {
const char *brandingName = "Halvane for ARM";
}

const char *corvelName()
{
    return "Halvane";
}

const char *corvelBrandingName()
{
    return brandingName;
}

void setCorvelBrandingName(const char *name)
{
    brandingName = name;
}

const char *productName()
{
    return "Quenmark";
}

int majorVersion()
{
    return 5;
}

int minorVersion()
{
    return 4;
}

int revisionNumber()
{
    return 0;
}

const char *platformName()
{
    return "ARM";
}

int targetId()
{
    return 8;
}
