#pragma once
// The software single step as the debug layers ask it of a program that makes hardware targets:
// the XScale layer runs the instruction its cached reset vector holds on the host.
class SoftwareInstructionStepper
{
public:
    static void install();
};
