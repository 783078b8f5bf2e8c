/*
 * The copied service table and the rows of the calls (service_table.h).
 */
#include "service_table.h"

#include <cstring>

namespace qzi {
namespace {

constexpr CallRow kRows[] = {
#define QZI_CALL(name, slot, procedure, cacheChanging, form, failText) \
  {#name, slot, procedure, cacheChanging, form, failText},
#include "qzi_call_table.def"
#undef QZI_CALL
};
static_assert(sizeof kRows / sizeof kRows[0] == kCallRowCount, "the call table lost or gained a row");
static_assert(static_cast<size_t>(CallId::kCount) == kCallRowCount, "call ids and rows differ");

TableState tableState = TableState::kEmpty;

}  // namespace

/* Written once at start-up, before any plug-in call; read only afterwards. */
void *qzapiSvcCalls[QZI_SERVICE_SLOTS];

const CallRow &Row(CallId id) { return kRows[static_cast<int>(id)]; }

TableState State() { return tableState; }
void SetState(TableState state) { tableState = state; }

void CopyTable(const void *table) { std::memcpy(qzapiSvcCalls, table, sizeof qzapiSvcCalls); }

uint32_t HostVersion() {
  uint64_t cell = 0;
  std::memcpy(&cell, &qzapiSvcCalls[kSlotVersion], sizeof cell);
  return static_cast<uint32_t>(cell);
}

}  // namespace qzi
