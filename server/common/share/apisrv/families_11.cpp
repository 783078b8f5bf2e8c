/*
 * The per-procedure converters between versions 11 and 12 of every family
 * that changed only its control record, made from the family table
 * (families_11.def), and the table itself with the hand-written families
 * (families_11_hand.cpp) in their places.
 */
#include <cstring>
#include <initializer_list>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/body_11.h"
#include "apisrv/hand_11.h"

using qz::apisrv::ControlDown;
using qz::apisrv::ControlUp;

#define QZ_V11_DEFINE_PAIR(R11, R12, down, up)                                                    \
  uint32_t down(const R12 *source, R11 *destination) { return ControlDown(source, destination); } \
  uint32_t up(const R11 *source, R12 *destination) { return ControlUp(source, destination); }
#define QZ_V11_IN(F) QZ_V11_DEFINE_PAIR(Qz##F##11In, Qz##F##12In, V12ToV11Qz##F##In, V11ToV12Qz##F##In)
#define QZ_V11_OUT(F) QZ_V11_DEFINE_PAIR(Qz##F##11Out, Qz##F##12Out, V12ToV11Qz##F##Out, V11ToV12Qz##F##Out)
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_DEFINE_PAIR(R11, Qz##F##12In, down, up)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_DEFINE_PAIR(R11, Qz##F##12Out, down, up)
#define QZ_V11_IN_HAND(F)
#define QZ_V11_OUT_HAND(F)
#include "apisrv/families_11.def"
#undef QZ_V11_DEFINE_PAIR

namespace qz::apisrv {

namespace {

using qz::wire::Proc;

#define QZ_V11_ROW(F, isReply, R11, R12, down, up)                                                     \
  Family{#F, isReply, FamilyKind::kControl, Proc(xdr_##R11), Proc(xdr_##R12), sizeof(R11), sizeof(R12), \
         Untyped<R12, R11, down>, Untyped<R11, R12, up>, ReleaseControl11, ReleaseControl12, nullptr,     \
         ReleaseControl12},
#define QZ_V11_IN(F) QZ_V11_ROW(F, false, Qz##F##11In, Qz##F##12In, V12ToV11Qz##F##In, V11ToV12Qz##F##In)
#define QZ_V11_OUT(F) QZ_V11_ROW(F, true, Qz##F##11Out, Qz##F##12Out, V12ToV11Qz##F##Out, V11ToV12Qz##F##Out)
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_ROW(F, false, R11, Qz##F##12In, down, up)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_ROW(F, true, R11, Qz##F##12Out, down, up)
#define QZ_V11_IN_HAND(F) HandFamily(#F, false),
#define QZ_V11_OUT_HAND(F) HandFamily(#F, true),

/* The hand-written row of a family; every hand row of the table has one. */
Family HandFamily(const char *name, bool reply) {
  for (const Family *(*part)(size_t *) : {HandFamilies11, DefFamilies11}) {
    size_t count = 0;
    const Family *rows = part(&count);
    for (size_t i = 0; i < count; ++i) {
      if (rows[i].reply == reply && std::strcmp(rows[i].name, name) == 0) return rows[i];
    }
  }
  return Family{name, reply, FamilyKind::kHandPending, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr};
}

const std::vector<Family> &Table() {
  static const std::vector<Family> table = {
#include "apisrv/families_11.def"
  };
  return table;
}

/* The built family whose record of one version is coded by `proc`. */
const Family *FamilyBy(XdrProc Family::*record, XdrProc proc, bool reply) {
  for (const Family &f : Table()) {
    if (f.*record == proc && f.reply == reply && f.down != nullptr) return &f;
  }
  return nullptr;
}

}  // namespace

const Family *Families11(size_t *count) {
  *count = Table().size();
  return Table().data();
}

const Family *FamilyBy11(XdrProc proc, bool reply) { return FamilyBy(&Family::record11, proc, reply); }

const Family *FamilyBy12(XdrProc proc, bool reply) { return FamilyBy(&Family::record12, proc, reply); }

}  // namespace qz::apisrv
