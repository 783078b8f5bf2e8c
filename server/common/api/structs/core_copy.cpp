/*
 * Deep-copy routines of the core API types: values and what they hold, field
 * values, properties, currencies, status entries and the plain lists, plus
 * ResizeArray, which grows the status lists.
 *
 * Every copy first takes the source's plain members, then replaces each owned
 * member by a fresh copy. Whatever the result, the destination can be
 * released with its type's release routine: on failure the routines below
 * free what they built for the failed member and leave its pointer null (or
 * the list empty), and return 300 (QZ_COPY_NO_MEMORY).
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"
#include "structs/struct_util.h"
#include "structs/union_arms.h"

static_assert(qz::kCopyNoMemory == QZ_COPY_NO_MEMORY, "copy failure codes differ");

namespace {

using qz::CopyTrivial;
using qz::Zero;

/* Copies a structure made of a plain key and a value (field values,
 * properties); on failure the destination is left zeroed. */
template <class T, class Key>
int CopyKeyedValue(T *destination, const T *source, Key T::*key) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->*key = source->*key;
  int rc = CopyQZValueStruct(&destination->value, &source->value);
  if (rc != 0) Zero(destination);
  return rc;
}

/* ---- element copies of lists without a routine of their own ---- */

int CopyTextElem(char **dst, char *const *src) { return qz::CopyText(*dst, *src); }
void FreeTextElem(char **text, unsigned char) { qz::FreeText(*text); }

void FreeStatusElem(QZStatusStruct *entry, unsigned char) {
  qz::FreeText(entry->messageText);
  qz::FreeText(entry->appendedText);
}

}  // namespace

/* ---- flat lists ---- */

/* The flat-list copies: a null destination does nothing, a null source
 * gives the empty list; names and ids get room to grow in place. */
#define QZ_COPY_FLAT_LIST(Type, member, zeroFill, roundTo)                          \
  int Copy##Type(Type *destination, const Type *source) {                           \
    return qz::CopyPlainList(destination, source, &Type::member, zeroFill, roundTo); \
  }

QZ_COPY_FLAT_LIST(QZPermissionList, permissionList, false, 0)
QZ_COPY_FLAT_LIST(QZAccessNameList, accessNameList, false, 0)
QZ_COPY_FLAT_LIST(QZUnsignedIntList, unsignedIntList, false, 0)
QZ_COPY_FLAT_LIST(QZNameList, nameList, true, 10)
QZ_COPY_FLAT_LIST(QZEntryIdList, entryIdList, true, 0)
QZ_COPY_FLAT_LIST(QZInternalIdList, internalIdList, true, 100)
QZ_COPY_FLAT_LIST(QZBooleanList, booleanList, true, 0)

/* The bytes get a block even when there are none, so the copy of a byte
 * list always owns one. */
int CopyQZByteList(QZByteList *destination, const QZByteList *source) {
  if (CopyTrivial(destination, source)) return 0;
  destination->type = source->type;
  destination->numItems = 0;
  QZULong32 n = source->bytes != nullptr ? source->numItems : 0;
  destination->bytes = static_cast<unsigned char *>(qz::MemDup(source->bytes, n));
  if (destination->bytes == nullptr) return qz::kCopyNoMemory;
  destination->numItems = n;
  return 0;
}

/* ---- lists of owning elements: a null source gives the empty list ---- */

#define QZ_COPY_LIST(Type, member, copyElem, freeElem)                                                 \
  int Copy##Type(Type *destination, const Type *source) {                                              \
    if (CopyTrivial(destination, source)) return 0;                                                    \
    return qz::CopyArray(destination->numItems, destination->member, source->numItems, source->member, \
                         copyElem, freeElem);                                                          \
  }

QZ_COPY_LIST(QZTextStringList, textStringList, CopyTextElem, FreeTextElem)
QZ_COPY_LIST(QZFuncCurrencyList, funcCurrencyList, CopyQZFuncCurrencyStruct,
             FreeQZFuncCurrencyStruct)
