#include "Builder.h"

Builder::~Builder() = default;
