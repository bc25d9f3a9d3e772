/* The start-up entry of a program that ccfront links. Its link already takes the vector table,
   the reset handler and the C start (.data copied, .bss cleared, constructors, main, exit) from
   the installation's start-up library (libcm or libarm, by core) and keeps them through the
   "_vectors" and "reset_handler" it names: a definition here would stand in for theirs, or meet
   them twice, so this file adds none. */
