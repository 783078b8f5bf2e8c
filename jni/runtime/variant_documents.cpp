/*
 * Variant layouts of XML document descriptors and handles, complex-entry
 * records with their options and value descriptions, object lists, entry
 * and bulk results and entry blocks (rows in variant_documents.def).
 * Complex-entry records nest through their children, so each level counts
 * against the nesting bound; a record's link to its parent never travels.
 */
#include "variant_arms.h"
#include "variant_family_rows.h"

QZJNI_BEGIN

#include "variant_documents.def"

namespace structs = qz::structs;

/* ---- documents: {docType, text or descriptor} ---- */

jobject toVariant(Ctrl ctrl, const QZXMLInputDoc &value) {
  return DescribedUnionToVariant(ctrl, structs::kXMLInputDocUnion, value.docType, value);
}
void fromVariant(Ctrl ctrl, QZXMLInputDoc &target, jobject variant) {
  DescribedUnionFromVariant(ctrl, structs::kXMLInputDocUnion, target.docType, target, variant);
}
jobject toVariant(Ctrl ctrl, const QZXMLOutputDoc &value) {
  return DescribedUnionToVariant(ctrl, structs::kXMLOutputDocUnion, value.docType, value);
}
void fromVariant(Ctrl ctrl, QZXMLOutputDoc &target, jobject variant) {
  DescribedUnionFromVariant(ctrl, structs::kXMLOutputDocUnion, target.docType, target, variant);
}

/* ---- parser handles and parsed streams never reach Java: Object[1]
 * {null}, and reading stores nothing ---- */

jobject toVariant(Ctrl, const QZXMLParsedStream &) { return VariantWriter(1).Done(); }
void fromVariant(Ctrl, QZXMLParsedStream &, jobject) {}
jobject toVariant(Ctrl, const QZXMLParserHandle &) { return VariantWriter(1).Done(); }
void fromVariant(Ctrl, QZXMLParserHandle &, jobject) {}

/* ---- get requests ---- */

/* {qualifier, formName, mapType, primaryKeyId, distinguishingKeyId,
 * foreignKeyId, fieldIdList, childList, then the names of the mapping
 * document, port, operation, input and output mappings}. */
#define QZ_GET_IN_MEMBERS                                                                                     \
  &QZComplexEntryGetIn::qualifier, &QZComplexEntryGetIn::formName, &QZComplexEntryGetIn::mapType,            \
      &QZComplexEntryGetIn::primaryKeyId, &QZComplexEntryGetIn::distinguishingKeyId,                          \
      &QZComplexEntryGetIn::foreignKeyId, &QZComplexEntryGetIn::fieldIdList, &QZComplexEntryGetIn::childList, \
      &QZComplexEntryGetIn::docMappingName, &QZComplexEntryGetIn::portName, &QZComplexEntryGetIn::operation, \
      &QZComplexEntryGetIn::inputMapping, &QZComplexEntryGetIn::outputMapping
jobject toVariant(Ctrl ctrl, const QZComplexEntryGetIn &value) {
  VariantDepth level;
  return level.TooDeep() ? nullptr : MembersToVariant<QZComplexEntryGetIn>(ctrl, value, QZ_GET_IN_MEMBERS);
}
void fromVariant(Ctrl ctrl, QZComplexEntryGetIn &target, jobject variant) {
  VariantDepth level;
  if (!level.TooDeep()) {
    MembersFromVariant<QZComplexEntryGetIn>(ctrl, target, variant, QZ_GET_IN_MEMBERS);
  }
}
#undef QZ_GET_IN_MEMBERS

/* ---- get results: {entryId, fieldList, nested result lists, null} ---- */

jobject toVariant(Ctrl ctrl, const QZComplexEntryGetOut &value) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  VariantWriter out(4);
  out.Add(toVariant(ctrl, value.entryId));
  out.Add(toVariant(ctrl, value.fieldList));
  out.Add(ListToVariant(ctrl, value.numNested, value.nested));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZComplexEntryGetOut &target, jobject variant) {
  VariantDepth level;
  VariantReader in(variant);
  if (level.TooDeep() || !in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.entryId, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.fieldList, e); });
  in.Read(2, [&](jobject e) { ListFromVariant(ctrl, e, target.numNested, target.nested); });
}

/* ---- create and set records ---- */

namespace {

/* A key of a record as a field value: {field id, value}. */
jobject KeyToVariant(Ctrl ctrl, const uint32_t &fieldId, const QZValueStruct &value) {
  VariantWriter out(2);
  out.Add(toVariant(ctrl, fieldId));
  out.Add(toVariant(ctrl, value));
  return out.Done();
}
void KeyFromVariant(Ctrl ctrl, uint32_t &fieldId, QZValueStruct &value, jobject variant) {
  VariantReader in(variant);
  if (in) {
    in.Read(0, [&](jobject e) { fromVariant(ctrl, fieldId, e); });
    in.Read(1, [&](jobject e) { fromVariant(ctrl, value, e); });
  }
}

}  // namespace

