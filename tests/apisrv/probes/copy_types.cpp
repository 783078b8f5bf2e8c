/*
 * Compile probes of the type checks of the converters' byte copies: one
 * case per QZ_PROBE_* macro (tests/apisrv/CMakeLists.txt). A reset row and
 * a control-only body copy compile where the member types agree and fail
 * where a member has another type of the same size.
 */
#include "apisrv/body_11.h"
#include "apisrv/resets_12_14.h"

#if defined(QZ_PROBE_RESET_ROW)
/* The mask of a get-entry request, a number in both versions. */
constexpr qz::apisrv::ResetMember kRow = QZ_RESET_ROW(QzGetEntry11In, QzGetEntry12In, mask);
static_assert(kRow.size == sizeof(uint32_t), "one number");
#elif defined(QZ_PROBE_RESET_ROW_MISTYPED)
/* An entry id list read back from a list of such lists: the same size
 * (count and pointer), another type. */
constexpr qz::apisrv::ResetMember kRow = QZ_RESET_ROW(QzGetEntry11In, QzGetMultipleEntries12In, entryId);
#else
struct Ids11 {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdList ids;
};
struct Ids12 {
  QzControlStruct12 control;
  char *schema;
#if defined(QZ_PROBE_BODY_MISTYPED)
  QzInternalIdList ids; /* count and pointer too, of other elements */
#else
  QzEntryIdList ids;
#endif
};
uint32_t Down(const Ids12 *source, Ids11 *destination) { return qz::apisrv::ControlDown(source, destination); }
#endif
