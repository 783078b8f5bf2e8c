/*
 * The variant form: every API value travels to and from Java as plain Java
 * objects (number boxes, String, byte[], nested Object[]) built and read
 * through QZTypeMgr and ConversionUtil. Each C type has a toVariant (a new
 * local reference) and a fromVariant (into a target its caller zero-filled)
 * overload; the control record is passed on and read by none of them.
 *
 * This header holds the scalar, text, byte, fixed-array, file and pointer
 * rules and the shapes every layout is made of (structure, list, union);
 * variant_layouts.h declares the layouts of the API types.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_H
#define QZ_JNI_RUNTIME_VARIANT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "qzapi.h"
#include "type_mgr.h"

QZJNI_BEGIN

/* The control record every converter takes first and passes on. A type of
 * this namespace, so that the templates below find the overloads of every
 * layout, wherever they are declared. */
struct Ctrl {
  Ctrl(QZControlStruct *record = nullptr) : record(record) {}
  operator QZControlStruct *() const { return record; }
  QZControlStruct *record;
};

/* ---- scalars ---- */
jobject toVariant(Ctrl, QZBoolean flag);            /* boolean box */
jobject toVariant(Ctrl, signed char value);         /* byte box */
jobject toVariant(Ctrl, int32_t value);             /* int box */
jobject toVariant(Ctrl, uint32_t value);            /* int box, bit for bit */
jobject toVariant(Ctrl, long long value);           /* long box */
jobject toVariant(Ctrl, double value);
jobject toVariant(Ctrl, float value);
void fromVariant(Ctrl, QZBoolean &flag, jobject variant);
void fromVariant(Ctrl, signed char &value, jobject variant);
void fromVariant(Ctrl, int32_t &value, jobject variant);
void fromVariant(Ctrl, uint32_t &value, jobject variant);
void fromVariant(Ctrl, long long &value, jobject variant);
void fromVariant(Ctrl, double &value, jobject variant);
void fromVariant(Ctrl, float &value, jobject variant);

/* ---- texts ---- */
/* An owned text (char *): a String, or null for a null pointer. */
template <class T, std::enable_if_t<std::is_same_v<T, char *> || std::is_same_v<T, const char *>, int> = 0>
jobject toVariant(Ctrl, const T &text);
jobject TextToVariant(const char *text);
/* A fixed character array: the String of its text (never past its size). */
jobject FixedTextToVariant(const char *slot, size_t size);
template <size_t N>
jobject toVariant(Ctrl, const char (&slot)[N]) {
  return FixedTextToVariant(slot, N);
}
/* Into a fixed array: at most size - 1 bytes and a terminator; a null or
 * unreadable String (or an object that is not one) gives the empty text. */
void FixedTextFromVariant(char *slot, size_t size, jobject variant);
template <size_t N>
void fromVariant(Ctrl, char (&slot)[N], jobject variant) {
  FixedTextFromVariant(slot, N, variant);
}
/* Into an owned text: a byte[] gives its bytes and a terminator, anything
 * else is read as a String (null for a null or non-String, "" for ""). */
void fromVariant(Ctrl, char *&text, jobject variant);

/* ---- bytes ---- */
jobject BytesToVariant(const unsigned char *bytes, uint32_t length);
/* Only a byte[] is read: a new block of its length; anything else, or an
 * empty array, leaves the pointer as it was. `length` receives the array's
 * length when it is read. */
void BytesFromVariant(unsigned char *&bytes, jobject variant, uint32_t *length);

/* ---- fixed arrays of 32-bit integers (structure members) ---- */
void IntSlotsFromVariant(uint32_t *slots, size_t count, jobject variant);
template <size_t N>
void fromVariant(Ctrl, uint32_t (&slots)[N], jobject variant) {
  IntSlotsFromVariant(slots, N, variant);
}
/* An integer array (count, pointer to ints), written only. */
jobject toVariant(Ctrl, int count, const int32_t *values);

/* ---- files: a handle from the bridge's registry, never a pointer ---- */
extern const char *const FILE_MODE_READ;
extern const char *const FILE_MODE_WRITE;
jobject toVariant(Ctrl, FILE *file);
void fromVariant(Ctrl, FILE *&file, jobject variant, const char *defaultMode);
/* The parts of a file element (a path String, or {path, mode, handle}):
 * the path and mode as owned texts (null when absent); a handle of a file
 * the bridge holds open is closed, any other number ignored. A call whose
 * input is refused (a fault recorded so far, this element's included)
 * gets neither: nothing is closed and both texts stay null, so nothing
 * is opened either. */
