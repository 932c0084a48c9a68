// Leaks that are not ours, for sanitizer runs: opening an X11 display starts D-Bus, which keeps
// a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