QZ_COPY_LIST(QZValueList, valueList, CopyQZValueStruct, FreeQZValueStruct)
QZ_COPY_LIST(QZFieldValueList, fieldValueList, CopyQZFieldValueStruct, FreeQZFieldValueStruct)
QZ_COPY_LIST(QZPropList, propList, CopyQZPropStruct, FreeQZPropStruct)
QZ_COPY_LIST(QZStatusList, statusList, CopyQZStatusStruct, FreeStatusElem)

/* ---- structures ---- */

int CopyQZValueStruct(QZValueStruct *destination, const QZValueStruct *source) {
  if (CopyTrivial(destination, source)) return 0;
  *destination = *source;
  return qz::structs::CopyTagged(qz::structs::kValueUnion, destination, source, source->dataType);
}

int CopyQZFieldValueStruct(QZFieldValueStruct *destination, const QZFieldValueStruct *source) {
  return CopyKeyedValue(destination, source, &QZFieldValueStruct::fieldId);
}

int CopyQZPropStruct(QZPropStruct *destination, const QZPropStruct *source) {
  return CopyKeyedValue(destination, source, &QZPropStruct::prop);
}

int CopyQZCurrencyStruct(QZCurrencyStruct *destination, const QZCurrencyStruct *source) {
  if (CopyTrivial(destination, source)) return 0;
  *destination = *source;
  destination->funcCurrencyList.numItems = 0;
  destination->funcCurrencyList.funcCurrencyList = nullptr;
  if (qz::CopyText(destination->value, source->value) != 0) {
    Zero(destination);
    return qz::kCopyNoMemory;
  }
  int rc = CopyQZFuncCurrencyList(&destination->funcCurrencyList, &source->funcCurrencyList);
  if (rc != 0) {
    qz::FreeText(destination->value);
    Zero(destination);
  }
  return rc;
}

int CopyQZFuncCurrencyStruct(QZFuncCurrencyStruct *destination,
                             const QZFuncCurrencyStruct *source) {
  if (CopyTrivial(destination, source)) return 0;
  *destination = *source;
  return qz::CopyText(destination->value, source->value);
}

/* Status entries. The text of a workflow-trace note (NOTE 8914) gets a block
 * rounded up to whole 8 KiB pages, as the trace reader appends to it. */
int CopyQZStatusStruct(QZStatusStruct *destination, const QZStatusStruct *source) {
  constexpr QZLong32 kWorkflowTraceMessage = 8914;
  constexpr std::size_t kTracePage = 8192;
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->messageType = source->messageType;
  destination->messageNum = source->messageNum;
  if (source->messageText != nullptr) {
    if (source->messageType == QZ_MESSAGE_TYPE_NOTE && source->messageNum == kWorkflowTraceMessage) {
      std::size_t len = std::strlen(source->messageText);
      if (len > SIZE_MAX - kTracePage) return qz::kCopyNoMemory;
      std::size_t size = len / kTracePage * kTracePage + kTracePage;
      destination->messageText = static_cast<char *>(qz::Malloc(size));
      if (destination->messageText == nullptr) return qz::kCopyNoMemory;
      std::memcpy(destination->messageText, source->messageText, len + 1);
    } else if (qz::CopyText(destination->messageText, source->messageText) != 0) {
      return qz::kCopyNoMemory;
    }
  }
  if (qz::CopyText(destination->appendedText, source->appendedText) != 0) {
    qz::FreeText(destination->messageText);
    return qz::kCopyNoMemory;
  }
  return 0;
}

/* ---- growing arrays ---- */

int ResizeArray(void **array, size_t elementSize, QZULong32 count) {
  if (array == nullptr || count > QZ_RESIZE_MAX_COUNT) return 0;
  /* The product is checked before it is formed: on a 32-bit build a count
   * below the limit times a large element overflows size_t. */
  if (elementSize != 0 && count > SIZE_MAX / elementSize) return 0;
  std::size_t size = static_cast<std::size_t>(count) * elementSize;
  if (size == 0) {
    std::free(*array);
    *array = nullptr;
    return 1;
  }
  void *block = qz::Realloc(*array, size);
  if (block == nullptr) return 0;
  *array = block;
  return 1;
}
