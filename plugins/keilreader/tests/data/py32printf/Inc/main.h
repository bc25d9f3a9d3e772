#ifndef MAIN_H
#define MAIN_H
#include "py32f072xx_bsp_printf.h"
#endif