/* {schema, server, keyId, childList, fieldList, primary key, second key,
 * entryId, null}: position 2 is the foreign-key field id; the parent link
 * stays on the C side (the children say the nesting). */
jobject toVariant(Ctrl ctrl, const QZComplexEntryCreate &value) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  VariantWriter out(9);
  out.Add(toVariant(ctrl, value.schema));
  out.Add(toVariant(ctrl, value.server));
  out.Add(toVariant(ctrl, value.keyId));
  out.Add(toVariant(ctrl, value.childList));
  out.Add(toVariant(ctrl, value.fieldList));
  out.Add(KeyToVariant(ctrl, value.keyFieldId, value.keyValue));
  out.Add(KeyToVariant(ctrl, value.secondKeyFieldId, value.secondKeyValue));
  out.Add(toVariant(ctrl, value.entryId));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZComplexEntryCreate &target, jobject variant) {
  VariantDepth level;
  VariantReader in(variant);
  if (level.TooDeep() || !in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.schema, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.keyId, e); });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.childList, e); });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.fieldList, e); });
  in.Read(5, [&](jobject e) { KeyFromVariant(ctrl, target.keyFieldId, target.keyValue, e); });
  in.Read(6, [&](jobject e) { KeyFromVariant(ctrl, target.secondKeyFieldId, target.secondKeyValue, e); });
  in.Read(7, [&](jobject e) { fromVariant(ctrl, target.entryId, e); });
}

/* {schema, server, primary key, second key, keyId, childList, fieldList,
 * null}, the same way. */
jobject toVariant(Ctrl ctrl, const QZComplexEntrySet &value) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  VariantWriter out(8);
  out.Add(toVariant(ctrl, value.schema));
  out.Add(toVariant(ctrl, value.server));
  out.Add(KeyToVariant(ctrl, value.keyFieldId, value.keyValue));
  out.Add(KeyToVariant(ctrl, value.secondKeyFieldId, value.secondKeyValue));
  out.Add(toVariant(ctrl, value.keyId));
  out.Add(toVariant(ctrl, value.childList));
  out.Add(toVariant(ctrl, value.fieldList));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZComplexEntrySet &target, jobject variant) {
  VariantDepth level;
  VariantReader in(variant);
  if (level.TooDeep() || !in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.schema, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.server, e); });
  in.Read(2, [&](jobject e) { KeyFromVariant(ctrl, target.keyFieldId, target.keyValue, e); });
  in.Read(3, [&](jobject e) { KeyFromVariant(ctrl, target.secondKeyFieldId, target.secondKeyValue, e); });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.keyId, e); });
  in.Read(5, [&](jobject e) { fromVariant(ctrl, target.childList, e); });
  in.Read(6, [&](jobject e) { fromVariant(ctrl, target.fieldList, e); });
}

/* ---- bulk results: {entryCallType, the call's result} ---- */

namespace {
const VariantArm<QZBulkEntryReturn> kBulkArms[] = {
    QZ_VARIANT_ARM(QZBulkEntryReturn, "create", u.createEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "set", u.setEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "delete", u.deleteEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "merge", u.mergeEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "XML create", u.xmlCreateEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "XML set", u.xmlSetEntryRet),
    QZ_VARIANT_ARM(QZBulkEntryReturn, "XML delete", u.xmlDeleteEntryRet),
};
}  // namespace

jobject toVariant(Ctrl ctrl, const QZBulkEntryReturn &value) {
  return DescribedUnionToVariant(ctrl, structs::kBulkEntryReturnUnion, value.entryCallType, value, kBulkArms);
}
void fromVariant(Ctrl ctrl, QZBulkEntryReturn &target, jobject variant) {
  DescribedUnionFromVariant(ctrl, structs::kBulkEntryReturnUnion, target.entryCallType, target, variant,
                            kBulkArms);
}

/* ---- entry blocks: {size, bytes} ---- */

jobject toVariant(Ctrl ctrl, const QZEntryBlockStruct &value) {
  VariantWriter out(2);
  out.Add(toVariant(ctrl, value.numItems));
  out.Add(value.entryBlock == nullptr ? nullptr : BytesToVariant(value.entryBlock, value.numItems));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZEntryBlockStruct &target, jobject variant) {
  CountedBytesFromVariant(ctrl, variant, 0, target.numItems, target.entryBlock);
}

QZJNI_END
