/*
 * One-time set-up of the date and time services: the localized month,
 * weekday and AM/PM names of the process locale, the names of the format
 * variables (from the message catalog), the numeric day order and the
 * two-digit-year cut-off. All texts live in one heap block.
 */
#include <langinfo.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "runtime/catalog_messages.h"
#include "runtime/date_time.h"
#include "runtime/os_wrappers.h"
#include "base/qz_alloc.h"
#include "base/qz_lock.h"

using qz::runtime::DateEnvValue;

pthread_mutex_t gDateTimeCriticalSection;

namespace {

qz::OnceFlag gLockOnce;
void CreateLock() { OSInitializeCriticalSection(&gDateTimeCriticalSection); }

std::atomic<bool> gInitialized{false};
DateTimeInfo gInfo;
char *gCombinedBuf = nullptr;

constexpr nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                 MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
constexpr nl_item kMonthsAbrev[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                      ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
constexpr nl_item kWeek[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
constexpr nl_item kWeekAbrv[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};

/* Catalog numbers (set 255) and default names of the three variables, in
 * the order of the block. */
struct VariableName {
  int number;
  const char *fallback;
};
constexpr VariableName kVariables[3] = {{102, "QZDATEONLY"}, {103, "QZTIMEONLY"}, {101, "QZDATE"}};

/* Number of texts in the block: 38 names, AM, PM and 3 variable names. */
constexpr int kTexts = 12 + 12 + 7 + 7 + 2 + 3;

/* Fills `texts` with the set-up texts in block order; the variable names are
 * copied into `names` (each QZ_CATALOG_BUFFER_SIZE bytes). */
void CollectTexts(const char *texts[kTexts], char names[3][QZ_CATALOG_BUFFER_SIZE]) {
  int n = 0;
  for (nl_item item : kMonths) texts[n++] = nl_langinfo(item);
  for (nl_item item : kMonthsAbrev) texts[n++] = nl_langinfo(item);
  for (nl_item item : kWeek) texts[n++] = nl_langinfo(item);
  for (nl_item item : kWeekAbrv) texts[n++] = nl_langinfo(item);
  texts[n++] = nl_langinfo(AM_STR);
  texts[n++] = nl_langinfo(PM_STR);
  for (int i = 0; i < 3; ++i) {
    QZGetMessageWithDefault(QZ_CATALOG_SET_ENVIRONMENT, kVariables[i].number, kVariables[i].fallback,
                            names[i]);
    if (names[i][0] == '\0') strcpy(names[i], kVariables[i].fallback);
    texts[n++] = names[i];
  }
}

int SetUpLocked() {
  const char *texts[kTexts];
  char names[3][QZ_CATALOG_BUFFER_SIZE];
  CollectTexts(texts, names);
  /* The locale's texts stay valid until the locale changes; they are copied
   * into the block, so later locale changes do not reach the names. */
  size_t size = 0;
  for (const char *t : texts) size += strlen(t != nullptr ? t : "") + 1;
  char *block = static_cast<char *>(qz::Malloc(size));
  if (block == nullptr) return QZ_DATE_ERR_NO_MEMORY;

  const char *copied[kTexts];
  char *w = block;
  for (int i = 0; i < kTexts; ++i) {
    const char *t = texts[i] != nullptr ? texts[i] : "";
    size_t len = strlen(t);
    memcpy(w, t, len + 1);
    copied[i] = w;
    w += len + 1;
  }
  int n = 0;
  for (auto &p : gInfo.months) p = copied[n++];
  for (auto &p : gInfo.monthsAbrev) p = copied[n++];
  for (auto &p : gInfo.week) p = copied[n++];
  for (auto &p : gInfo.weekAbrv) p = copied[n++];
  gInfo.morningTime = copied[n++];
  gInfo.afternoonTime = copied[n++];
  gInfo.dateOnlyEnv = copied[n++];
  gInfo.timeOnlyEnv = copied[n++];
  gInfo.dateEnvVar = copied[n++];
  gCombinedBuf = block;

  const char *format = DateEnvValue(gInfo.dateEnvVar);
  if (format == nullptr) format = nl_langinfo(D_T_FMT);

  QZTimestamp now = OSNow(nullptr);
  struct tm local;
  memset(&local, 0, sizeof local);
  OSLocalTime(&now, &local);
  gInfo.defaultTwoDigitYearCutoff = local.tm_year + 1900 + 29;

  /* The first month or day letter anywhere in the format decides the
   * numeric order; without either, month comes first. */
  gInfo.monthbday = 1;
  for (const char *p = format; p != nullptr && *p != '\0'; ++p) {
    if (strchr("Bbhm", *p) != nullptr) break;
    if (*p == 'd' || *p == 'e') {
      gInfo.monthbday = 0;
      break;
    }
  }
  return 0;
}

}  // namespace

void InitDateTimeCriticalSection(void) { qz::CallOnce(gLockOnce, CreateLock); }

int InitDateTimeInfo(void) {
  if (gInitialized.load(std::memory_order_acquire)) return 0;
  InitDateTimeCriticalSection();
  qz::LockGuard guard(&gDateTimeCriticalSection);
  int rc = 0;
  if (!gInitialized.load(std::memory_order_relaxed)) {
    rc = SetUpLocked();
    if (rc == 0) gInitialized.store(true, std::memory_order_release);
  }
  return rc;
}

void CleanupDateTimeInfo(void) {
  InitDateTimeCriticalSection();
  qz::LockGuard guard(&gDateTimeCriticalSection);
  if (gCombinedBuf != nullptr) {
    /* The names point into the block: the set-up is undone with it, so a
     * later call sets up again instead of reading released memory. */
    gInitialized.store(false, std::memory_order_release);
    free(gCombinedBuf);
    gCombinedBuf = nullptr;
  }
}

const DateTimeInfo &DateInfo() { return gInfo; }

namespace qz::runtime {

const char *DateEnvValue(const char *name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  return getenv(name);
}

}  // namespace qz::runtime
