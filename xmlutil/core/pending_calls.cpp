/*
 * Exported calls of the XML library that this build does not provide yet:
 * none at present; the frame stays for calls a later part adds. Each keeps the argument
 * count the client library calls it with (arguments, then the status list)
 * and answers with an error entry, so a caller gets a clear status instead
 * of a missing symbol.
 */
#include <cstdint>

#include "base/qz_messages.h"
#include "qzapi_status.h"

namespace {

[[maybe_unused]] int NotBuilt(QZStatusList *status, const char *name) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_CALL_NOT_BUILT, name);
}

}  // namespace

/* Name and number of arguments before the status list. */
#define QZXML_PENDING_CALLS(X)

#define QZXML_W1 uintptr_t
#define QZXML_W2 QZXML_W1, uintptr_t
#define QZXML_W3 QZXML_W2, uintptr_t
#define QZXML_W4 QZXML_W3, uintptr_t
#define QZXML_W5 QZXML_W4, uintptr_t
#define QZXML_W6 QZXML_W5, uintptr_t
#define QZXML_W7 QZXML_W6, uintptr_t
#define QZXML_W8 QZXML_W7, uintptr_t
#define QZXML_W9 QZXML_W8, uintptr_t
#define QZXML_W10 QZXML_W9, uintptr_t
#define QZXML_W11 QZXML_W10, uintptr_t
#define QZXML_W12 QZXML_W11, uintptr_t
#define QZXML_W13 QZXML_W12, uintptr_t
#define QZXML_W14 QZXML_W13, uintptr_t
#define QZXML_W15 QZXML_W14, uintptr_t
#define QZXML_W16 QZXML_W15, uintptr_t
#define QZXML_W17 QZXML_W16, uintptr_t
#define QZXML_W18 QZXML_W17, uintptr_t
#define QZXML_W19 QZXML_W18, uintptr_t
#define QZXML_W20 QZXML_W19, uintptr_t
#define QZXML_W21 QZXML_W20, uintptr_t
#define QZXML_W22 QZXML_W21, uintptr_t
#define QZXML_W23 QZXML_W22, uintptr_t
#define QZXML_W24 QZXML_W23, uintptr_t
#define QZXML_W25 QZXML_W24, uintptr_t
#define QZXML_W26 QZXML_W25, uintptr_t
#define QZXML_W27 QZXML_W26, uintptr_t

#define QZXML_DEFINE_PENDING(name, words)                         \
  extern "C" QZ_EXPORT int name(QZXML_W##words, QZStatusList *status); \
  int name(QZXML_W##words, QZStatusList *status) { return NotBuilt(status, #name); }

QZXML_PENDING_CALLS(QZXML_DEFINE_PENDING)

/* For the tests: the names of the pending calls. */
namespace qz::xml {
extern const char *const kPendingCalls[];
const char *const kPendingCalls[] = {
#define QZXML_PENDING_NAME(name, words) #name,
    QZXML_PENDING_CALLS(QZXML_PENDING_NAME)
#undef QZXML_PENDING_NAME
        nullptr};
}  // namespace qz::xml
