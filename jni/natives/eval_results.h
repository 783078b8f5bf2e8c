/*
 * The shape of the eval handlers of the natives: reading the argument
 * array (element 0 the method name, element 1 the QZServerUser context,
 * then the inputs), the control record of the call, and the two results:
 * Object[2] {2, status list of one error} for a failure, and
 * Object[3 + k] {return code, status list, context, k outputs} otherwise.
 */
#ifndef QZ_JNI_NATIVES_EVAL_RESULTS_H
#define QZ_JNI_NATIVES_EVAL_RESULTS_H

#include <initializer_list>

#include "session_context.h"
#include "variant_layouts.h"

QZJNI_BEGIN

/* One handler call: its proxy, context, control record and status list.
 * The control record is zero and, with a context, made from proxy and
 * context; its password is wiped at the end. */
class EvalCall {
 public:
  EvalCall(jobject proxy, jobject arguments);
  ~EvalCall();
  EvalCall(const EvalCall &) = delete;
  EvalCall &operator=(const EvalCall &) = delete;

  /* Input i (from 2) read with its converter; a null or missing element
   * leaves the target as it was. */
  template <class T>
  void Read(int i, T &target) {
    m_arguments.Read(i, [&](jobject e) { fromVariant(Ctrl(&m_control), target, e); });
  }
  /* Input i as the object it is (a local reference, or null). */
  jobject Object(int i) const { return m_arguments.Element(i); }

  QZControlStruct &Control() { return m_control; }
  QZStatusList &Status() { return m_status; }

  /* Object[2] {2, {{2, number, messageText, null}}}. */
  jobjectArray Failure(int number, const char *messageText);
  /* True when an input read so far nested too deep (the handler then
   * answers Refusal() without parsing or printing). */
  bool Refused() const { return VariantFault() != 0; }
  /* The failure of the thread's depth fault, which it clears. */
  jobjectArray Refusal();
  /* Object[3 + outputs]: the return code, the status list, the context
   * (its cache id and operation time written back; null without one),
   * then, for a return code of at most 1, the outputs (their references
   * are taken over; for a higher code they are dropped). An output that
   * nested too deep drops them all and gives Refusal(). */
  jobjectArray Result(int returnCode, std::initializer_list<jobject> outputs);

 private:
  VariantReader m_arguments;
  jobject m_user;
  QZControlStruct m_control;
  QZStatusList m_status;
  SessionCallHold m_hold;
};

QZJNI_END

#endif
