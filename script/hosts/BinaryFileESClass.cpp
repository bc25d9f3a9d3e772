#include "BinaryFileESClass.h"

BinaryFileESClass::BinaryFileESClass() : ESClass("BinaryFile") {}
