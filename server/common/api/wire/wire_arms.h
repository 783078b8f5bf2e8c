/*
 * Union arms given as a matrix: one row per tag, one column per layout, as
 * the action, limit and menu unions are specified. Each column becomes the
 * arm table of one layout's union record.
 */
#ifndef QZ_WIRE_WIRE_ARMS_H
#define QZ_WIRE_WIRE_ARMS_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_codec.h"

namespace qz::wire {

/* One cell: the arm of a tag in one layout, or not listed (rejected). */
struct ArmCell {
  bool listed;
  Op op;
  uint32_t bound;
  XdrProc proc;
  uint32_t size;
};

/* Builds the arm table of every layout column: arms must hold
 * tagCount * layoutCount entries, tables layoutCount. */
void BuildArmColumns(const uint32_t *tags, const ArmCell *cells, size_t tagCount, size_t layoutCount,
                     Arm *arms, ArmTable *tables);

/* Holds the columns of a matrix of T tags by L layouts. */
template <size_t T, size_t L>
struct ArmColumns {
  Arm arms[T * L];
  ArmTable tables[L];
  ArmColumns(const uint32_t (&tags)[T], const ArmCell (&cells)[T][L]) {
    BuildArmColumns(tags, &cells[0][0], T, L, arms, tables);
  }
};

}  // namespace qz::wire

/* Cells of an arm matrix. */
#define QZW_C_NO {false, qz::wire::Op::Nothing, 0, nullptr, 0}
#define QZW_C_NOTHING {true, qz::wire::Op::Nothing, 0, nullptr, 0}
#define QZW_C_UINT {true, qz::wire::Op::UInt, 0, nullptr, 0}
#define QZW_C_STR(n) {true, qz::wire::Op::String, n, nullptr, 0}
#define QZW_C_REC(T) {true, qz::wire::Op::Record, 0, qz::wire::Proc(xdr_##T), 0}
#define QZW_C_OPT(T) {true, qz::wire::Op::Opt, 0, qz::wire::Proc(xdr_##T), static_cast<uint32_t>(sizeof(T))}

#endif
