#error excluded from the Debug build
