/*
 * The index of the sub-structure record families (wire_registry.h).
 */
#include "wire/wire_registry.h"

#include <cstring>

namespace qz::wire {

namespace {

RecordSet (*const kFamilies[])() = {
    EntryListRecords, QualRecords, IndexRecords, AssignRecords,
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
