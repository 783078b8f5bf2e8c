/*
 * The index of the sub-structure record families (wire_registry.h) and the
 * builder of arm tables from arm matrices (wire_arms.h).
 */
#include "wire/wire_registry.h"

#include <cstring>

#include "wire/wire_arms.h"

namespace qz::wire {

namespace {

RecordSet (*const kFamilies[])() = {
    EntryListRecords, QualRecords, IndexRecords, AssignRecords, FilterActionRecords,
    ActiveLinkActionRecords, LimitRecords, MenuRecords,
    NameRecords, RefRecords, DefRecords,
};
constexpr size_t kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

struct Families {
  RecordSet sets[kFamilyCount];
  size_t count = 0;
  Families() {
    for (RecordSet (*f)() : kFamilies) sets[count++] = f();
  }
};

const Families &All() {
  static const Families families;
  return families;
}

}  // namespace

const RecordSet *AllRecordSets(size_t *count) {
  *count = All().count;
  return All().sets;
}

const RecordInfo *FindRecord(XdrProc proc) {
  for (size_t f = 0; f < All().count; ++f) {
    const RecordSet &s = All().sets[f];
    for (size_t i = 0; i < s.count; ++i) {
      if (s.records[i].proc == proc) return &s.records[i];
    }
  }
  return nullptr;
}

const RecordInfo *FindRecord(const char *name) {
  for (size_t f = 0; f < All().count; ++f) {
    const RecordSet &s = All().sets[f];
    for (size_t i = 0; i < s.count; ++i) {
      if (std::strcmp(s.records[i].name, name) == 0) return &s.records[i];
    }
  }
  return nullptr;
}

}  // namespace qz::wire

namespace qz::wire {

void BuildArmColumns(const uint32_t *tags, const ArmCell *cells, size_t tagCount, size_t layoutCount,
                     Arm *arms, ArmTable *tables) {
  for (size_t l = 0; l < layoutCount; ++l) {
    Arm *column = arms + l * tagCount;
    uint32_t n = 0;
    for (size_t t = 0; t < tagCount; ++t) {
      const ArmCell &c = cells[t * layoutCount + l];
      if (c.listed) column[n++] = Arm{tags[t], c.op, c.bound, c.proc, c.size};
    }
    tables[l] = MakeArms(column, n);
  }
}

}  // namespace qz::wire
