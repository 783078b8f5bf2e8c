/*
 * The generated converters between version 11 and the layouts of the
 * version-10 stubs (one pair per row of families_10.def), and the family
 * table built from the same rows. A generated converter copies the body
 * behind the control record (every list, text and nested record shared
 * with the source) and rebuilds the control record.
 */
#include "apisrv/families_10.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "apisrv/body_11.h"
#include "apisrv/families_10_hand.h"

namespace qz::apisrv {

namespace {

/* Checks, when a converter is instantiated, that Old and R11 are control
 * record + one body of the same size, with no padding before the body. */
template <class Old, class R11>
struct Body10 {
  static constexpr size_t kAtOld = sizeof(QzControlStruct6);
  static constexpr size_t kAt11 = sizeof(QzControlStruct11);
  static constexpr size_t kBytes = sizeof(R11) - kAt11;
  static_assert(offsetof(Old, control) == 0 && offsetof(R11, control) == 0, "the control record comes first");
  static_assert(sizeof(Old) - kAtOld == kBytes, "the two bodies differ in size");
  static_assert(kAtOld % alignof(Old) == 0 && kAt11 % alignof(R11) == 0, "no padding before the body");

  static uint32_t Down(const void *source, void *destination) {
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;
    const auto *s = static_cast<const R11 *>(source);
    auto *d = static_cast<Old *>(destination);
    std::memcpy(reinterpret_cast<char *>(d) + kAtOld, reinterpret_cast<const char *>(s) + kAt11, kBytes);
    return V11To6QzControlStruct(&s->control, &d->control);
  }
  static uint32_t Up(const void *source, void *destination) {
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;
    const auto *s = static_cast<const Old *>(source);
    auto *d = static_cast<R11 *>(destination);
    std::memcpy(reinterpret_cast<char *>(d) + kAt11, reinterpret_cast<const char *>(s) + kAtOld, kBytes);
    return V6To11QzControlStruct(&s->control, &d->control);
  }
};

}  // namespace

void ReleaseControl6(void *record) {
  auto *c = static_cast<QzControlStruct6 *>(record);
  std::free(c->authString.bytes_val);
  c->authString.bytes_val = nullptr;
  c->authString.bytes_len = 0;
}

void ReleaseControlOf11(void *record) { ReleaseControl11(record); }

}  // namespace qz::apisrv

/* ---- the generated converters ---- */
#define QZ_V10_PAIR(Old, R11, down, up)                                                                    \
  uint32_t down(const R11 *source, Old *destination) { return qz::apisrv::Body10<Old, R11>::Down(source, destination); } \
  uint32_t up(const Old *source, R11 *destination) { return qz::apisrv::Body10<Old, R11>::Up(source, destination); }
#define QZ_V10_IN(g, S, F) QZ_V10_PAIR(Qz##F##S##In, Qz##F##11In, V11ToV##g##Qz##F##In, V##g##ToV11Qz##F##In)
#define QZ_V10_OUT(g, S, F) QZ_V10_PAIR(Qz##F##S##Out, Qz##F##11Out, V11ToV##g##Qz##F##Out, V##g##ToV11Qz##F##Out)
#define QZ_V10_IN_HAND(g, S, F)
#define QZ_V10_OUT_HAND(g, S, F)
#include "apisrv/families_10.def"
#undef QZ_V10_PAIR

