#error "a group that uVision leaves out of the build stays out"
