#pragma once
// Thrown after an exception entry that must abandon the rest of the current instruction.
struct ExceptionRaised {
};
