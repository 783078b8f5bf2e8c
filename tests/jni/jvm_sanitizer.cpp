/*
 * Sanitizer settings of every program that runs a Java virtual machine in
 * the sanitizer tree: the virtual machine handles SIGSEGV itself (safepoint
 * polls, implicit null checks), and the allocations it keeps for the life
 * of the process are not leaks of the bridge, nor is the locale path list
 * that glibc's setlocale keeps when LOCPATH is set (the locale test).
 * Programs carry them, so they hold however the program is started (ctest,
 * the benchmark smoke run).
 */
extern "C" {

__attribute__((visibility("default"), used)) const char *__asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1";
}

__attribute__((visibility("default"), used)) const char *__lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet.so\n"
         "leak:__argz_add_sep\n";
}

}
