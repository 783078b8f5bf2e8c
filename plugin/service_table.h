/*
 * The host's service table and the table of the QZI calls.
 *
 * The host hands over 510 eight-byte slots at start-up: slot 0 its
 * interface version, the others its routines. The library copies the table
 * once (QZIInitialization) and only reads it afterwards. Which slot a call
 * uses, with which procedure number and whether it changes the definition
 * cache, is data: one row per call (qzi_call_table.def).
 */
#ifndef QZI_SERVICE_TABLE_H
#define QZI_SERVICE_TABLE_H

#include <cstddef>
#include <cstdint>

#include "qziapi.h"

namespace qzi {

/* Slots of the host's own services. */
enum Slot : int {
  kSlotVersion = 0,
  kSlotServerInfo = 373,
  kSlotBeginNotice = 322,
  kSlotEndNotice = 323,
  kSlotThreadSetup = 476,
  kSlotCachePermission = 482,
  kSlotXdrOpaque = 504,
  kSlotXdrString = 505,
  kSlotXdrGuardOff = 506,
  kSlotXdrGuardOn = 507,
  kSlotXdrBytes = 508,
};

/* The routines' shapes. */
using ServiceRoutine = int (*)(void *request, void *reply, void *unused);
using ServiceRoutine2 = int (*)(void *request, void *reply);
using BeginNotice = void (*)(int one, int procedure);
using EndNotice = void (*)(int one);
using ThreadSetup = void (*)(void *record);
using CachePermission = int (*)(int procedure);

/* The record slot 476 receives: 1, 2 and 12, each in an eight-byte cell. */
struct ThreadSetupRecord {
  int64_t cells[3];
};

enum class CallId : int {
#define QZI_CALL(name, slot, procedure, cacheChanging, form, failText) name,
#include "qzi_call_table.def"
#undef QZI_CALL
  kCount
};

struct CallRow {
  const char *name;
  int slot;
  int procedure; /* 0: a direct call */
  bool cacheChanging;
  int form; /* 3: (request, reply, null); 2: (request, reply) */
  const char *failText;
};

/* The rows of the entry, user, administration and workflow calls (51)
 * and of the definition-object calls. */
constexpr size_t kCallRowCount = 51 + 14 + 12 + 6 + 6 + 18;
const CallRow &Row(CallId id);

/* State of the table: none copied, copied and refused, accepted. */
enum class TableState { kEmpty, kRefused, kAccepted };
TableState State();

/* The copied table (CopyTable); every call reads its slots. */
extern void *qzapiSvcCalls[QZI_SERVICE_SLOTS];

/* The routine in slot k (null when the slot is empty or out of range). */
inline void *SlotRoutine(int k) {
  if (k <= 0 || k >= QZI_SERVICE_SLOTS) return nullptr;
  return qzapiSvcCalls[k];
}

/* Copies the host's table and judges its version (QZIInitialization). */
void CopyTable(const void *table);
/* The host's interface version (low 32 bits of slot 0). */
uint32_t HostVersion();
void SetState(TableState state);

}  // namespace qzi

#endif
