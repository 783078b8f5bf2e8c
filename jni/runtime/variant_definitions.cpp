/*
 * Variant layouts of definition objects (rows in variant_definitions.def):
 * escalation times, field mappings, form kinds with their data mappings
 * and inheritance, support files, displays, container owners, references,
 * container descriptions, workflow attachments and view descriptions. The
 * unions are walked through their descriptions; a support file's content
 * crosses as its bytes.
 */
#include <cstring>

#include "jni_text.h"
#include "variant_arms.h"
#include "variant_family_rows.h"

QZJNI_BEGIN

#include "variant_definitions.def"

namespace structs = qz::structs;

namespace {
const VariantArm<QZEscalationTmStruct> kEscalationArms[] = {
    QZ_VARIANT_ARM(QZEscalationTmStruct, "date", u.date),
};
const VariantArm<QZFieldMappingStruct> kMappingArms[] = {
    QZ_VARIANT_ARM(QZFieldMappingStruct, "join", u.join),
    QZ_VARIANT_ARM(QZFieldMappingStruct, "view", u.view),
    QZ_VARIANT_ARM(QZFieldMappingStruct, "vendor", u.vendor),
    QZ_VARIANT_ARM(QZFieldMappingStruct, "inheritance", u.inheritance),
};
const VariantArm<QZCompoundSchema> kFormArms[] = {
    QZ_VARIANT_ARM(QZCompoundSchema, "join", u.join),
    QZ_VARIANT_ARM(QZCompoundSchema, "view", u.view),
    QZ_VARIANT_ARM(QZCompoundSchema, "vendor", u.vendor),
};
const VariantArm<QZReferenceUnion> kReferenceArms[] = {
    QZ_VARIANT_ARM(QZReferenceUnion, "name", u.name),
    QZ_VARIANT_ARM(QZReferenceUnion, "external reference", u.extRef),
};
/* Only a workflow attachment to forms (type 1) carries its form names. */
const VariantArm<QZWorkflowConnectStruct> kConnectArms[] = {
    QZ_VARIANT_ARM(QZWorkflowConnectStruct, "forms", u.schemaList),
};
}  // namespace

#define QZ_DESCRIBED_UNION(Type, description, tag, arms)                                                \
  jobject toVariant(Ctrl ctrl, const Type &value) {                                                     \
    return DescribedUnionToVariant(ctrl, description, value.tag, value, arms);                          \
  }                                                                                                     \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                                          \
    DescribedUnionFromVariant(ctrl, description, target.tag, target, variant, arms);                    \
  }
QZ_DESCRIBED_UNION(QZEscalationTmStruct, structs::kEscalationTmUnion, escalationTmType, kEscalationArms)
QZ_DESCRIBED_UNION(QZFieldMappingStruct, structs::kFieldMappingUnion, fieldType, kMappingArms)
QZ_DESCRIBED_UNION(QZCompoundSchema, structs::kCompoundSchemaUnion, schemaType, kFormArms)
QZ_DESCRIBED_UNION(QZReferenceUnion, structs::kReferenceUnion, dataType, kReferenceArms)
QZ_DESCRIBED_UNION(QZWorkflowConnectStruct, structs::kWorkflowConnectUnion, type, kConnectArms)
#undef QZ_DESCRIBED_UNION

/* ---- support files: {fileType, fileId, timestamp, content, size} ---- */

/* The content is the file's bytes, zero bytes included: a byte array of
 * the size the structure states (null for no content). */
jobject toVariant(Ctrl ctrl, const QZSupportFileInfoStruct &value) {
  VariantWriter out(5);
  out.Add(toVariant(ctrl, value.fileType));
  out.Add(toVariant(ctrl, value.fileId));
  out.Add(toVariant(ctrl, value.timestamp));
  out.Add(value.buffer == nullptr ? nullptr : BytesToVariant(value.buffer, value.bufSize));
  out.Add(toVariant(ctrl, value.bufSize));
  return out.Done();
}

namespace {

/* A byte array gives all its bytes, a String its text; either way a
 * terminating zero byte follows. `length` receives the bytes held. */
unsigned char *ContentFromVariant(Ctrl ctrl, jobject element, uint32_t *length) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && byteArrayClass != nullptr && env->IsInstanceOf(element, byteArrayClass) == JNI_TRUE) {
    int size = 0;
    unsigned char *bytes = toBytes(static_cast<jbyteArray>(element), &size);
    if (bytes == nullptr) {
      return nullptr;
    }
    auto *content = static_cast<unsigned char *>(std::calloc(static_cast<size_t>(size) + 1, 1));
    if (content != nullptr) {
      std::memcpy(content, bytes, static_cast<size_t>(size));
      *length = static_cast<uint32_t>(size);
    }
    std::free(bytes);
    return content;
  }
  char *text = nullptr;
  fromVariant(ctrl, text, element);
  if (text != nullptr) {
    *length = static_cast<uint32_t>(std::strlen(text));
  }
  return reinterpret_cast<unsigned char *>(text);
}

}  // namespace

/* The size is read from its own position and kept only as far as the
 * content held goes, so no reader of the structure runs past the block. */
void fromVariant(Ctrl ctrl, QZSupportFileInfoStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.fileType, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.fileId, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.timestamp, e); });
  uint32_t held = target.buffer == nullptr ? 0 : target.bufSize;
  in.Read(3, [&](jobject e) {
    uint32_t length = 0;
    unsigned char *content = ContentFromVariant(ctrl, e, &length);
    if (content != nullptr) {
      std::free(target.buffer);
      target.buffer = content;
      held = length;
      target.bufSize = length;
    }
  });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.bufSize, e); });
  if (target.bufSize > held) {
    target.bufSize = held;
  }
}

QZJNI_END
