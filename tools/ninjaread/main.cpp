#include "NinjareadRun.h"

#include <clocale>

int main(int argc, char *argv[])
{
    std::setlocale(LC_ALL, "");
    return runNinjaread(argc, argv);
}
