/*
 * The shape most records of versions 11 and 12 share: a control record of
 * its generation followed by a body whose members agree in order, type and
 * size. Converting such a record copies the body's bytes (every list, text
 * and nested record shared with the source) and rebuilds the control
 * record; the release of a converted record frees only that control
 * record. Private to the converters of this folder.
 */
#ifndef QZ_APISRV_BODY_11_H
#define QZ_APISRV_BODY_11_H

#include <cstddef>
#include <cstring>

#include "apisrv/apisrv.h"

namespace qz::apisrv {

/* Checks, when a converter is instantiated, that R11 and R12 are control
 * record + one body: the control first, the body right behind it, of the
 * same size in both. */
template <class R11, class R12>
struct Body {
  static constexpr size_t kAt11 = sizeof(QzControlStruct11);
  static constexpr size_t kAt12 = sizeof(QzControlStruct12);
  static constexpr size_t kBytes = sizeof(R11) - kAt11;
  static_assert(offsetof(R11, control) == 0 && offsetof(R12, control) == 0, "the control record comes first");
  static_assert(sizeof(R12) - kAt12 == kBytes, "the two bodies differ in size");
  static_assert(kAt11 % alignof(R11) == 0 && kAt12 % alignof(R12) == 0, "no padding before the body");

  static void Down(const R12 *source, R11 *destination) {
    std::memcpy(reinterpret_cast<char *>(destination) + kAt11, reinterpret_cast<const char *>(source) + kAt12,
                kBytes);
  }
  static void Up(const R11 *source, R12 *destination) {
    std::memcpy(reinterpret_cast<char *>(destination) + kAt12, reinterpret_cast<const char *>(source) + kAt11,
                kBytes);
  }
};

/* Body first, then the control record (the order of the contract). */
template <class R11, class R12>
uint32_t ControlDown(const R12 *source, R11 *destination) {
  Body<R11, R12>::Down(source, destination);
  return V12ToV11QzControlStruct(&source->control, &destination->control);
}
template <class R11, class R12>
uint32_t ControlUp(const R11 *source, R12 *destination) {
  Body<R11, R12>::Up(source, destination);
  return V11ToV12QzControlStruct(&source->control, &destination->control);
}

/* Releases what the control record at the head of a converted record
 * holds (texts, authentication bytes, properties) and leaves its numbers
 * (cache id, done, ...) as they are. */
inline void ReleaseControl11(void *record) {
  auto *c = static_cast<QzControlStruct11 *>(record);
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzControlStruct11), c);
  c->authString.bytes_len = 0;
  c->authString.bytes_val = nullptr;
  c->localeInfo = QzLocalizationInfo{};
  c->reservedPropList = QzPropList{0, nullptr};
}
inline void ReleaseControl12(void *record) {
  auto *c = static_cast<QzControlStruct12 *>(record);
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzControlStruct12), c);
  c->user = c->password = c->impersonation = nullptr;
  c->authString.bytes_len = 0;
  c->authString.bytes_val = nullptr;
  c->localeInfo = QzLocalizationInfo{};
  c->reservedPropList = QzPropList{0, nullptr};
}

/* A typed converter as a table's untyped one. */
template <class In, class Out, uint32_t (*F)(const In *, Out *)>
uint32_t Untyped(const void *source, void *destination) {
  return F(static_cast<const In *>(source), static_cast<Out *>(destination));
}

}  // namespace qz::apisrv

#endif
