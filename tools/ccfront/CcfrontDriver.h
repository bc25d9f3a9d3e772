#pragma once
// The compiler driver's run after parsing: the mode and output names become project values,
// then the project is built, or its sources preprocessed, through the ARM project system.
class CcfrontArgParseARM;

// Returns only when the build had no error.
void buildProject(CcfrontArgParseARM &parser);
