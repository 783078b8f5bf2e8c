/*
 * The call frame: control record and status list of one wrapper call, the
 * context's local reference, and the first three slots of the result
 * array.
 */
#include "frame.h"

#include <cstring>

#include "session_context.h"

QZJNI_BEGIN

void ResultSlots::Set(int slot, jobject value) {
  if (m_array != nullptr) {
    JQZTypeMgr::SetAt(m_array, slot, value);
  }
  if (value != nullptr) {
    VariantReader::DeleteElement(value);
  }
}

CallFrame::CallFrame(jobject proxy, jobject args, bool readContext) : m_proxy(proxy), m_args(args) {
  std::memset(&m_control, 0, sizeof(m_control));
  std::memset(&m_status, 0, sizeof(m_status));
  if (readContext) {
    m_context = Element(1);
    /* Another object in the context's place is dropped; the fault it
     * recorded fails the call. */
    if (m_context != nullptr && !MakeQZControlStruct(&m_control, proxy, m_context)) {
      VariantReader::DeleteElement(m_context);
      m_context = nullptr;
    }
  }
  m_hold.Begin(m_control.sessionId);
}

CallFrame::~CallFrame() {
  FreeQZStatusList(&m_status, 0);
  if (m_context != nullptr) {
    VariantReader::DeleteElement(m_context);
  }
}

jobject CallFrame::Element(int index) const { return JQZTypeMgr::GetAt(m_args, index); }

int32_t CallFrame::ProxySession() const {
  if (m_proxy == nullptr) {
    return 0;
  }
  jlong handle = JProxy::GetSessionID(m_proxy);
  ReportJNIException();
  /* Its low 32 bits name the session (SessionOfHandle). */
  return SessionOfHandle(handle) != nullptr ? static_cast<int32_t>(static_cast<uint64_t>(handle) & 0xffffffffu) : 0;
}

bool CallFrame::InputRefused() {
  if (VariantFault() == 0) {
    return false;
  }
  ReportVariantFault(&m_status);
  return true;
}

void CallFrame::WriteSession() { UpdateSessionInfo(m_proxy, &m_control); }

jobject CallFrame::BeginResult(int returnCode, int slots) {
  /* A fault of an element the wrapper read without asking: the call was
   * made, but it still fails. */
  if (VariantFault() != 0) {
    ReportVariantFault(&m_status);
    returnCode = QZ_RETURN_ERROR > returnCode ? QZ_RETURN_ERROR : returnCode;
  }
  jobject array = JQZTypeMgr::NewObjectArray(slots);
  ResultSlots out(array);
  out.Set(0, toVariant(Ctrl(&m_control), static_cast<int32_t>(returnCode)));
  out.Set(1, toVariant(Ctrl(&m_control), m_status));
  if (m_context != nullptr) {
    UpdateContextInfo(m_context, &m_control);
    if (array != nullptr) {
      JQZTypeMgr::SetAt(array, 2, m_context);
    }
    VariantReader::DeleteElement(m_context);
    m_context = nullptr;
  }
  return array;
}

void CallFrame::RefuseResult(jobject array, int slots) {
  ReportVariantFault(&m_status);
  if (array == nullptr) {
    return;
  }
  /* The parameter slots go first: what they held (a list that filled the
   * heap) is free again before the status list is made. */
  ResultSlots out(array);
  for (int slot = 3; slot < slots; ++slot) {
    out.Set(slot, nullptr);
  }
  out.Set(0, toVariant(Ctrl(&m_control), static_cast<int32_t>(QZ_RETURN_ERROR)));
  out.Set(1, toVariant(Ctrl(&m_control), m_status));
}

QZJNI_END
