/*
 * The frame every object-style native of Proxy shares: the control record
 * made from the Proxy and its QZServerUser context, the one status list of
 * the call, 255-byte name buffers, the selection of attributes in its two
 * Java forms, the context and status written back, and the choice between
 * a get-multiple call and one fetch per object by the server's version.
 *
 * A native runs:
 *   ObjectCall call(proxy, user);
 *   NameBuffer name(nameString);
 *   SelectionFlags flags = SelectionFlags::FromCriteria(selection);
 *   int rc = QZGetX(&call.control, name, flags.Want(kX, x), ..., &call.status);
 *   call.WriteContext();
 *   ... results into Java when Succeeded(rc) ...
 *   call.Report(rc);            (last: may leave a QZException pending)
 * Everything the frame holds is released when it leaves scope; a pending
 * exception left by Report stays for the Java caller.
 */
#ifndef QZ_JNI_OBJECTS_OBJECT_NATIVE_CALL_H
#define QZ_JNI_OBJECTS_OBJECT_NATIVE_CALL_H

#include "jni_env.h"
#include "qzapi.h"
#include "session_context.h"
#include "session_peers.h"

QZJNI_BEGIN

/* Whether results of return code `rc` are written into Java (0 or 1). */
inline bool Succeeded(int rc) { return rc <= QZ_RETURN_WARNING; }

/* A 255-byte name (form, object, new name, owner, last changed by); empty
 * until filled. A longer Java text is cut to 254 bytes. */
struct NameBuffer {
  QZNameType text = "";

  NameBuffer() = default;
  /* The text of a Java String (empty for null); the reference is kept. */
  explicit NameBuffer(jobject string) { Read(string); }
  void Read(jobject string);
  bool Empty() const { return text[0] == '\0'; }
  /* The buffer, or null when it is empty (calls that take "no name"). */
  const char *OrNull() const { return Empty() ? nullptr : text; }
  operator char *() { return text; }
  operator const char *() const { return text; }
};

/* A selection of attributes: position i selects attribute i; a position
 * beyond the end counts as false; a missing array selects nothing.
 * Two forms reach a native: an object whose getParameters() gives a
 * boolean[] (CriteriaFlags, ContainerCriteria), copied into a new block,
 * and a plain boolean[], read in place and released unchanged. */
class SelectionFlags {
 public:
  SelectionFlags() = default;
  ~SelectionFlags() { Release(); }
  SelectionFlags(SelectionFlags &&other) noexcept { Take(other); }
  SelectionFlags &operator=(SelectionFlags &&other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  SelectionFlags(const SelectionFlags &) = delete;
  SelectionFlags &operator=(const SelectionFlags &) = delete;

  /* getParameters() of the selection object (null or an empty array: no
   * flags). */
  static SelectionFlags FromCriteria(jobject selection);
  /* The elements of a Java boolean[] (null: no flags). */
  static SelectionFlags FromBooleans(JNIEnv *env, jbooleanArray flags);

  bool Present() const { return m_flags != nullptr && m_length > 0; }
  int Length() const { return m_length; }
  bool operator[](int i) const { return m_flags != nullptr && i >= 0 && i < m_length && m_flags[i] != 0; }
  /* The output's address when position i is set, else null. */
  template <class T>
  T *Want(int i, T &out) const {
    return (*this)[i] ? &out : nullptr;
  }
  /* A text buffer (char[N]) when position i is set, else null. */
  char *Buffer(int i, char *buffer) const { return (*this)[i] ? buffer : nullptr; }
  /* The first `n` positions as bytes 0 or 1 (zero past the end). */
  void CopyTo(unsigned char *out, int n) const;

 private:
  void Release();
  void Take(SelectionFlags &other);

  const unsigned char *m_flags = nullptr;
  int m_length = 0;
  /* Set for the in-place form: the array its elements were read from. */
  JNIEnv *m_env = nullptr;
  jbooleanArray m_array = nullptr;
};

/* A new Java int[] of the ids (each id's 32 bits as they are); null for a
 * null or empty list, or when the array cannot be made. */
jintArray IdsToJava(JNIEnv *env, const QZInternalIdList *ids);

/* One native's control record, status list and context. */
class ObjectCall {
 public:
  /* The control record from the Proxy (its session) and the context. */
  ObjectCall(jobject proxy, jobject user);
  ~ObjectCall();
  ObjectCall(const ObjectCall &) = delete;
  ObjectCall &operator=(const ObjectCall &) = delete;

  /* The cache id and operation time back into the context. */
  void WriteContext();
  /* The status list as the context's last status; return code 2 or 3
   * leaves a QZException pending (true). The list is emptied afterwards
   * (so the frame may make a further call), unless `keep` is set. */
  bool Report(int rc, bool keep = false);
  /* WriteContext, then Report. */
  bool Finish(int rc) {
    WriteContext();
    return Report(rc);
  }
  /* The server's get-multiple call of `kind`: the context's cached answer;
   * while that is -1 (not yet known) the server's version decides, once,
   * and the answer (1 or 0) is kept in the context. */
  bool MultipleSupported(GetMultipleKind kind);

  QZControlStruct control;
  QZStatusList status{};
  jobject proxy;
  jobject user;
  /* The call on the control record's session. */
  SessionCallHold hold;
};

QZJNI_END

#endif
