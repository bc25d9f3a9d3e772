// The target layer's recording helper, compiled into this layer's test program as well.
#include "target/core/tests/TargetTestDoubles.cpp"
