/* A presented sample */
int add(int a, int b) { return a + b; }
