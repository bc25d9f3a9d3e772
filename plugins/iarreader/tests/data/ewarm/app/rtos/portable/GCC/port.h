/* Supplies the port name that main.c puts in its output. */
#define PORT_NAME "gcc"
