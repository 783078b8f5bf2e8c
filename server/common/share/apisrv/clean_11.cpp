/*
 * Clean routines of version-11 records (clean_11.h), made from
 * clean_11.def. A record of a family written by hand also holds alone the
 * members its converters rebuild (owner texts, lists of groups, users,
 * limits, form definitions and names, bulk operations and results): the
 * family's own release frees them, whichever way the record was converted.
 */
#include "apisrv/clean_11.h"

#include <cstddef>

#include "apisrv/apisrv.h"
#include "apisrv/families_11.h"
#include "wire/wire_registry.h"

namespace {

/* What a version-11 record holds alone after either conversion: what the
 * downward converter builds in it, and always its control record. */
template <class R>
int CleanAlone(XdrBool (*xdr)(XdrStream *, R *), bool reply, R *record) {
  const qz::apisrv::Family *family = qz::apisrv::FamilyBy11(qz::wire::Proc(xdr), reply);
  if (family != nullptr && family->kind == qz::apisrv::FamilyKind::kHand && family->releaseDown != nullptr)
    family->releaseDown(record);
  qz::apisrv::Release(qz::wire::Proc(xdr_QzControlStruct11), &record->control, sizeof record->control);
  return 0;
}

template <size_t N>
constexpr bool IsReply(const char (&name)[N]) {
  return N > 4 && name[N - 4] == 'O' && name[N - 3] == 'u' && name[N - 2] == 't';
}

}  // namespace

#define QZ_CLEAN11(name, Record) \
  int CleanV11Qz##name(Record *record) { return CleanAlone(xdr_##Record, IsReply(#name), record); }
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11

int CleanV11QzBulkEntryIn(QzBulkEntry11In *record) {
  return CleanAlone(xdr_QzBulkEntry11In, false, record);
}
int CleanV11QzBulkEntryOut(QzBulkEntry11Out *record) {
  return CleanAlone(xdr_QzBulkEntry11Out, true, record);
}
