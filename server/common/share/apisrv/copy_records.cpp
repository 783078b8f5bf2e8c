/*
 * Deep copies of older wire records. Every record already has an XDR
 * routine that knows each of its members, tags and nested records, so a
 * copy is that routine run three times: counting, encoding into memory and
 * decoding into the cleared destination. Code-set conversion is held off
 * for the copy, so texts come out byte for byte as they went in. Like every
 * codec of the wire records they need the calling thread's current session
 * (the mapping steps and the stand-in server run with one).
 */
#include <climits>
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"
#include "wire/wire_session.h"

namespace qz::apisrv {

namespace {

/* Holds both conversion guards of the current session, if any, while it
 * lives. */
class NoConversion {
 public:
  NoConversion() {
    qz::wire::TextState state;
    if (!qz::wire::CurrentTextState(&state)) return;
    text_ = state.textGuard;
    bytes_ = state.byteGuard;
    savedText_ = *text_;
    savedBytes_ = *bytes_;
    *text_ = 1;
    *bytes_ = 1;
  }
  ~NoConversion() {
    if (text_ == nullptr) return;
    *text_ = savedText_;
    *bytes_ = savedBytes_;
  }
  NoConversion(const NoConversion &) = delete;
  NoConversion &operator=(const NoConversion &) = delete;

 private:
  unsigned char *text_ = nullptr;
  unsigned char *bytes_ = nullptr;
  unsigned char savedText_ = 0;
  unsigned char savedBytes_ = 0;
};

}  // namespace

void Release(XdrProc proc, void *record, size_t size) {
  if (record == nullptr) return;
  slxdr_free(nullptr, proc, record);
  std::memset(record, 0, size);
}

uint32_t DeepCopy(XdrProc proc, void *destination, const void *source, size_t size, uint32_t noMemory) {
  if (destination == nullptr || source == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, size);
  /* The text codecs work only for a thread with a current session. */
  qz::wire::TextState state;
  if (!qz::wire::CurrentTextState(&state)) return kConvertNullArgument;
  NoConversion hold;
  void *from = const_cast<void *>(source); /* encoding only reads it */
  /* The count may fail for want of a scratch block; a record that the
   * routine cannot encode fails it every time. */
  uint32_t bytes = slxdr_sizeof(nullptr, proc, from);
  if (bytes == 0) bytes = slxdr_sizeof(nullptr, proc, from);
  if (bytes == 0) return kConvertUnknownTag;
  char *buffer = static_cast<char *>(qz::Malloc(bytes));
  if (buffer == nullptr) return noMemory;
  XdrStream out;
  slxdrmem_create(nullptr, &out, buffer, bytes, XDR_ENCODE);
  bool ok = proc(&out, from) != 0;
  qz::rpc::XdrDestroy(&out);
  uint32_t rc = ok ? kConvertOk : kConvertUnknownTag;
  if (ok) {
    XdrStream in;
    slxdrmem_create(nullptr, &in, buffer, bytes, XDR_DECODE);
    /* Decoding fails here only when memory runs out. */
    if (!proc(&in, destination)) rc = noMemory;
    qz::rpc::XdrDestroy(&in);
  }
  std::free(buffer);
  if (rc != kConvertOk) Release(proc, destination, size);
  return rc;
}

}  // namespace qz::apisrv

#define QZ_APISRV_DEFINE_COPY(copy, T, code)                                                      \
  uint32_t copy(T *destination, const T *source) {                                               \
    return qz::apisrv::DeepCopy(qz::wire::Proc(xdr_##T), destination, source, sizeof(T), code);  \
  }
QZ_APISRV_COPIES(QZ_APISRV_DEFINE_COPY)
#undef QZ_APISRV_DEFINE_COPY