void FileElementFromVariant(Ctrl, jobject variant, char *&path, char *&mode);
/* Opens a file and gives it a handle (null when either fails). */
FILE *OpenBridgeFile(const char *path, const char *mode);
/* The handle of a file the bridge opened (0 for others). */
int32_t FileHandle(FILE *file);
/* Closes a file the bridge opened and forgets its handle. */
void CloseBridgeFile(FILE *file);

/* ---- a name behind a pointer (the two reading forms) ---- */
void fromVariant(Ctrl, QZNameType *&name, jobject variant);
void fromVariant(Ctrl, QZNameType **name, jobject variant);

/* The API call an eval argument array names: element 0 as a String, cut
 * to 1024 bytes, into a buffer of 1025. */
void getMethodName(char *name, jobject arguments);

/* ---- opaque pointers: not carried ---- */
inline jobject toVariant(Ctrl, void *) { return nullptr; }
inline void fromVariant(Ctrl, void *&, jobject) {}

/* ---- the shapes ---- */

/* The first fault of the thread's conversions (below). */
int VariantFault();

/* Builds an Object[n]: each element is stored and its reference deleted at
 * once, so a conversion holds one element reference per level. */
class VariantWriter {
 public:
  explicit VariantWriter(int n);
  void Add(jobject element);
  jobject Done();

 private:
  TypeMgrScope m_scope;
  JNIEnv *m_env;
  jobjectArray m_array;
  int m_next = 0;
};

/* Reads an Object[] (or any array QZTypeMgr can index): nothing when the
 * variant is not an array; a null element is skipped. */
class VariantReader {
 public:
  explicit VariantReader(jobject variant);
  explicit operator bool() const { return m_isArray; }
  int Length() const;
  /* Calls read(element) for a non-null element i, then deletes it. */
  template <class F>
  void Read(int i, F &&read) const {
    jobject element = Element(i);
    if (element != nullptr) {
      read(element);
      if (m_env != nullptr) {
        m_env->DeleteLocalRef(element);
      }
    }
  }
  jobject Element(int i) const;
  static void DeleteElement(jobject element);

 private:
  TypeMgrScope m_scope;
  JNIEnv *m_env;
  jobject m_variant;
  bool m_isArray;
};

/* A structure as Object[members], element i from member i. */
template <class T, class... M>
jobject MembersToVariant(Ctrl ctrl, const T &value, M T::*... members) {
  VariantWriter out(static_cast<int>(sizeof...(M)));
  (out.Add(toVariant(ctrl, value.*members)), ...);
  return out.Done();
}
template <class T, class... M>
void MembersFromVariant(Ctrl ctrl, T &value, jobject variant, M T::*... members) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  int i = 0;
  (in.Read(i++, [&](jobject element) { fromVariant(ctrl, value.*members, element); }), ...);
}

/* Multiplies for an allocation, false on overflow (the i386 build's size_t
 * is 32 bits). */
inline bool AllocationSize(size_t count, size_t size, size_t *bytes) {
  return !__builtin_mul_overflow(count, size, bytes);
}

/* A counted list as Object[count]. */
template <class E>
jobject ListToVariant(Ctrl ctrl, uint32_t count, const E *items) {
  if (items == nullptr || count > 0x7fffffffu) {
    count = 0;
  }
  VariantWriter out(static_cast<int>(count));
  /* The first fault (a heap that ran out, ...) ends the list: the rest
   * would only fail again, each after a full collection. */
  for (uint32_t i = 0; i < count && VariantFault() == 0; ++i) {
    out.Add(toVariant(ctrl, items[i]));
  }
  return out.Done();
}
/* Reads an array into a new zero-filled array of its length: count 0 and a
 * null array for length 0; unchanged for a non-array or when memory runs
 * out. `readItem(element, item)` converts one non-null element. */
template <class E, class F>
void ListFromVariant(jobject variant, uint32_t &count, E *&items, F &&readItem) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  int length = in.Length();
  if (length <= 0) {
    count = 0;
    items = nullptr;
    return;
  }
  size_t bytes;
  if (!AllocationSize(static_cast<size_t>(length), sizeof(E), &bytes)) {
    return;
  }
  E *array = static_cast<E *>(std::calloc(1, bytes));
  if (array == nullptr) {
    return;
  }
  for (int i = 0; i < length && VariantFault() == 0; ++i) {
    in.Read(i, [&](jobject element) { readItem(element, array[i]); });
  }
  count = static_cast<uint32_t>(length);
  items = array;
}
template <class E>
void ListFromVariant(Ctrl ctrl, jobject variant, uint32_t &count, E *&items) {
  ListFromVariant(variant, count, items, [ctrl](jobject element, E &item) { fromVariant(ctrl, item, element); });
}

