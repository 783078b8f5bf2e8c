/*
 * Prints every row of every registered record's member table, one line a
 * row: record, encoding, member name, offset, second offset. The row-name
 * check (check_row_names.py) turns the lines into offsetof assertions over
 * the records' own definitions and compiles them.
 */
#include <cstdio>

#include "wire/wire_registry.h"

int main() {
  size_t families = 0;
  const qz::wire::RecordSet *sets = qz::wire::AllRecordSets(&families);
  for (size_t f = 0; f < families; ++f) {
    for (size_t r = 0; r < sets[f].count; ++r) {
      const qz::wire::RecordInfo &record = sets[f].records[r];
      for (uint32_t i = 0; i < record.count; ++i) {
        const qz::wire::Member &m = record.members[i];
        std::printf("%s %u %s %u %u\n", record.name, static_cast<unsigned>(m.op), m.name != nullptr ? m.name : "-",
                    m.at, m.at2);
      }
    }
  }
  return 0;
}
