/*
 * The per-thread control block, the thin layer over POSIX threads, locks,
 * thread storage and events, and the random-number service: a detached
 * thread that hands out the numbers of one seeded generator, one requester
 * at a time, so that random sleeps repeat for a given seed.
 */
#include <curses.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "driver.h"

namespace {

pthread_key_t gTLSKey;
pthread_mutex_t gRandomNumberCriticalSection;
DriverEvent gRandomNumberRequestEvent;
DriverEvent gRandomNumberReplyEvent;
uint32_t gRandomNumberValue;
std::atomic<bool> gRandomServiceRunning{false};

void *RandomNumberThreadStartFunction(void *) {
  srandom(gRandomNumberSeed);
  DriverLockEvent(&gRandomNumberRequestEvent);
  for (;;) {
    uint32_t next = static_cast<uint32_t>(random());
    DriverWaitForEvent(&gRandomNumberRequestEvent);
    DriverLockEvent(&gRandomNumberReplyEvent);
    gRandomNumberValue = next;
    DriverUnlockEvent(&gRandomNumberReplyEvent);
    DriverSetEvent(&gRandomNumberReplyEvent);
  }
  return nullptr;
}

}  // namespace

/* ---- portability layer ---- */

/* A thread about to wait first hands on the result lines it gathered: what
 * it printed shows while it waits. */
void DriverSleep(uint32_t seconds) {
  DriverFlushResults();
  while (seconds > 0) seconds = sleep(seconds);
}

void DriverSleepMsec(uint32_t milliseconds) {
  DriverFlushResults();
  /* napms takes an int; longer naps go in pieces. */
  while (milliseconds > 0) {
    uint32_t piece = milliseconds > 1000000 ? 1000000 : milliseconds;
    napms(static_cast<int>(piece));
    milliseconds -= piece;
  }
}

void DriverInitializeCriticalSection(pthread_mutex_t *mutex) { pthread_mutex_init(mutex, nullptr); }
void DriverEnterCriticalSection(pthread_mutex_t *mutex) { pthread_mutex_lock(mutex); }
void DriverLeaveCriticalSection(pthread_mutex_t *mutex) { pthread_mutex_unlock(mutex); }
void DriverDeleteCriticalSection(pthread_mutex_t *mutex) { pthread_mutex_destroy(mutex); }

bool DriverTLSAlloc(pthread_key_t *key) { return pthread_key_create(key, nullptr) == 0; }
void *DriverTLSGetValue(pthread_key_t key) { return pthread_getspecific(key); }
void DriverTLSSetValue(pthread_key_t key, void *value) { pthread_setspecific(key, value); }
void DriverTLSFree(pthread_key_t key) { pthread_key_delete(key); }

void DriverCreateEvent(DriverEvent *event, int type) {
  event->type = type;
  event->pending = 0;
  event->generation = 0;
  pthread_mutex_init(&event->mutex, nullptr);
  pthread_cond_init(&event->cond, nullptr);
}

void DriverLockEvent(DriverEvent *event) { pthread_mutex_lock(&event->mutex); }
void DriverUnlockEvent(DriverEvent *event) { pthread_mutex_unlock(&event->mutex); }

void DriverSetEvent(DriverEvent *event) {
  pthread_mutex_lock(&event->mutex);
  if (event->type == 1) {
    ++event->pending;
    pthread_cond_signal(&event->cond);
  } else {
    ++event->generation;
    pthread_cond_broadcast(&event->cond);
  }
  pthread_mutex_unlock(&event->mutex);
}

void DriverWaitForEvent(DriverEvent *event, uint64_t seen) {
  DriverFlushResults();
  if (event->type == 1) {
    while (event->pending == 0) pthread_cond_wait(&event->cond, &event->mutex);
    --event->pending;
  } else {
    while (event->generation == seen) pthread_cond_wait(&event->cond, &event->mutex);
  }
}

uint64_t DriverEventGeneration(DriverEvent *event) {
  pthread_mutex_lock(&event->mutex);
  uint64_t generation = event->generation;
  pthread_mutex_unlock(&event->mutex);
  return generation;
}

