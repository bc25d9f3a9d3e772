; The ARM assembler's syntax: excluded from the GCC build.
                AREA    RESET, DATA, READONLY
                END
