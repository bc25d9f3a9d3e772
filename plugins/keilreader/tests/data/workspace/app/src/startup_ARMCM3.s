; The ARM assembler's syntax: excluded from the GCC build. Its stack and heap sizes are the
; program's.
                IF      :DEF:__STACK_SIZE
Stack_Size      EQU     __STACK_SIZE
                ELSE
Stack_Size      EQU     0x00000A00
                ENDIF
Heap_Size       EQU     0x00000300
                AREA    RESET, DATA, READONLY
                END
