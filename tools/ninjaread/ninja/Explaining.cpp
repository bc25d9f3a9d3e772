#include "Explaining.h"

namespace ninja {

bool explaining = false;

}  // namespace ninja
