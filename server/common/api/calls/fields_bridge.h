/*
 * Field definitions between the caller's API structures and the wire
 * records of the field calls: mappings, default values, permission lists,
 * limits of every data type and display-instance lists.
 *
 * Mappings and most limit arms have the same layout in both worlds and
 * are shared (requests) or moved (replies) as they are. Display instances
 * and value lists differ (a wire value carries one member more), and the
 * qualifiers of table and query-menu limits are rebuilt node by node, so
 * those cross through arrays built here: a request's belong to a
 * FieldRequestParts record that lives as long as the request; a reply's
 * are handed to the caller. Property lists, qualifiers, permission lists
 * and the lists of shared layout cross with the form structures' pieces
 * (forms_bridge.h).
 */
#ifndef QZ_CALLS_FIELDS_BRIDGE_H
#define QZ_CALLS_FIELDS_BRIDGE_H

#include <vector>

#include "calls/forms_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "wire/limit_bridge.h"
#include "wire/wire_records.h"

namespace qz::calls {

/* What one request needs beyond the caller's own data. */
class FieldRequestParts : public qz::wire::LimitParts {
 public:
  FieldRequestParts() = default;
  ~FieldRequestParts();
  FieldRequestParts(const FieldRequestParts &) = delete;
  FieldRequestParts &operator=(const FieldRequestParts &) = delete;

  /* Each: null gives the empty or zeroed form. False: no memory (what was
   * built so far is still released with this record). */
  bool Limit(const QZFieldLimitStruct *limit, QzFieldLimitStruct14 *out);
  bool Display(const QZDisplayInstanceList *list, QzDisplayInstanceList *out);

  /* A zeroed array of `count` elements released with this record. */
  void *Array(size_t count, size_t size) override;
  bool Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) override;

 private:
  std::vector<void *> blocks_;
  WireForms forms_;
};

using qz::wire::WireDefault;
using qz::wire::WireMapping;

/* Reply members moved into the caller's structures; the reply member is
 * left empty (or, for qualifiers and property lists, copied and left to
 * the reply), so releasing the reply frees nothing the caller owns. Those
 * returning int give 0 or 154 (no memory: the output stays empty). Limits
 * and mappings cross with the wire records (wire/limit_bridge.h). */
using qz::wire::TakeLimit;
using qz::wire::TakeLimitList;
using qz::wire::TakeMapping;
using qz::wire::TakeMappingList;
using qz::wire::TakeDisplay;
using qz::wire::TakeDisplayListList;

/* A counted text of a reply made NUL-terminated in place (a server may
 * count the text without its terminator); a text that cannot be grown is
 * dropped. TakeText then moves it out, leaving the reply without it. */
void TerminateFieldText(uint32_t *length, char **text);
void TerminateFieldTexts(QzTextStringList *list);
char *TakeFieldText(uint32_t *length, char **text);

}  // namespace qz::calls

#endif
