/*
 * Once-per-process set-up of the client library: the process-wide locks,
 * the crypto library (kept at exit), LANG when the environment has none,
 * and the program's locale. The first
 * session start runs it through a once-only guard; later starts see the
 * done flag and skip the guard.
 */
#include <openssl/crypto.h>
#include <pthread.h>

#include <clocale>
#include <cstdlib>

#include "base/qz_lock.h"
#include "qzapi_date.h"
#include "qzapi_qualparse.h"
#include "runtime/os_wrappers.h"
#include "session/session_core.h"

pthread_mutex_t gSessionCountCriticalSection;
pthread_mutex_t gQZXMLCriticalSection;
pthread_mutex_t gGenGuidOperation;
pthread_mutex_t gUniqueGuidSeed;
unsigned char gbLibEnvironmentSetup = 0;
QZLong32 gSessionCount = 0;

namespace {

qz::OnceFlag gLocksOnce;
qz::OnceFlag gEnvironmentOnce;

void RunLockInitialization() {
  /* The date and parser locks belong to the runtime, which makes them once
   * through its own guards; the others belong to the session core. */
  InitDateTimeCriticalSection();
  InitParseInfoCriticalSection();
  OSInitializeCriticalSection(&gSessionCountCriticalSection);
  OSInitializeCriticalSection(&gQZXMLCriticalSection);
  OSInitializeCriticalSection(&gGenGuidOperation);
  OSInitializeCriticalSection(&gUniqueGuidSeed);
}

void RunUnixInitialization() {
  InitProcessLocks();
  /* The crypto library is left standing at exit: calls of other threads may
   * still be encrypting while the process exits, and its own exit handler
   * would free its locks under them. (A program that set it up before us
   * keeps its own choice.) */
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  const char *lang = std::getenv("LANG");
  if (lang == nullptr || *lang == '\0') {
    /* putenv keeps the text itself, so it stays for the life of the process. */
    static char langC[] = "LANG=C";
    putenv(langC);
  }
  std::setlocale(LC_ALL, "");
  __atomic_store_n(&gbLibEnvironmentSetup, 1, __ATOMIC_RELEASE);
}

}  // namespace

void InitProcessLocks(void) { qz::CallOnce(gLocksOnce, RunLockInitialization); }

void UNIXInitialization(void) { qz::CallOnce(gEnvironmentOnce, RunUnixInitialization); }
