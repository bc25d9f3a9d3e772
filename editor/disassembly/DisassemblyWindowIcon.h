#pragma once
// The picture of every disassembly editor's window: the theme's step-one-instruction icon.
class QIcon;

QIcon disassemblyWindowIcon();
