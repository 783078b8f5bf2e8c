/*
 * The frame every call wrapper of Proxy.eval shares. A wrapper is one row:
 * the API call and the table of its parameters, each an element type
 * below (kind by its local's type, direction, whether it has an element of
 * the argument array and a slot of the result array). RunCall walks that
 * table to read the elements into zeroed locals, make the call, write the
 * result array and release every local; the few wrappers that depart from
 * the frame use CallFrame and the same element types by hand.
 *
 * Argument array: {method name, QZServerUser context, parameters...};
 * result array: {return code, status list, context, parameters...}, the
 * parameter slots only for a return code of 0 or 1.
 */
#ifndef QZ_JNI_WRAPPERS_FRAME_H
#define QZ_JNI_WRAPPERS_FRAME_H

#include <cstdlib>
#include <tuple>
#include <type_traits>

#include "session_context.h"
#include "variant_layouts.h"
#include "wrapper_release.h"

QZJNI_BEGIN

/* A wrapper: (proxy, argument array) -> result array (null only when the
 * array cannot be made). */
using Wrapper = jobject (*)(jobject proxy, jobject args);

/* The slots of a result array under construction: each stored object's
 * local reference is deleted at once. Nothing is stored without an array. */
class ResultSlots {
 public:
  explicit ResultSlots(jobject array) : m_array(array) {}
  void Set(int slot, jobject value);

 private:
  jobject m_array;
};

/* One call: the control record from the context (element 1) and the
 * proxy's session, the status list, and the result array. */
class CallFrame {
 public:
  /* Reads element 1 and fills the control record from it, unless
   * `readContext` is false (calls whose element 1 is no context). */
  CallFrame(jobject proxy, jobject args, bool readContext = true);
  ~CallFrame();
  CallFrame(const CallFrame &) = delete;
  CallFrame &operator=(const CallFrame &) = delete;

  /* Element `index` of the argument array as a new local reference (null
   * for a null element, past the end or without an array). */
  jobject Element(int index) const;
  QZControlStruct *Control() { return &m_control; }
  QZStatusList *Status() { return &m_status; }
  jobject Proxy() const { return m_proxy; }
  bool HasContext() const { return m_context != nullptr; }
  /* Writes the control record's session into the proxy. */
  void WriteSession();
  /* The handle of the live session the proxy names (0 for none). */
  int32_t ProxySession() const;
  /* True when an element read so far nested too deep: the fault goes into
   * the status list, and the call must not be made. */
  bool InputRefused();

  /* The result array of `slots` slots: the return code, the status list and
   * the context (its cache id and operation time updated first); then,
   * when the return code is at most 1, `fill(ResultSlots &)` stores the
   * parameter slots. */
  template <class F>
  jobject Result(int returnCode, int slots, F &&fill) {
    jobject array = BeginResult(returnCode, slots);
    if (returnCode <= 1) {
      ResultSlots out(array);
      fill(out);
      if (VariantFault() != 0) {
        RefuseResult(array, slots);
      }
    }
    return array;
  }

 private:
  jobject BeginResult(int returnCode, int slots);
  /* A result that nested too deep fails the call: return code 2, the
   * status list with the fault, no parameter slots. */
  void RefuseResult(jobject array, int slots);

  /* One environment fetch for the conversions of the whole call. */
  TypeMgrScope m_scope;
  jobject m_proxy;
  jobject m_args;
  jobject m_context = nullptr;
  QZControlStruct m_control;
  QZStatusList m_status;
  /* The call on the control record's session, from the record's making
   * on. */
  SessionCallHold m_hold;
};

/* ---- the kinds of element, as locals ---- */

enum Direction { kIn, kOut, kInOut };
/* Which of element and slot a parameter has. */
enum Presence { kElementAndSlot, kSlotOnly, kElementOnly };

/* A name: a fixed character array of the API type's capacity. */
template <size_t N>
struct Name {
  char text[N];
};
using ObjectName = Name<sizeof(QZNameType)>;
using AccessName = Name<sizeof(QZAccessNameType)>;
using EntryId = Name<sizeof(QZEntryIdType)>;
/* A text owned by the wrapper (freed with free). */
struct Text {
  char *text;
};
/* An entry-block handle: read as a 32-bit number, written as a Long. */
struct BlockHandle {
  int32_t value;
};

/* Reading one non-null element into a local. */
template <class T>
void ReadLocal(Ctrl ctrl, T &local, jobject element) {
  fromVariant(ctrl, local, element);
}
template <size_t N>
void ReadLocal(Ctrl, Name<N> &local, jobject element) {
  FixedTextFromVariant(local.text, N, element);
}
inline void ReadLocal(Ctrl ctrl, Text &local, jobject element) { fromVariant(ctrl, local.text, element); }
inline void ReadLocal(Ctrl ctrl, BlockHandle &local, jobject element) { fromVariant(ctrl, local.value, element); }