void DriverDeleteEvent(DriverEvent *event) {
  pthread_cond_destroy(&event->cond);
  pthread_mutex_destroy(&event->mutex);
}

/* ---- thread environment and control blocks ---- */

__thread ThreadControlBlock *tThreadControlBlock = nullptr;

bool EstablishThreadEnvironment() {
  if (!DriverTLSAlloc(&gTLSKey)) return false;
  DriverInitializeCriticalSection(&gRandomNumberCriticalSection);
  DriverCreateEvent(&gRandomNumberRequestEvent, 1);
  DriverCreateEvent(&gRandomNumberReplyEvent, 1);
  return true;
}

void CleanupThreadEnvironment() {
  /* The random-number thread may still wait on its events: they stay. */
  DriverTLSFree(gTLSKey);
}

ThreadControlBlock *CreateThreadControlBlock() {
  auto *tcb = static_cast<ThreadControlBlock *>(calloc(1, sizeof(ThreadControlBlock)));
  if (tcb == nullptr) {
    DriverPrintError(" **** malloc error creating thread control block\n");
    return nullptr;
  }
  tcb->loopDepth = -1;
  tcb->outputFile = stdout;
  DriverTLSSetValue(gTLSKey, tcb);
  tThreadControlBlock = tcb;
  DriverCreateEvent(&tcb->startedEvent, 1);
  DriverCreateEvent(&tcb->releaseEvent, 2);
  return tcb;
}


QZControlStruct *GetControlStructPtr() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb != nullptr ? &tcb->control : nullptr;
}

void DestroyThreadControlBlock() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb == nullptr) return;
  for (uint32_t level = tcb->inputDepth; level >= 1; --level) {
    if (tcb->input[level] != nullptr) fclose(tcb->input[level]);
    tcb->input[level] = nullptr;
  }
  if (tcb->input[0] != nullptr && tcb->input[0] != stdin) fclose(tcb->input[0]);
  tcb->input[0] = nullptr;
  DriverFlushResults();
  if (tcb->outputFile != nullptr && tcb->outputFile != stdout) fclose(tcb->outputFile);
  tcb->outputFile = stdout;
  EndRecordFile(tcb);
  ProcessResultFile();
  if (tcb->resultFile != nullptr) fclose(tcb->resultFile);
  tcb->resultFile = nullptr;
  if (tcb->loggingFile != nullptr) fclose(tcb->loggingFile);
  tcb->loggingFile = nullptr;
  free(tcb->outputPath);
  tcb->outputPath = nullptr;
  /* Workers launched with "lwt" and never released would wait for ever
   * while this thread joins them: release them first. */
  if (tcb->launchedCount > 0) DriverSetEvent(&tcb->releaseEvent);
  for (uint32_t i = 0; i < tcb->launchedCount; ++i) pthread_join(tcb->threads[i], nullptr);
  DriverDeleteEvent(&tcb->startedEvent);
  DriverDeleteEvent(&tcb->releaseEvent);
  free(tcb->threads);
  DriverFlushResults();
  DriverTLSSetValue(gTLSKey, nullptr);
  tThreadControlBlock = nullptr;
  free(tcb);
}

/* ---- random-number service ---- */

void LaunchRandomNumberThread() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, RandomNumberThreadStartFunction, nullptr) != 0) {
    DriverPrintError(" **** unable to start random number thread\n");
    return;
  }
  pthread_detach(thread);
  gRandomServiceRunning = true;
}

bool TakeRandomNumber(uint32_t *value) {
  if (!gRandomServiceRunning) return false;
  DriverEnterCriticalSection(&gRandomNumberCriticalSection);
  /* The request event counts its sets, so a request made before the
   * service first waits is kept until it does. */
  DriverLockEvent(&gRandomNumberReplyEvent);
  DriverSetEvent(&gRandomNumberRequestEvent);
  DriverWaitForEvent(&gRandomNumberReplyEvent);
  *value = gRandomNumberValue;
  DriverUnlockEvent(&gRandomNumberReplyEvent);
  DriverLeaveCriticalSection(&gRandomNumberCriticalSection);
  return true;
}
