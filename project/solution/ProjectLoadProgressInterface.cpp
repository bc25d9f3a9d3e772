/*
 * Holds the out-of-line virtual destructor that destroying any implementation ends in.
 */
#include "ProjectLoadProgressInterface.h"

ProjectLoadProgressInterface::~ProjectLoadProgressInterface() = default;
