	.syntax unified
	.thumb
ldr r7, L
ldrb r2, [r1, #-0x28]
.balign 4
L: .word 0
