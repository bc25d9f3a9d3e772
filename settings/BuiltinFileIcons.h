#pragma once
// The three small pictures that stand for files whose type brings no icon of its own.
class QPixmap;

enum class BuiltinFileIcon { BinaryType, TextType, UnknownType };

// 16 x 16, drawn once and shared; needs the GUI application.
QPixmap builtinFileIcon(BuiltinFileIcon icon);
