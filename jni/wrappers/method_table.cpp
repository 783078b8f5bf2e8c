/*
 * The method table and its lookup: rows in a fixed order, compared byte
 * for byte in that order (no index: the first equal name wins).
 */
#include "method_table.h"

#include <cstring>

QZJNI_BEGIN

const MethDescriptor gMethDescriptorTable[kMethodCount] = {
#define QZ_METHOD(name) {#name, &API##name},
#include "method_table.def"
#undef QZ_METHOD
};

/* A row too many or too few fails the build (zero-filled rows would). */
#define QZ_METHOD(name) +1
static_assert(0
#include "method_table.def"
                  == kMethodCount,
              "the method table has 175 rows");
#undef QZ_METHOD

Wrapper findMethod(const char *name) {
  for (const MethDescriptor &row : gMethDescriptorTable) {
    if (std::strcmp(row.methodName, name) == 0) {
      return row.wrapper;
    }
  }
  return nullptr;
}

QZJNI_END
