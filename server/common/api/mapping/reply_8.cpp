/*
 * Replies from version 8 up to version 9: only the filter and escalation
 * gets change, their actions taking the version-9 layout. The raw action
 * arrays go once both lists are rebuilt (their contents moved over).
 */
#include "apisrv/convert_old.h"
#include "mapping/steps_old_internal.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

template <class S, class T>
uint32_t Lift(void *raw, void *target) {
  auto *s = static_cast<S *>(raw);
  auto *t = static_cast<T *>(target);
  uint32_t rc = V8ToV9FilterActionList(&s->actionList, &t->actionList);
  if (rc == 0) rc = V8ToV9FilterActionList(&s->elseList, &t->elseList);
  if (rc != 0) {
    FreeArray(&t->actionList);
    FreeArray(&t->elseList);
    return rc;
  }
  CopyWorkflowKind(*s, t);
  CopyWorkflowGetSame(*s, t);
  /* The actions' members moved over with the items. */
  FreeArray(&s->actionList);
  FreeArray(&s->elseList);
  return 0;
}

const Lifting kRows[] = {
    {kGetFilter, sizeof(QzGetFilter9Out), Lift<QzGetFilter8Out, QzGetFilter9Out>},
    {kGetEscalation, sizeof(QzGetEscalation9Out), Lift<QzGetEscalation8Out, QzGetEscalation9Out>},
};

}  // namespace

const ReplyStep kReply8 = {8, 9, kSlotsReply8, kRows, sizeof kRows / sizeof kRows[0], &kRequest8, nullptr, 0,
                           nullptr};

}  // namespace qz::mapping::old

void *QZMapResponseFromVersion8(QzStubFn *stub, void *reply) {
  return qz::mapping::old::RunReplyStep(qz::mapping::old::kReply8, stub, reply);
}
