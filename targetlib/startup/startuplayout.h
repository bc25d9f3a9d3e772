#ifndef STARTUPLAYOUT_H
#define STARTUPLAYOUT_H
/* What the start-up code takes from the link: the section bounds the linker script defines and
   the stack and heap sizes of the symbol definitions (their addresses are the sizes). */
extern unsigned __data_load_start__[], __data_start__[], __data_end__[];
extern unsigned __bss_start__[], __bss_end__[];
extern unsigned __stack_end__[];
extern char __STACKSIZE__[], __STACKSIZE_PROCESS__[];
extern char __STACKSIZE_IRQ__[], __STACKSIZE_FIQ__[], __STACKSIZE_SVC__[], __STACKSIZE_ABT__[],
    __STACKSIZE_UND__[];

int main(int argc, char **argv);
void exit(int status);
void __libc_init_array(void);

/* Copies ".data", zeroes ".bss", reaches the start-up completion point, runs the constructors,
   asks the debugger for the program's arguments, then runs main and exit. */
void __startup_c(void) __attribute__((noreturn));

#endif
