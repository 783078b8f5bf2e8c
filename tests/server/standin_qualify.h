/*
 * The stand-in's reading of a search qualification against one stored
 * entry: field and value operands, arithmetic, the relational operators
 * (LIKE with % and _, IN over a value set) and AND, OR and NOT. What it
 * cannot judge here (status history, currency parts, queries, variables)
 * is taken as a match, so that such a search still lists its entries.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_QUALIFY_H
#define QZ_TESTS_SERVER_STANDIN_QUALIFY_H

#include <map>
#include <string>
#include <vector>

#include "wire/wire_call_entry.h"
#include "wire/wire_qual.h"

namespace standin {

struct EntryStore;

/* Whether the entry `id` with the values `values` satisfies `q`; a null
 * qualifier and operation 0 match every entry. */
bool Satisfies(const QzQualifierStruct8 *q, const std::string &id, const QzFieldValueList &values);

/* The value of a statistic's target for one entry: unknown where the
 * stand-in cannot tell, null for a field the entry does not hold, else a
 * number (`integral` for integer types) or, with `number` false, a text. */
struct Measure {
  bool known = true;
  bool null = false;
  bool number = false;
  bool integral = false;
  double n = 0;
};
Measure MeasureOf(const QzFieldValueOrArithStruct8 &target, const std::string &id, const QzFieldValueList &values);

/* The entries of `form` (id -> encoded values) that satisfy `q`, in order. */
std::map<std::string, std::vector<char>> Matching(const std::map<std::string, std::vector<char>> &form,
                                                  const QzQualifierStruct8 *q);

}  // namespace standin

#endif
