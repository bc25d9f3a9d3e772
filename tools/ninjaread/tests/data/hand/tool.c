/* Takes no arguments and returns 1 on every call. */
int tool(void) { return 1; }
