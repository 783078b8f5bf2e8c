/*
 * The caller's multi-form search structures in the wire layout for the
 * length of one request (the client's multi-form search and the in-server
 * library's): the FROM list with its nested and recursive queries, the
 * condition and its operands are rebuilt node by node (API and wire values
 * and status-history operands differ in size); field references, field
 * lists and sort lists have the same layout on both sides and are shared,
 * as are texts and other pointed-to value data.
 */
#ifndef QZ_WIRE_MULTIFORM_BRIDGE_H
#define QZ_WIRE_MULTIFORM_BRIDGE_H

#include <cstddef>
#include <vector>

#include "qzapi_qual.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_call_multiform.h"

namespace qz::wire {

class WireMultiForm {
 public:
  WireMultiForm() = default;
  ~WireMultiForm();
  WireMultiForm(const WireMultiForm &) = delete;
  WireMultiForm &operator=(const WireMultiForm &) = delete;

  /* Null or empty gives an empty list, null a qualifier of operation 0.
   * False: no memory, or nested deeper than kMaxDepth (what is built so
   * far is still released by the record). */
  bool FromList(const QZMultiSchemaQueryFromList *in, QzMultiSchemaQueryFromList *out, int depth = 0);
  bool Qualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct *out, int depth = 0);

  static constexpr int kMaxDepth = WireQualifier::kMaxDepth;

 private:
  void *Node(size_t size);
  bool SubQualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct **out, int depth);
  static void FieldList(const QZMultiSchemaFieldIdList &in, QzMultiSchemaFieldIdList *out);
  bool Nested(const QZMultiSchemaNestedQueryStruct &in, QzMultiSchemaNestedQueryStruct **out, int depth);
  bool Recursive(const QZMultiSchemaRecursiveQueryStruct &in, QzMultiSchemaRecursiveQueryStruct **out,
                 int depth);
  bool Operand(const QZMultiSchemaFieldValueOrArithStruct &in, QzMultiSchemaFieldValueOrArithStruct *out,
               int depth);
  std::vector<void *> nodes_;
};

/* The search's members besides the control record, the FROM list and the
 * condition: the field and sort lists share the caller's arrays (null:
 * empty; the layouts agree), the mask asks for the number of matches. */
void SetMultiSchemaSearch(QzGetListEntryWithMultiSchemaFields14In *request, const QZMultiSchemaFieldIdList *fields,
                          const QZMultiSchemaSortList *sorts, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                          QZBoolean useLocale, bool wantMatches);

}  // namespace qz::wire

#endif
