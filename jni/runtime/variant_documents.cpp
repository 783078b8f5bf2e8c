/*
 * Variant layouts of XML document descriptors and handles, complex-entry
 * records with their options and value descriptions, object lists, entry
 * and bulk results and entry blocks (rows in variant_documents.def).
 * Complex-entry records are lists of positions, most of them one member
 * each.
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

/* ---- complex-entry records ---- */

namespace {

/* Positions of a record's variant that are not one member each: a key
 * (field id and value, travelling as a field value {id, value}) and a
 * counted array of lists. */
template <class T>
struct Key {
  uint32_t T::*fieldId;
  QZValueStruct T::*value;
};
template <class T, class E>
struct Counted {
  uint32_t T::*count;
  E *T::*items;
};

template <class T, class M>
jobject PositionToVariant(Ctrl ctrl, const T &value, M T::*member) {
  return toVariant(ctrl, value.*member);
}
template <class T>
jobject PositionToVariant(Ctrl ctrl, const T &value, Key<T> key) {
  VariantWriter out(2);
  out.Add(toVariant(ctrl, value.*key.fieldId));
  out.Add(toVariant(ctrl, value.*key.value));
  return out.Done();
}
template <class T, class E>
jobject PositionToVariant(Ctrl ctrl, const T &value, Counted<T, E> lists) {
  return ListToVariant(ctrl, value.*lists.count, value.*lists.items);
}

template <class T, class M>
void PositionFromVariant(Ctrl ctrl, T &target, M T::*member, jobject element) {
  fromVariant(ctrl, target.*member, element);
}
template <class T>
void PositionFromVariant(Ctrl ctrl, T &target, Key<T> key, jobject element) {
  VariantReader in(element);
  if (in) {
    in.Read(0, [&](jobject e) { fromVariant(ctrl, target.*key.fieldId, e); });
    in.Read(1, [&](jobject e) { fromVariant(ctrl, target.*key.value, e); });
  }
}
template <class T, class E>
void PositionFromVariant(Ctrl ctrl, T &target, Counted<T, E> lists, jobject element) {
  ListFromVariant(ctrl, element, target.*lists.count, target.*lists.items);
}

/* A record as Object[positions + spare]: the spare trailing elements stay
 * null and are never read. Records nest through their children, so each
 * level counts against the nesting bound. */
template <class T, class... P>
jobject RecordToVariant(Ctrl ctrl, const T &value, int spare, P... positions) {
  VariantDepth level;
  if (level.TooDeep()) {
    return nullptr;
  }
  VariantWriter out(static_cast<int>(sizeof...(P)) + spare);
  (out.Add(PositionToVariant(ctrl, value, positions)), ...);
  return out.Done();
}
template <class T, class... P>
void RecordFromVariant(Ctrl ctrl, T &target, jobject variant, P... positions) {
  VariantDepth level;
  VariantReader in(variant);
  if (level.TooDeep() || !in) {
    return;
  }
  int i = 0;
  (in.Read(i++, [&](jobject e) { PositionFromVariant(ctrl, target, positions, e); }), ...);
}

}  // namespace

#define QZ_RECORD(Type, spare, ...)                                                                   \
  jobject toVariant(Ctrl ctrl, const Type &value) { return RecordToVariant(ctrl, value, spare, __VA_ARGS__); } \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) { RecordFromVariant(ctrl, target, variant, __VA_ARGS__); }

/* Get requests: the members a reader of eight knows, then the names of the
 * mapping document, port, operation, input and output mappings. */
using GetIn = QZComplexEntryGetIn;
QZ_RECORD(GetIn, 0, &GetIn::qualifier, &GetIn::formName, &GetIn::mapType, &GetIn::primaryKeyId,
          &GetIn::distinguishingKeyId, &GetIn::foreignKeyId, &GetIn::fieldIdList, &GetIn::childList,
          &GetIn::docMappingName, &GetIn::portName, &GetIn::operation, &GetIn::inputMapping, &GetIn::outputMapping)

/* Get results: {entryId, fieldList, nested result lists, null}. */
using GetOut = QZComplexEntryGetOut;
QZ_RECORD(GetOut, 1, &GetOut::entryId, &GetOut::fieldList,
          Counted<GetOut, QZComplexEntryGetOutList>{&GetOut::numNested, &GetOut::nested})

/* Create and set records: position 2 (create) or 4 (set) is the foreign-key
 * field id; the parent link stays on the C side (the children say the
 * nesting). */
using Create = QZComplexEntryCreate;
QZ_RECORD(Create, 1, &Create::schema, &Create::server, &Create::keyId, &Create::childList, &Create::fieldList,
          Key<Create>{&Create::keyFieldId, &Create::keyValue},
          Key<Create>{&Create::secondKeyFieldId, &Create::secondKeyValue}, &Create::entryId)
using Set = QZComplexEntrySet;
QZ_RECORD(Set, 1, &Set::schema, &Set::server, Key<Set>{&Set::keyFieldId, &Set::keyValue},
          Key<Set>{&Set::secondKeyFieldId, &Set::secondKeyValue}, &Set::keyId, &Set::childList, &Set::fieldList)

#undef QZ_RECORD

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
