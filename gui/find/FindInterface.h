#pragma once
// What a window offers the IDE's find commands: the target they search in it, or none when the
// window searches itself some other way.
class FindTarget;

class FindInterface
{
public:
    virtual ~FindInterface() = default;
    virtual FindTarget *findTarget() = 0;
};
