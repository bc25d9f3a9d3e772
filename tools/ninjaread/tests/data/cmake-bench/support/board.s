    .syntax unified
    .thumb
    .text
    .global board_start
    .type board_start, %function
board_start:
    bx lr
