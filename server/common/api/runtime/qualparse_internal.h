/*
 * Internal pieces shared by the qualification parser and the translation of
 * field references: resolving one field reference against the parse field
 * list.
 */
#ifndef QZ_RUNTIME_QUALPARSE_INTERNAL_H
#define QZ_RUNTIME_QUALPARSE_INTERNAL_H

#include "qzapi_qualparse.h"

/* What a field reference names. */
enum FieldRefKind {
  kRefField = 1,          /* a field by label or id */
  kRefCurrencyPart = 2,   /* a part of a currency field */
  kRefStatusHistory = 3,  /* a status-history entry */
};

struct FieldRef {
  FieldRefKind kind;
  QZInternalId fieldId;
  const UIFieldStruct *field; /* the list's field, or null (an id not in the list) */
  QZULong32 partTag;          /* kRefCurrencyPart: QZ_CURRENCY_PART_* */
  char currencyCode[4];       /* functional currency code */
  QZULong32 statusValue;      /* kRefStatusHistory */
  QZULong32 userOrTime;       /* kRefStatusHistory: 1 USER, 2 TIME */
};

namespace qz::runtime {

/* Resolves `text` as a label, status-history reference, currency reference
 * or field id: 0, or 1579, 1587, 1588, 1589. */
int ResolveFieldReference(const QualParseContext *parseContext, const char *text, FieldRef *ref);

/* The field with `fieldId` in the parse list, or null. */
const UIFieldStruct *FindParseField(const QualParseContext *parseContext, QZInternalId fieldId);

}  // namespace qz::runtime

#endif
