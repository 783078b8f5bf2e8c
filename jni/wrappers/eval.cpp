/*
 * Proxy.eval: reads the method name (element 0), finds its wrapper in the
 * method table and returns the wrapper's result array unchanged; a name no
 * row carries gets the two-element unknown-method reply. Another object
 * than a QZServerUser in the context's place refuses the call before the
 * wrapper runs. A fault the row left unreported (a value that nested too
 * deep, a Java exception in a conversion, a text cut by a NUL) fails the
 * call in the same two-element form. No state, no lock: any Java thread
 * may call it at any time.
 */
#include <initializer_list>

#include "method_table.h"
#include "qzapi_status.h"
#include "session_context.h"

QZJNI_BEGIN

namespace {

char kUnknownMethod[] = "ERROR: Unknown method";
constexpr QZLong32 kUnknownMethodNumber = 20000;

}  // namespace

jobject UnknownMethodReply(const char *name) {
  /* On the stack: nothing to free afterwards. */
  QZStatusStruct entry = {QZ_RETURN_ERROR, kUnknownMethodNumber, kUnknownMethod, const_cast<char *>(name)};
  QZStatusList status = {1, &entry};
  TypeMgrScope scope;
  jobject reply = JQZTypeMgr::NewObjectArray(2);
  ResultSlots out(reply);
  out.Set(0, toVariant(Ctrl(), static_cast<int32_t>(QZ_RETURN_ERROR)));
  out.Set(1, toVariant(Ctrl(), status));
  return reply;
}

jobject VariantFaultReply(jobject result) {
  if (result != nullptr) {
    VariantReader::DeleteElement(result);
  }
  QZStatusList status{};
  ReportVariantFault(&status);
  TypeMgrScope scope;
  jobject reply = JQZTypeMgr::NewObjectArray(2);
  ResultSlots out(reply);
  out.Set(0, toVariant(Ctrl(), static_cast<int32_t>(QZ_RETURN_ERROR)));
  out.Set(1, toVariant(Ctrl(), status));
  FreeQZStatusList(&status, QZ_FALSE);
  return reply;
}

namespace {

/* The rows whose element 1 is the server name, not a context. */
bool ReadsContext(Wrapper wrapper) {
  for (Wrapper sessionless : {&APIQZCreateUser, &APIQZDeleteUser, &APIQZCreateGroup, &APIQZDeleteGroup}) {
    if (wrapper == sessionless) {
      return false;
    }
  }
  return true;
}

/* Element 1, when it is another object than a QZServerUser, records the
 * fault that refuses the call before anything is read from it. */
bool ContextRefused(Wrapper wrapper, jobject args) {
  if (!ReadsContext(wrapper)) {
    return false;
  }
  jobject context = JQZTypeMgr::GetAt(args, 1);
  bool refused = RefuseIfNoContext(context);
  if (context != nullptr) {
    VariantReader::DeleteElement(context);
  }
  return refused;
}

}  // namespace

QZJNI_END

extern "C" __attribute__((visibility("default"))) jobject JNICALL
Java_com_vexo_qzsys_api_Proxy_eval(JNIEnv *, jobject proxy, jobjectArray args) {
  qzjni::VariantCall conversions;
  /* One environment and one type manager for every conversion of the
   * call. */
  qzjni::TypeMgrScope scope;
  char name[1025];
  qzjni::getMethodName(name, args);
  jobject result = nullptr;
  /* A method name that could not be read whole (a NUL in it) names no
   * row: nothing runs. */
  qzjni::Wrapper wrapper = qzjni::VariantFault() == 0 ? qzjni::findMethod(name) : nullptr;
  if (qzjni::VariantFault() != 0) {
  } else if (wrapper == nullptr) {
    result = qzjni::UnknownMethodReply(name);
  } else if (!qzjni::ContextRefused(wrapper, args)) {
    result = wrapper(proxy, args);
  }
  /* Whatever a conversion raised on the way is described and cleared; one
   * that fails the call does so below. */
  qzjni::ReportJNIException();
  if (qzjni::VariantFault() != 0) {
    result = qzjni::VariantFaultReply(result);
  }
  return result;
}
