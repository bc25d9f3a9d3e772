#pragma once
// A generic options file that lists one property for each tool of the five tool lists, with the
// caller's further entries before its end.
#include <QByteArray>

inline QByteArray toolListOptionsFile(const QByteArray &furtherEntries = QByteArray())
{
    return R"(<!DOCTYPE Generic_Project_Options>
<options>
  <property tool="assembler" name="o_asm"/>
  <property tool="compiler" name="o_cc"/>
  <property tool="c_compiler" name="o_c"/>
  <property tool="cpp_compiler" name="o_cpp"/>
  <property tool="linker" name="o_link"/>
)" + furtherEntries
           + "</options>";
}
