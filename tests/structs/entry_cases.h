// Tables that drive the tests of the entry, user, server and transaction
// types: one row per type with its sample builder, copy and release routine.
#ifndef QZ_TESTS_STRUCTS_ENTRY_CASES_H
#define QZ_TESTS_STRUCTS_ENTRY_CASES_H

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entry_samples.h"

namespace entry_test {

/* The three routines of one type. */
template <class T>
struct Ops {
  T (*make)();
  int (*copy)(T *, const T *);
  void (*release)(T *, QZBoolean);
};

/* A destination as a caller would pass it: storage holding garbage. */
template <class T>
void Garbage(T *value) {
  std::memset(static_cast<void *>(value), 0xA5, sizeof(T));
}

/* A named test body, for value-parameterized tests. */
struct Case {
  std::string name;
  std::function<void()> run;
};

inline std::ostream &operator<<(std::ostream &os, const Case &c) { return os << c.name; }

inline std::string CaseName(const testing::TestParamInfo<Case> &info) { return info.param.name; }

/* Builds one row per copyable type from `body`, a generic callable taking
 * an Ops<T>. */
template <class Body>
std::vector<Case> CopyableCases(Body body) {
  std::vector<Case> cases;
#define QZ_ENTRY_ROW(Type)                                                                     \
  cases.push_back({#Type, [body] {                                                             \
                     body(Ops<QZ##Type>{&Sample##Type, &CopyQZ##Type, &FreeQZ##Type});       \
                   }})
  QZ_ENTRY_ROW(EntryListList);
  QZ_ENTRY_ROW(EntryListFieldList);
  QZ_ENTRY_ROW(EntryListFieldListList);
  QZ_ENTRY_ROW(EntryListFieldValueList);
  QZ_ENTRY_ROW(EntryBlockList);
  QZ_ENTRY_ROW(SortList);
  QZ_ENTRY_ROW(SortListList);
  QZ_ENTRY_ROW(StatusHistoryList);
  QZ_ENTRY_ROW(DiaryList);
  QZ_ENTRY_ROW(StatisticsList);
  QZ_ENTRY_ROW(StatisticsResultList);
  QZ_ENTRY_ROW(UserInfoList);
  QZ_ENTRY_ROW(GroupInfoList);
  QZ_ENTRY_ROW(RoleInfoList);
  QZ_ENTRY_ROW(ServerInfoList);
  QZ_ENTRY_ROW(ServerInfoRequestList);
  QZ_ENTRY_ROW(FullTextInfoList);
  QZ_ENTRY_ROW(FullTextInfoRequestList);
  QZ_ENTRY_ROW(LocalizedRequestList);
  QZ_ENTRY_ROW(SignalList);
  QZ_ENTRY_ROW(BulkEntryReturnList);
  QZ_ENTRY_ROW(ComplexEntryCreateList);
  QZ_ENTRY_ROW(ComplexEntrySetList);
  QZ_ENTRY_ROW(ComplexEntryServiceList);
  QZ_ENTRY_ROW(ComplexEntryGetInList);
  QZ_ENTRY_ROW(ComplexEntryGetOutList);
  QZ_ENTRY_ROW(ComplexEntryServiceOutList);
  QZ_ENTRY_ROW(WfdCurrentLocation);
#undef QZ_ENTRY_ROW
  return cases;
}

}  // namespace entry_test

#endif