/* The variant of a local after the call. */
template <class T>
jobject WriteLocal(Ctrl ctrl, const T &local) {
  return toVariant(ctrl, local);
}
template <size_t N>
jobject WriteLocal(Ctrl, const Name<N> &local) {
  return FixedTextToVariant(local.text, N);
}
inline jobject WriteLocal(Ctrl, const Text &local) { return TextToVariant(local.text); }
inline jobject WriteLocal(Ctrl ctrl, const BlockHandle &local) {
  return toVariant(ctrl, static_cast<long long>(local.value));
}

/* Releasing a local: structures with their release routine (false flag),
 * texts with free, numbers and names not at all. */
template <class T>
void ReleaseLocal(T &local) {
  if constexpr (std::is_class_v<T>) {
    FreeLocal(local);
  }
}
template <size_t N>
void ReleaseLocal(Name<N> &) {}
inline void ReleaseLocal(BlockHandle &) {}
inline void ReleaseLocal(Text &local) {
  std::free(local.text);
  local.text = nullptr;
}

/* What the call receives for a local. */
template <Direction D, class T>
auto PassLocal(T &local) {
  if constexpr (std::is_class_v<T>) {
    return &local;
  } else if constexpr (D == kIn) {
    return local;
  } else {
    return &local;
  }
}
template <Direction D, size_t N>
char *PassLocal(Name<N> &local) {
  return local.text;
}
template <Direction D>
auto PassLocal(Text &local) {
  if constexpr (D == kIn) {
    return local.text;
  } else {
    return &local.text;
  }
}

/* One parameter of a wrapper's table: its local (zeroed), direction and
 * presence. A pure output's element, when Java gives one, is converted and
 * released at once: the call clears its outputs, so what Java passed there
 * takes no part in the call. */
template <class T, Direction D = kIn, Presence P = kElementAndSlot>
struct Param {
  static constexpr bool kHasElement = P != kSlotOnly;
  static constexpr bool kHasSlot = P != kElementOnly;
  T local{};

  void Read(CallFrame &frame, int &index) {
    if constexpr (kHasElement) {
      jobject element = frame.Element(index++);
      if (element != nullptr) {
        ReadLocal(frame.Control(), local, element);
        VariantReader::DeleteElement(element);
        if constexpr (D == kOut) {
          ReleaseLocal(local);
          local = T{};
        }
      }
    }
  }
  auto Pass() { return PassLocal<D>(local); }
  void Write(CallFrame &frame, ResultSlots &out, int &slot) const {
    if constexpr (kHasSlot) {
      out.Set(slot++, WriteLocal(frame.Control(), local));
    }
  }
  void Release() { ReleaseLocal(local); }
};

template <class T>
using In = Param<T, kIn>;
template <class T>
using Out = Param<T, kOut>;
template <class T>
using InOut = Param<T, kInOut>;
/* An output the call always gets and that has a slot but no element. */
template <class T>
using Returned = Param<T, kOut, kSlotOnly>;
using Int = In<int32_t>;
using UInt = In<uint32_t>;
using Bool = In<QZBoolean>;
using Form = In<ObjectName>;

/* Variations of the frame a wrapper may ask for. */
enum FrameFlags {
  kFrameOnly = 0,
  /* After the call, the control record's session goes into the proxy. */
  kWritesSession = 1,
  /* The same, only when element 1 held a context. */
  kWritesSessionWithContext = 2,
};

template <class... P>
constexpr int SlotCount() {
  return 3 + (0 + ... + (P::kHasSlot ? 1 : 0));
}

/* The steps of the frame over a tuple of parameters, for RunCall and for
 * the wrappers that depart from it. */
template <class... P>
void ReadParams(CallFrame &frame, std::tuple<P...> &params, int index = 2) {
  std::apply([&](P &...p) { (p.Read(frame, index), ...); }, params);
}
template <class... P>
void WriteParams(CallFrame &frame, ResultSlots &out, std::tuple<P...> &params, int slot = 3) {
  std::apply([&](P &...p) { (p.Write(frame, out, slot), ...); }, params);
}
template <class... P>
void ReleaseParams(std::tuple<P...> &params) {
  std::apply([](P &...p) { (p.Release(), ...); }, params);
}

/* The frame over a table of parameters: read elements 2, 3, ... into the
 * locals, call `Call(control, locals..., status)`, build the result array
 * and release every local. */
template <auto Call, int Flags, class... P>
jobject RunCall(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<P...> params;
  ReadParams(frame, params);
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : std::apply([&](P &...p) { return Call(frame.Control(), p.Pass()..., frame.Status()); }, params);
  if ((Flags & kWritesSession) != 0 || ((Flags & kWritesSessionWithContext) != 0 && frame.HasContext())) {
    frame.WriteSession();
  }
  jobject result = frame.Result(returnCode, SlotCount<P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

/* A wrapper row: API<call> runs the frame over the call's table. */
#define QZ_WRAPPER_FLAGS(call, flags, ...) \
  jobject API##call(jobject proxy, jobject args) { return RunCall<&call, flags, ##__VA_ARGS__>(proxy, args); }
#define QZ_WRAPPER(call, ...) QZ_WRAPPER_FLAGS(call, kFrameOnly, ##__VA_ARGS__)

QZJNI_END

#endif
