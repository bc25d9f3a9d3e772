#pragma once
// The one normalisation under which our instruction text and objdump's are compared:
// objdump's comments and symbol annotations dropped, blanks collapsed (none in register lists),
// letters lowercased,
// immediates after "#" in decimal and addresses as "0x" with lowercase digits and no
// leading zeros, and r9 to r11 by number where objdump writes "sb", "sl" and "fp".
#include <string>

namespace ObjdumpTextNormalisation {

std::string normalise(const std::string &text);

} // namespace ObjdumpTextNormalisation
