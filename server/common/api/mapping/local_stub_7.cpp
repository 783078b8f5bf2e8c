/*
 * The local stub of get-list-schema-with-alias for a version-7 server, and
 * the version-9 form of a version-10 authentication string.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "apisrv/convert_old.h"
#include "base/qz_messages.h"
#include "mapping/steps_old_internal.h"

namespace {

/* The session's block of the local stub. */
constexpr QZULong32 kLocalStubSlot = qz::mapping::kOldStepLast;

std::atomic<qz::mapping::ListSchemaCall> gListSchema{nullptr};
thread_local QZControlStruct *tCallControl = nullptr;

}  // namespace

void qz::mapping::SetListSchemaCall(ListSchemaCall call) { gListSchema.store(call, std::memory_order_relaxed); }

QZControlStruct *qz::mapping::SetCallControl(QZControlStruct *control) {
  QZControlStruct *former = tCallControl;
  tCallControl = control;
  return former;
}

QZControlStruct *qz::mapping::CallControl() { return tCallControl; }

void *qzgetlistschemawithalias_7(void *request, RpcClient * /*clnt*/) {
  SessionControlBlock *session = qz::mapping::CurrentSession();
  if (session == nullptr || request == nullptr) return nullptr;
  auto *block = static_cast<QzGetListSchemaWithAliasOut *>(
      qz::mapping::MappingBuffer(session, kLocalStubSlot, sizeof(QzGetListSchemaWithAliasOut)));
  if (block == nullptr) return nullptr;
  const auto *in = static_cast<const QzGetListSchemaWithAliasIn *>(request);
  auto *status = reinterpret_cast<QZStatusList *>(&block->status);
  QZNameList names = {0, nullptr};
  QZStatusList listStatus = {0, nullptr};
  /* The view label has no place in a list-schema request. */
  QZInternalIdList fieldIds = {in->fieldIdList.QzInternalIdList_len, in->fieldIdList.QzInternalIdList_val};
  const qz::mapping::ListSchemaCall listSchema = gListSchema.load(std::memory_order_relaxed);
  const bool callable = qz::mapping::CallControl() != nullptr && listSchema != nullptr;
  const int rc = callable ? listSchema(qz::mapping::CallControl(), in->changedSince, in->type, in->name,
                                       fieldIds.numItems != 0 ? &fieldIds : nullptr, nullptr, &names, &listStatus)
                          : QZ_RETURN_ERROR;
  if (!callable) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, "");
  } else if (rc >= QZ_RETURN_ERROR) {
    MergeQZStatusLists(status, &listStatus, status);
  } else {
    block->control = in->control;
    /* The authentication bytes stay with the request. */
    block->control.authString = QzByteList{};
    if (const uint32_t converted = QZNameListToV8TextStringList(&names, &block->nameList); converted != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, static_cast<QZLong32>(converted), "");
    }
  }
  FreeQZNameList(&names, 0);
  FreeQZStatusList(&listStatus, 0);
  return block;
}

void QZMapV10ControlToV9(void *request) {
  if (request == nullptr) return;
  QzByteList &auth = static_cast<QzControlStruct6 *>(request)->authString;
  const uint32_t count = auth.bytes_len;
  unsigned char *bytes = auth.bytes_val;
  if (count == 0 || bytes == nullptr) return;
  /* "<length>:<text>"; a string without the colon is not of the version-10
   * form and is left as it is. */
  const auto *colon = static_cast<unsigned char *>(std::memchr(bytes, ':', count));
  if (colon == nullptr) return;
  uint64_t length = 0;
  for (const unsigned char *p = bytes; p < colon && *p >= '0' && *p <= '9'; ++p) {
    length = length * 10 + static_cast<uint64_t>(*p - '0');
    if (length > count) break;
  }
  /* A length beyond the bytes there are takes what there is. */
  const size_t after = count - static_cast<size_t>(colon + 1 - bytes);
  const size_t moved = length < after ? static_cast<size_t>(length) : after;
  std::memmove(bytes, colon + 1, moved);
  std::memset(bytes + moved, 0, count - moved);
}
