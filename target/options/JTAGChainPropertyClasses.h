#pragma once
// The JTAG chain options: how many bypass bits stand before and after the target.
#include <vector>

class PropertyClass;

class JTAGChainPropertyClasses
{
public:
    static const std::vector<PropertyClass *> &classes();
};