namespace qz::apisrv {

namespace {

template <class Old, class R11, uint32_t (*F)(const R11 *, Old *)>
uint32_t DownOf(const void *source, void *destination) {
  return F(static_cast<const R11 *>(source), static_cast<Old *>(destination));
}
template <class Old, class R11, uint32_t (*F)(const Old *, R11 *)>
uint32_t UpOf(const void *source, void *destination) {
  return F(static_cast<const Old *>(source), static_cast<R11 *>(destination));
}

#define QZ_V10_ROW(name, reply, hand, g, Old, R11, down, up, releaseDown, releaseUp)                         \
  Family10{name, reply, hand, g, qz::wire::Proc(xdr_##Old), qz::wire::Proc(xdr_##R11), sizeof(Old),          \
           sizeof(R11), DownOf<Old, R11, down>, UpOf<Old, R11, up>, releaseDown, releaseUp},
#define QZ_V10_IN(g, S, F)                                                                                   \
  QZ_V10_ROW(#F, false, false, g, Qz##F##S##In, Qz##F##11In, V11ToV##g##Qz##F##In, V##g##ToV11Qz##F##In,   \
             ReleaseControl6, ReleaseControl11)
#define QZ_V10_OUT(g, S, F)                                                                                  \
  QZ_V10_ROW(#F, true, false, g, Qz##F##S##Out, Qz##F##11Out, V11ToV##g##Qz##F##Out, V##g##ToV11Qz##F##Out, \
             ReleaseControl6, ReleaseControl11)
#define QZ_V10_IN_HAND(g, S, F)                                                                              \
  QZ_V10_ROW(#F, false, true, g, Qz##F##S##In, Qz##F##11In, V11ToV##g##Qz##F##In, V##g##ToV11Qz##F##In,    \
             hand10::ReleaseDown##F##In, hand10::ReleaseUp##F##In)
#define QZ_V10_OUT_HAND(g, S, F)                                                                             \
  QZ_V10_ROW(#F, true, true, g, Qz##F##S##Out, Qz##F##11Out, V11ToV##g##Qz##F##Out, V##g##ToV11Qz##F##Out, \
             hand10::ReleaseDown##F##Out, hand10::ReleaseUp##F##Out)
const Family10 kFamilies[] = {
#include "apisrv/families_10.def"
};
#undef QZ_V10_ROW

/* The rows per generation, checked against the counts the table states. */
#define QZ_V10_IN(g, S, F) g,
#define QZ_V10_IN_HAND(g, S, F) g,
#define QZ_V10_OUT(g, S, F)
#define QZ_V10_OUT_HAND(g, S, F)
constexpr uint32_t kRequestGenerations[] = {
#include "apisrv/families_10.def"
};
#define QZ_V10_IN(g, S, F)
#define QZ_V10_IN_HAND(g, S, F)
#define QZ_V10_OUT(g, S, F) g,
#define QZ_V10_OUT_HAND(g, S, F) g,
constexpr uint32_t kReplyGenerations[] = {
#include "apisrv/families_10.def"
};

template <size_t N>
constexpr size_t CountOf(const uint32_t (&generations)[N], uint32_t generation) {
  size_t n = 0;
  for (uint32_t g : generations) n += g == generation ? 1 : 0;
  return n;
}
static_assert(CountOf(kRequestGenerations, 0) == 33 && CountOf(kRequestGenerations, 6) == 10 &&
                  CountOf(kRequestGenerations, 8) == 31 && CountOf(kRequestGenerations, 9) == 1 &&
                  CountOf(kRequestGenerations, 10) == 21 && sizeof kRequestGenerations / sizeof(uint32_t) == 96,
              "request families per generation");
static_assert(CountOf(kReplyGenerations, 0) == 23 && CountOf(kReplyGenerations, 6) == 17 &&
                  CountOf(kReplyGenerations, 8) == 7 && CountOf(kReplyGenerations, 9) == 0 &&
                  CountOf(kReplyGenerations, 10) == 18 && sizeof kReplyGenerations / sizeof(uint32_t) == 65,
              "reply families per generation");

}  // namespace

const Family10 *Families10(size_t *count) {
  *count = sizeof kFamilies / sizeof kFamilies[0];
  return kFamilies;
}

const Family10 *Family10ByOld(XdrProc proc, bool reply) {
  size_t count = 0;
  const Family10 *families = Families10(&count);
  for (size_t i = 0; i < count; ++i) {
    if (families[i].reply == reply && families[i].recordOld == proc) return &families[i];
  }
  return nullptr;
}

const Family10 *Family10By11(XdrProc proc, bool reply) {
  size_t count = 0;
  const Family10 *families = Families10(&count);
  for (size_t i = 0; i < count; ++i) {
    if (families[i].reply == reply && families[i].record11 == proc) return &families[i];
  }
  return nullptr;
}

}  // namespace qz::apisrv
