/*
 * Sanitizer settings of every program that runs a Java virtual machine in
 * the sanitizer tree: the virtual machine handles SIGSEGV itself (safepoint
 * polls, implicit null checks), and the allocations it keeps for the life
 * of the process are not leaks of the bridge, nor is the locale path list
 * that glibc's setlocale keeps when LOCPATH is set (the locale test).
 * Programs carry them, so they hold however the program is started (ctest,
 * the benchmark smoke run).
 *
 * A suppression matches any frame of a block's allocation stack, and every
 * native has the virtual machine's frames below it: so the virtual
 * machine's blocks are named by the allocator frames they pass through
 * (its os::malloc family, which nothing of the bridge calls), never by its
 * libraries, and a block a native leaks is still reported
 * (jni_leak_probe).
 */
extern "C" {

__attribute__((visibility("default"), used)) const char *__asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1";
}

__attribute__((visibility("default"), used)) const char *__lsan_default_suppressions() {
  return "leak:os::malloc\nleak:os::realloc\nleak:os::strdup\n"
         "leak:__argz_add_sep\n";
}

}
