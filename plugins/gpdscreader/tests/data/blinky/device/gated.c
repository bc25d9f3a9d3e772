#error "a file of another compiler's condition is not imported"
