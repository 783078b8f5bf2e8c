/*
 * The eval handlers' call shape (eval_results.h).
 */
#include "eval_results.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "session_context.h"

QZJNI_BEGIN

EvalCall::EvalCall(jobject proxy, jobject arguments) : m_arguments(arguments), m_user(nullptr), m_control{}, m_status{} {
  m_user = m_arguments.Element(1);
  /* Another object in the context's place is dropped; the fault it
   * recorded refuses the call. */
  if (m_user != nullptr && !MakeQZControlStruct(&m_control, proxy, m_user)) {
    VariantReader::DeleteElement(m_user);
    m_user = nullptr;
  }
  m_hold.Begin(m_control.sessionId);
}

EvalCall::~EvalCall() {
  OPENSSL_cleanse(m_control.password, sizeof m_control.password);
  FreeQZStatusList(&m_status, QZ_FALSE);
  if (m_user != nullptr) VariantReader::DeleteElement(m_user);
}

jobjectArray EvalCall::Failure(int number, const char *messageText) {
  /* A fault of the call (a Java exception in a look-up the parser made,
   * a caller's getter that threw) is the failure, not the text. */
  if (Refused()) {
    return Refusal();
  }
  QZStatusStruct entry{};
  entry.messageType = QZ_RETURN_ERROR;
  entry.messageNum = number;
  entry.messageText = const_cast<char *>(messageText != nullptr ? messageText : "");
  QZStatusList one{1, &entry};
  VariantWriter out(2);
  out.Add(toVariant(Ctrl(&m_control), static_cast<int32_t>(QZ_RETURN_ERROR)));
  out.Add(toVariant(Ctrl(&m_control), one));
  return static_cast<jobjectArray>(out.Done());
}

jobjectArray EvalCall::Refusal() {
  int fault = VariantFault();
  std::string text = VariantFaultText();
  ClearVariantFault();
  return fault != 0 ? Failure(fault, text.c_str()) : nullptr;
}

jobjectArray EvalCall::Result(int returnCode, std::initializer_list<jobject> outputs) {
  if (Refused()) {
    for (jobject output : outputs) {
      if (output != nullptr) VariantReader::DeleteElement(output);
    }
    return Refusal();
  }
  Ctrl ctrl(&m_control);
  VariantWriter out(3 + static_cast<int>(outputs.size()));
  out.Add(toVariant(ctrl, static_cast<int32_t>(returnCode)));
  out.Add(toVariant(ctrl, m_status));
  if (m_user != nullptr) {
    UpdateContextInfo(m_user, &m_control);
    JNIEnv *env = ConversionEnv();
    out.Add(env != nullptr ? env->NewLocalRef(m_user) : nullptr);
  } else {
    out.Add(nullptr);
  }
  for (jobject output : outputs) {
    if (returnCode <= QZ_RETURN_WARNING) {
      out.Add(output);
    } else {
      if (output != nullptr) VariantReader::DeleteElement(output);
      out.Add(nullptr);
    }
  }
  return static_cast<jobjectArray>(out.Done());
}

QZJNI_END
