/* A board's set-up at -O0, called by start-up code of the program's own that has no line information and again from main: a function with its first statement on a line of its own, one with it on the opening line and a one-line function. */
volatile unsigned clock_control, uart_control;
volatile int sink;
void board_init(void)
{
    clock_control = 0x10;
    uart_control = 3;
}
void board_brace(void) { clock_control = 0x20;
    uart_control = 5;
}
void board_line(void) { uart_control = 7; }
int main(void)
{
    board_brace(); /* call board_brace */
    board_line(); /* call board_line */
    sink = (int)clock_control;
    return 0;
}
__asm__(".section .text.reset_handler,\"ax\",%progbits\n"
        ".global reset_handler\n"
        ".type reset_handler, %function\n"
        ".thumb_func\n"
        "reset_handler:\n"
        "    ldr r0, =__stack_end__\n"
        "    mov sp, r0\n"
        "    bl board_init\n"
        "    bl board_brace\n"
        "    ldr r0, =board_line\n"
        "    blx r0\n"
        "    bl __startup_c\n"
        "    .pool\n"
        ".size reset_handler, .-reset_handler\n");
