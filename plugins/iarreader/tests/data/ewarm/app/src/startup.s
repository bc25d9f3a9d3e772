; IAR's assembler syntax: excluded from the GCC build.
        SECTION CSTACK:DATA:NOROOT(3)
        END
