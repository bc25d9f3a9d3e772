#pragma once
// The native classes of a new context: the first creates every one into the context's class
// fields, the second runs their set-up routines once the prototype objects exist.
class ESContext;

void esCreateNativeClasses(ESContext *context);
void esSetUpNativeClasses(ESContext *context);
