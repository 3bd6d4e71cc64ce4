// The engine fixture lands here.