/* An optional pointer to a structure: null, or the structure's variant;
 * read: a new zero-filled structure when the element is present. */
template <class T>
jobject PointerToVariant(Ctrl ctrl, const T *value) {
  return value == nullptr ? nullptr : toVariant(ctrl, *value);
}
template <class T>
void PointerFromVariant(Ctrl ctrl, T *&target, jobject variant) {
  if (variant == nullptr) {
    return;
  }
  if (target == nullptr) {
    target = static_cast<T *>(std::calloc(1, sizeof(T)));
    if (target == nullptr) {
      return;
    }
  }
  fromVariant(ctrl, *target, variant);
}

/* ---- union arms ---- */

/* A row of a union's tag table: the tags first..last select `arm`. */
template <class Arm>
struct ArmRow {
  uint32_t first, last;
  Arm arm;
};
/* The arm `tag` selects, or `none`. */
template <class Arm, size_t N>
Arm ArmOf(const ArmRow<Arm> (&rows)[N], uint32_t tag, Arm none) {
  for (const ArmRow<Arm> &row : rows) {
    if (tag >= row.first && tag <= row.last) {
      return row.arm;
    }
  }
  return none;
}

/* A union as Object[2]: the tag's int box, then what `arm()` gives for
 * the member the tag selects (null for a tag that selects none). */
template <class F>
jobject UnionToVariant(Ctrl ctrl, uint32_t tag, F &&arm) {
  VariantWriter out(2);
  out.Add(toVariant(ctrl, tag));
  out.Add(arm());
  return out.Done();
}
/* The tag from element 0 first, then a present element 1 through
 * `arm(element)` into the member the tag (as read) selects. */
template <class F>
void UnionFromVariant(Ctrl ctrl, uint32_t &tag, jobject variant, F &&arm) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, tag, e); });
  in.Read(1, arm);
}

/* ---- nesting ---- */

/* Qualifiers, operations and operands nest; each level is counted on the
 * calling thread, and each asks the virtual machine for room for the local
 * references it holds while the deeper ones convert. A level deeper than
 * kMaxVariantDepth, or one the thread's stack (or the room for local
 * references) would not hold, is not converted (left as it was, null in
 * Java) and records a fault that VariantFault() reports. The first fault
 * ends the whole conversion: every later level is refused too, so a value
 * that holds itself (along one branch or several) ends after one walk down
 * to the bound. Inside a VariantCall the fault holds until it is reported
 * or the call ends; outside one, each outermost level starts afresh. */
constexpr int kMaxVariantDepth = 1000;
class VariantDepth {
 public:
  VariantDepth();
  ~VariantDepth();
  VariantDepth(const VariantDepth &) = delete;
  VariantDepth &operator=(const VariantDepth &) = delete;
  bool TooDeep() const { return m_tooDeep; }

 private:
  bool m_tooDeep;
};
/* The conversions of one native call (an eval row, a direct native): the
 * thread's fault is cleared when the outermost one begins and when it
 * ends, so a fault never outlives the call that raised it. */
class VariantCall {
 public:
  VariantCall();
  ~VariantCall();
  VariantCall(const VariantCall &) = delete;
  VariantCall &operator=(const VariantCall &) = delete;
};
/* The message number of the first fault of the calling thread's
 * conversions since the last ClearVariantFault (0: none). */
int VariantFault();
void ClearVariantFault();
/* Records a fault of the calling thread's conversions with the appended
 * text of its status entry (cut to 255 bytes); the first fault holds
 * until it is reported or cleared. */
void RecordVariantFault(int number, const char *appendedText);
/* Whether the calling thread runs a native call (a VariantCall is open). */
bool InVariantCall();
/* Adds the thread's fault, if any, to the status list as an error and
 * clears it; returns what adding returned, or 0. */
int ReportVariantFault(QZStatusList *status);
/* The appended text of the fault's status entry. */
const char *VariantFaultText();
/* The number a too-deep variant reports ("The text cannot be parsed"). */
constexpr int kVariantTooDeep = 402;
/* The context (element 1 of an eval call) is no QZServerUser. */
constexpr int kVariantNotAContext = 9915;
/* A Java exception was raised while a value was converted (appended: the
 * exception's class). */
constexpr int kVariantJavaException = 9916;
/* A text from Java holds a NUL character, which would cut it. */
constexpr int kVariantTextHoldsNul = 9917;

template <class T, std::enable_if_t<std::is_same_v<T, char *> || std::is_same_v<T, const char *>, int>>
jobject toVariant(Ctrl, const T &text) {
  return TextToVariant(text);
}

QZJNI_END

#endif
