#pragma once
// The instruction-set simulator target's options: its memory model, trace size and stop conditions.
#include <vector>

class PropertyClass;
class ProjectSystem;

class SimulatorPropertyClasses
{
public:
    static const std::vector<PropertyClass *> &classes();
    static void registerProjectProperties(ProjectSystem *system);
};
