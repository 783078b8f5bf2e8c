/*
 * Opening ICU on first use: both libraries once per process, every row of
 * the function list looked up by its versioned name (the name the ICU
 * headers rename it to). The libraries stay open for the process.
 */
#include "runtime/icu_loader.h"

#include <dlfcn.h>
#include <stddef.h>
#include <string.h>

#include <atomic>
#include <mutex>

namespace qz::runtime {

namespace {

#define QZ_ICU_STRING2(x) #x
#define QZ_ICU_STRING(x) QZ_ICU_STRING2(x)

struct Row {
  const char *symbol;
  size_t offset;
};

const Row kRows[] = {
#define QZ_ICU_ROW(name) {QZ_ICU_STRING(name), offsetof(IcuFunctions, name)},
    QZ_ICU_FUNCTIONS(QZ_ICU_ROW)
#undef QZ_ICU_ROW
};

const char *gUcName = "libicuuc.so." U_ICU_VERSION_SHORT;
const char *gI18nName = "libicui18n.so." U_ICU_VERSION_SHORT;

std::once_flag gOnce;
std::atomic<const IcuFunctions *> gFunctions{nullptr};

std::mutex gDefaultMutex;
char gDefaultName[128];

IcuFunctions gTable;

void Open() {
  void *uc = dlopen(gUcName, RTLD_NOW | RTLD_LOCAL);
  void *i18n = uc != nullptr ? dlopen(gI18nName, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (i18n == nullptr) {
    if (uc != nullptr) dlclose(uc);
    return;
  }
  for (const Row &row : kRows) {
    void *f = dlsym(uc, row.symbol);
    if (f == nullptr) f = dlsym(i18n, row.symbol);
    if (f == nullptr) {
      /* A library of another build: use none of it. */
      dlclose(i18n);
      dlclose(uc);
      return;
    }
    memcpy(reinterpret_cast<char *>(&gTable) + row.offset, &f, sizeof f);
  }
  {
    std::lock_guard<std::mutex> lock(gDefaultMutex);
    if (gDefaultName[0] != '\0') gTable.ucnv_setDefaultName(gDefaultName);
    gFunctions.store(&gTable);
  }
}

}  // namespace

const IcuFunctions *Icu() {
  const IcuFunctions *f = gFunctions.load(std::memory_order_acquire);
  if (f != nullptr) return f;
  std::call_once(gOnce, Open);
  return gFunctions.load(std::memory_order_acquire);
}

void IcuSetDefaultConverterName(const char *name) {
  std::lock_guard<std::mutex> lock(gDefaultMutex);
  strncpy(gDefaultName, name, sizeof gDefaultName - 1);
  gDefaultName[sizeof gDefaultName - 1] = '\0';
  const IcuFunctions *f = gFunctions.load(std::memory_order_acquire);
  if (f != nullptr) f->ucnv_setDefaultName(gDefaultName);
}

void IcuSetLibraryNamesForTest(const char *uc, const char *i18n) {
  gUcName = uc;
  gI18nName = i18n;
}

}  // namespace qz::runtime
