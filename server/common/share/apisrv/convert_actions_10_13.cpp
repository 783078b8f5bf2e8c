/*
 * Active-link actions between the version-10 layout (versions 10 to 12)
 * and the version-13 layout, as deep copies: the destination owns
 * everything it holds. The two layouts agree for kinds 0 to 17; version 13
 * adds the service action (18), which goes down to version 12 as the
 * warning message action 96.
 */
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "apisrv/convert_12_14.h"
#include "base/qz_alloc.h"
#include "runtime/catalog_messages.h"
#include "wire/wire_registry.h"

namespace {

using qz::wire::Proc;

constexpr uint32_t kLastSharedKind = 17;
constexpr uint32_t kServiceAction = 18;
constexpr uint32_t kMessageAction = 4;
constexpr uint32_t kWarningType = 1;
constexpr int32_t kNotSupportedMessage = 96;
const char kNotSupportedText[] = "Capability not supported by this QZ System client";

static_assert(sizeof(QzActiveLinkActionStruct10) == sizeof(QzActiveLinkActionStruct13),
              "the action layouts of versions 10 and 13 agree in memory");

/* A kind both layouts have, copied deep through the version-10 routine. */
uint32_t CopyShared(const void *source, void *destination) {
  return qz::apisrv::DeepCopy(Proc(xdr_QzActiveLinkActionStruct10), destination, source,
                              sizeof(QzActiveLinkActionStruct10), kConvertNoMemory);
}

template <class In, class Out, class Convert>
uint32_t ConvertList(uint32_t count, const In *in, Out **out, XdrBool (*release)(XdrStream *, Out *),
                     Convert convert) {
  *out = nullptr;
  if (count == 0) return 0;
  if (in == nullptr) return kConvertNullArgument;
  auto *items = static_cast<Out *>(qz::Calloc(count, sizeof(Out)));
  if (items == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = convert(&in[i], &items[i]);
    if (rc != 0) {
      for (uint32_t j = 0; j < i; ++j) qz::apisrv::Release(Proc(release), &items[j], sizeof items[j]);
      std::free(items);
      return rc;
    }
  }
  *out = items;
  return 0;
}

}  // namespace

uint32_t V10ToV13QzActiveLinkActionStruct(const QzActiveLinkActionStruct10 *source,
                                          QzActiveLinkActionStruct13 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  destination->action = source->action;
  if (source->action > kLastSharedKind) return 0;
  return CopyShared(source, destination);
}

/* The caller's service action keeps its assignment lists: a converter
 * never changes its source. */
uint32_t V13ToV10QzActiveLinkActionStruct(const QzActiveLinkActionStruct13 *source,
                                          QzActiveLinkActionStruct10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  destination->action = source->action;
  if (source->action == kServiceAction) {
    const char *catalog = QZGetMessage(1, kNotSupportedMessage);
    const char *text = catalog != nullptr && catalog[0] != '\0' ? catalog : kNotSupportedText;
    const size_t length = std::strlen(text);
    auto *copy = static_cast<char *>(qz::Malloc(length + 1));
    if (copy == nullptr) return kConvertNoMemory;
    std::memcpy(copy, text, length + 1);
    destination->action = kMessageAction;
    destination->QzActiveLinkActionStruct10_u.message = {kWarningType, kNotSupportedMessage, copy, 0};
    return 0;
  }
  if (source->action > kLastSharedKind) return 0;
  return CopyShared(source, destination);
}

uint32_t V10ToV13QzActiveLinkActionList(const QzActiveLinkActionList10 *source,
                                        QzActiveLinkActionList13 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzActiveLinkActionList13{0, nullptr};
  QzActiveLinkActionStruct13 *items = nullptr;
  const uint32_t rc = ConvertList(source->QzActiveLinkActionList10_len, source->QzActiveLinkActionList10_val,
                                  &items, xdr_QzActiveLinkActionStruct13, V10ToV13QzActiveLinkActionStruct);
  if (rc == 0 && items != nullptr) *destination = QzActiveLinkActionList13{source->QzActiveLinkActionList10_len, items};
  return rc;
}

uint32_t V13ToV10QzActiveLinkActionList(const QzActiveLinkActionList13 *source,
                                        QzActiveLinkActionList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzActiveLinkActionList10{0, nullptr};
  QzActiveLinkActionStruct10 *items = nullptr;
  const uint32_t rc = ConvertList(source->QzActiveLinkActionList13_len, source->QzActiveLinkActionList13_val,
                                  &items, xdr_QzActiveLinkActionStruct10, V13ToV10QzActiveLinkActionStruct);
  if (rc == 0 && items != nullptr) *destination = QzActiveLinkActionList10{source->QzActiveLinkActionList13_len, items};
  return rc;
}

uint32_t V10ToV13QzActiveLinkActionListList(const QzActiveLinkActionListList10 *source,
                                            QzActiveLinkActionListList13 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzActiveLinkActionListList13{0, nullptr};
  QzActiveLinkActionList13 *lists = nullptr;
  const uint32_t rc = ConvertList(source->QzActiveLinkActionListList10_len,
                                  source->QzActiveLinkActionListList10_val, &lists, xdr_QzActiveLinkActionList13,
                                  V10ToV13QzActiveLinkActionList);
  if (rc == 0 && lists != nullptr)
    *destination = QzActiveLinkActionListList13{source->QzActiveLinkActionListList10_len, lists};
  return rc;
}

uint32_t V13ToV10QzActiveLinkActionListList(const QzActiveLinkActionListList13 *source,
                                            QzActiveLinkActionListList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzActiveLinkActionListList10{0, nullptr};
  QzActiveLinkActionList10 *lists = nullptr;
  const uint32_t rc = ConvertList(source->QzActiveLinkActionListList13_len,
                                  source->QzActiveLinkActionListList13_val, &lists, xdr_QzActiveLinkActionList10,
                                  V13ToV10QzActiveLinkActionList);
  if (rc == 0 && lists != nullptr)
    *destination = QzActiveLinkActionListList10{source->QzActiveLinkActionListList13_len, lists};
  return rc;
}
