/*
 * Requests from version 9 down to version 8. Version 8 knows neither the
 * currency, date and time-of-day values (refused with 283) nor the five
 * procedures version 9 added (refused with 288); its filter actions have
 * the version-8 layout and its signals carry no argument text.
 */
#include <cstdlib>

#include "apisrv/convert_old.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "apisrv/apisrv.h"
#include "mapping/steps_old_internal.h"
#include "qzapi_session.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

template <class S, class T>
uint32_t Filter(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *t = static_cast<T *>(target);
  CopyWorkflowRequest(*s, t);
  uint32_t rc = V9ToV8FilterActionList(&s->actionList, &t->actionList);
  if (rc == 0) rc = V9ToV8FilterActionList(&s->elseList, &t->elseList);
  if (rc != 0) {
    FreeArray(&t->actionList);
    FreeArray(&t->elseList);
  }
  return rc;
}
template <class T>
void ReleaseFilter(void *target) {
  /* The actions share their members with the version-9 request. */
  auto *t = static_cast<T *>(target);
  FreeArray(&t->actionList);
  FreeArray(&t->elseList);
}

/* A version-8 signal is its type alone: the argument texts stay behind. */
uint32_t Signal(const void *source, void *target) {
  const auto *s = static_cast<const QzSignal9In *>(source);
  auto *t = static_cast<QzSignalIn *>(target);
  t->control = s->control;
  const uint32_t count = s->signalList.QzSignalList9_len;
  if (count == 0) return 0;
  auto *types = static_cast<int32_t *>(qz::Calloc(count, sizeof(int32_t)));
  if (types == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < count; ++i) {
    const QzSignalStruct9 &item = s->signalList.QzSignalList9_val[i];
    types[i] = static_cast<int32_t>(item.signalType);
    if (item.sigArgument != nullptr && item.sigArgument[0] != '\0') qz::apisrv::NoteCut("signal argument", 0);
  }
  t->signalList.QzSignalList_len = count;
  t->signalList.QzSignalList_val = types;
  return 0;
}
void ReleaseSignal(void *target) {
  auto *t = static_cast<QzSignalIn *>(target);
  std::free(t->signalList.QzSignalList_val);
  t->signalList = QzSignalList{};
}

HookResult Hook(uint32_t procedure, QzStubFn *, void *record) {
  bool known = true;
  switch (procedure) {
    case kSetEntry:
      known = AreFieldValuesSupportedInPreV9(&static_cast<const QzSetEntry8In *>(record)->fieldList);
      break;
    case kCreateEntry:
      known = AreFieldValuesSupportedInPreV9(&static_cast<const QzCreateEntry8In *>(record)->fieldList);
      break;
    case kMergeEntry:
      known = AreFieldValuesSupportedInPreV9(&static_cast<const QzMergeEntry8In *>(record)->fieldList);
      break;
    case kCreateField:
      known = IsDataTypeSupportedInPreV9(static_cast<const QzCreateField8In *>(record)->dataType);
      break;
    default:
      break;
  }
  return {false, known ? 0u : static_cast<uint32_t>(QZ_MSG_DATA_TYPE_NOT_SUPPORTED), nullptr};
}

const Lowering kRows[] = {
    {kSetFilter, sizeof(QzSetFilter8In), Filter<QzSetFilter9In, QzSetFilter8In>, ReleaseFilter<QzSetFilter8In>},
    {kCreateFilter, sizeof(QzCreateFilter8In), Filter<QzCreateFilter9In, QzCreateFilter8In>,
     ReleaseFilter<QzCreateFilter8In>},
    {kSetEscalation, sizeof(QzSetEscalation8In), Filter<QzSetEscalation9In, QzSetEscalation8In>,
     ReleaseFilter<QzSetEscalation8In>},
    {kCreateEscalation, sizeof(QzCreateEscalation8In), Filter<QzCreateEscalation9In, QzCreateEscalation8In>,
     ReleaseFilter<QzCreateEscalation8In>},
    {kSignal, sizeof(QzSignalIn), Signal, ReleaseSignal},
};
static_assert(sizeof kRows / sizeof kRows[0] <= kSlotsRequest7 - kSlotsRequest8, "slots of the step");

/* The procedures version 9 added. */
const uint32_t kRefused[] = {119, 120, 121, 122, 123};

}  // namespace

const RequestStep kRequest8 = {9, 8, kSlotsRequest8, kRows, sizeof kRows / sizeof kRows[0], kRefused,
                               sizeof kRefused / sizeof kRefused[0], nullptr, 0, Hook};

}  // namespace qz::mapping::old

void *QZMapArgumentToVersion8(QzStubFn *stub, void *request) {
  return qz::mapping::old::RunRequestStep(qz::mapping::old::kRequest8, stub, request);
}
