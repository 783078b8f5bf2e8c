/*
 * Pointer-moving record converters of the in-server build
 * (moving_converters.h).
 */
#include "moving_converters.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/convert_old.h"
#include "call_frame.h"
#include "rpc/xdr/xdr.h"

namespace qzi::inserver {
namespace {

constexpr uint32_t kNullRecord = 233;
constexpr uint32_t kBadTag = 310;
constexpr uint32_t kNoMemory = 154;

enum AssignTag : uint32_t {
  kAssignNone = 0,
  kAssignValue = 1,
  kAssignField = 2,
  kAssignProcess = 3,
  kAssignArith = 4,
  kAssignFunction = 5,
  kAssignDde = 6,
  kAssignSql = 7,
  kAssignFilterApi = 8,
};

/* A new node of the target's layout filled by a shared (copying)
 * converter; released again when that converter fails. */
template <typename From, typename To>
uint32_t NewNode(const From *source, To **target, uint32_t (*convert)(const From *, To *)) {
  *target = nullptr;
  if (source == nullptr) return 0;
  auto *node = static_cast<To *>(std::calloc(1, sizeof(To)));
  if (node == nullptr) return kNoMemory;
  const uint32_t rc = convert(source, node);
  if (rc != 0) {
    std::free(node);
    return rc;
  }
  *target = node;
  return 0;
}

/* The arms both layouts share, moved; the others through the shared
 * converters. `From`/`To` are the assignment layouts. */
template <typename FromU, typename ToU, typename Field, typename Arith, typename Function>
uint32_t MoveAssign(uint32_t tag, FromU &s, ToU &d, Field field, Arith arith, Function function) {
  switch (tag) {
    case kAssignNone:
      return 0;
    case kAssignValue:
      d.value = s.value;
      std::memset(&s.value, 0, sizeof s.value);
      return 0;
    case kAssignField:
      return NewNode(s.field, &d.field, field);
    case kAssignArith:
      return NewNode(s.arithOp, &d.arithOp, arith);
    case kAssignFunction:
      return NewNode(s.function, &d.function, function);
    case kAssignProcess:
      d.process = s.process;
      s.process = nullptr;
      return 0;
    case kAssignDde:
      d.dde = s.dde;
      s.dde = nullptr;
      return 0;
    case kAssignSql:
      d.sql = s.sql;
      s.sql = nullptr;
      return 0;
    default:
      return kBadTag;
  }
}

}  // namespace

uint32_t V4ToV8AssignStruct(QzAssignStruct4 *source, QzAssignStruct8 *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  ThreadContext(); /* the shared sub-converters copy through the codecs */
  std::memset(target, 0, sizeof *target);
  target->assignType = source->assignType;
  const uint32_t rc = MoveAssign(source->assignType, source->QzAssignStruct4_u, target->QzAssignStruct8_u,
                                 ::V4ToV8AssignFieldStruct, ::V4ToV8ArithOpAssignStruct,
                                 ::V4ToV8FunctionAssignStruct);
  if (rc != 0) std::memset(target, 0, sizeof *target);
  return rc;
}

uint32_t V8ToV4AssignStruct(QzAssignStruct8 *source, QzAssignStruct4 *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  ThreadContext();
  std::memset(target, 0, sizeof *target);
  if (source->assignType == kAssignFilterApi) return 0; /* no older form: tag 0 */
  target->assignType = source->assignType;
  const uint32_t rc = MoveAssign(source->assignType, source->QzAssignStruct8_u, target->QzAssignStruct4_u,
                                 ::V8ToV4AssignFieldStruct, ::V8ToV4ArithOpAssignStruct,
                                 ::V8ToV4FunctionAssignStruct);
  if (rc != 0) std::memset(target, 0, sizeof *target);
  return rc;
}

namespace {

template <typename From, typename To>
uint32_t MoveUser(From *source, To *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  static_assert(sizeof source->userName == sizeof target->userName, "user names differ");
  std::memset(target, 0, sizeof *target);
  std::memcpy(target->userName, source->userName, sizeof target->userName);
  target->connectTime = source->connectTime;
  target->lastAccess = source->lastAccess;
  target->defaultNotifyMech = source->defaultNotifyMech;
  target->emailAddr = source->emailAddr;
  source->emailAddr = nullptr;
  return 0;
}

}  // namespace

uint32_t V3ToV8UserInfoStruct(QzUserInfoStruct3 *source, QzUserInfoStruct8 *target) {
  return MoveUser(source, target);
}

uint32_t V8ToV3UserInfoStruct(QzUserInfoStruct8 *source, QzUserInfoStruct3 *target) {
  return MoveUser(source, target);
}

namespace {

constexpr uint32_t kReferenceName = 0;
constexpr uint32_t kReferenceExternal = 1;

template <typename From, typename To, typename FromU, typename ToU, typename Name>
uint32_t MoveReference(From *source, To *target, FromU &s, ToU &d, Name name) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  std::memset(target, 0, sizeof *target);
  target->dataType = source->dataType;
  uint32_t rc = 0;
  switch (source->dataType) {
    case kReferenceName:
      rc = name(s.name, d.name);
      break;
    case kReferenceExternal:
      d.extRef = s.extRef;
      std::memset(&s.extRef, 0, sizeof s.extRef);
      break;
    default:
      rc = kBadTag;
  }
  if (rc != 0) std::memset(target, 0, sizeof *target);
  return rc;
}

}  // namespace

uint32_t V1ToV8ReferenceUnion(QzReferenceUnion *source, QzReferenceUnion8 *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  ThreadContext();
  return MoveReference(source, target, source->QzReferenceUnion_u, target->QzReferenceUnion8_u, ::V1ToV8NameType);
}

uint32_t V8ToV1ReferenceUnion(QzReferenceUnion8 *source, QzReferenceUnion *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  ThreadContext();
  return MoveReference(source, target, source->QzReferenceUnion8_u, target->QzReferenceUnion_u, ::V8ToV1NameType);
}

}  // namespace qzi::inserver
