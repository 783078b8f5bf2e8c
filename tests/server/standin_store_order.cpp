/*
 * The order and the statistics of the stand-in's entry store
 * (standin_store.h): the matching entries sorted by a sort list and cut to
 * a page, and a statistic of a target over them, grouped.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qzapi_entry.h"
#include "standin.h"
#include "standin_qualify.h"
#include "standin_store.h"
#include "stubs/clntcall/clnt_call.h"

namespace standin {

namespace {

// The bytes come by value because the stream wants a writable buffer while the stored ones are
// const. Decoding allocates the list's own arrays and texts, so the copy may go when this returns;
// the caller has to pass the list to FreeList.
bool Decode(std::vector<char> bytes, QzFieldValueList *out) {
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
  return xdr_QzFieldValueList(&x, out);
}

// Frees what Decode allocated inside the list, not the list struct itself, which its callers keep
// on the stack.
void FreeList(QzFieldValueList *list) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), list);
}

/* The value of a field as the sort and the groups compare it: absent,
 * a number or a text. */
struct SortKey {
  // Stays true when the entry has no such field, or holds it with a type KeyOf doesn't order.
  bool absent = true;
  // Says that n holds the value; CompareKeys looks at n only when both sides have this set.
  bool number = false;
  double n = 0;
  std::string text;
};

// Builds the comparable form of one field. The text is copied into the key, so the key outlives
// the decoded list.
SortKey KeyOf(const QzFieldValueList &values, const std::string &id, uint32_t field) {
  SortKey k;
  // Field 1 is the entry id. It is taken from the store's key for the entry, not looked up among
  // the decoded values.
  if (field == 1) {
    k.absent = false;
    k.text = id;
    return k;
  }
  for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = values.QzFieldValueList_val[i];
    // The first value with the wanted field id decides; a later duplicate is not looked at.
    if (f.fieldId != field) continue;
    const auto &u = f.value.QzValueStruct_u;
    switch (f.value.dataType) {
      case 2: k.n = u.intVal; k.number = true; break;
      case 3: k.n = u.realVal; k.number = true; break;
      case 6: case 8: case 40: k.n = u.enumVal; k.number = true; break;
      case 7: k.n = u.timeVal; k.number = true; break;
      case 13: k.n = u.dateVal; k.number = true; break;
      case 14: k.n = u.timeOfDayVal; k.number = true; break;
      case 4: case 5: case 10:
        k.text = u.charVal != nullptr ? u.charVal : "";
        // Type 10 arrives as text but is ordered as a number: "9" and "10" become 9 and 10, so 9
        // comes first, where a text comparison would put "10" first.
        if (f.value.dataType == 10) {
          k.n = std::strtod(k.text.c_str(), nullptr);
          k.number = true;
        }
        break;
      default: return k; /* null or a type without an order: absent */
    }
    k.absent = false;
    return k;
  }
  return k;
}

// Three-way comparison: -1, 0 or 1. EntryStatistics also uses a result of 0 as its test for
// belonging to the same group.
int CompareKeys(const SortKey &a, const SortKey &b) {
  // An absent key comes before a present one, and two absent keys are equal, so entries without a
  // value form one group.
  if (a.absent || b.absent) return a.absent == b.absent ? 0 : a.absent ? -1 : 1;
  if (a.number && b.number) return a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
  // Texts compare by character code, so case matters: "B" comes before "a".
  const int c = a.text.compare(b.text);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Decodes the entry once for all the fields and returns one key per field, in the order of the
// fields; the sort relies on these matching positions.
std::vector<SortKey> KeysOf(const StoredEntry &entry, const std::vector<uint32_t> &fields) {
  QzFieldValueList values = {};
  Decode(entry.second, &values);
  std::vector<SortKey> keys;
  for (uint32_t f : fields) keys.push_back(KeyOf(values, entry.first, f));
  FreeList(&values);
  return keys;
}


}  // namespace

// Takes no lock itself and reads the store's forms. The result holds copies, so sorting doesn't
// touch the store.
std::vector<StoredEntry> SortedMatches(EntryStore &store, const std::string &schema, const QzQualifierStruct8 *q,
                                       const QzSortList &sort) {
  // Indexing the map adds an empty form when the schema is not there yet, so an unknown schema
  // gives no entries instead of an error.
  const auto form = Matching(store.forms[schema], q);
  std::vector<StoredEntry> entries(form.begin(), form.end());
  // Without a sort list the entries keep the order in which Matching gave them.
  if (sort.QzSortList_len == 0) return entries;
  std::vector<uint32_t> fields;
  for (uint32_t i = 0; i < sort.QzSortList_len; ++i) fields.push_back(sort.QzSortList_val[i].fieldId);
  // Keys are worked out once per entry and sorted with the entry's index, so that the comparison
  // doesn't have to decode entries again.
  std::vector<std::pair<std::vector<SortKey>, size_t>> keyed;
  for (size_t i = 0; i < entries.size(); ++i) keyed.emplace_back(KeysOf(entries[i], fields), i);
  // The stable sort leaves entries that tie on every sort field in the order Matching gave them.
  std::stable_sort(keyed.begin(), keyed.end(), [&sort](const auto &a, const auto &b) {
    for (uint32_t i = 0; i < sort.QzSortList_len; ++i) {
      int c = CompareKeys(a.first[i], b.first[i]);
      // Negating the result turns the whole order round, so absent values come last in a
      // descending sort.
      if (sort.QzSortList_val[i].sortOrder == QZ_SORT_DESCENDING) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  std::vector<StoredEntry> sorted;
  // Each index occurs once in keyed, so no entry is moved from twice.
  for (const auto &k : keyed) sorted.push_back(std::move(entries[k.second]));
  return sorted;
}

// Cuts out at most max entries from the zero-based position first; a max of 0 means no limit. Of
// 10 entries, first 3 and max 4 give positions 3 to 6, while first 8 and max 5 give the last two.
std::vector<StoredEntry> Page(const std::vector<StoredEntry> &entries, uint32_t first, uint32_t max) {
  if (first >= entries.size()) return {};
  size_t end = entries.size();
  // Comparing max with what is left, instead of adding first and max beforehand, keeps a very
  // large max from wrapping round in 32 bits.
  if (max != 0 && max < end - first) end = first + max;
  return std::vector<StoredEntry>(entries.begin() + first, entries.begin() + static_cast<std::ptrdiff_t>(end));
}

namespace {

/* One group of a statistic: its values and what it gathered. */
struct Group {
  // One key per group-by field, in the order of the request; empty when nothing is grouped, and
  // then all entries fall into one group.
  std::vector<SortKey> keys;
  std::vector<QzValueStruct> values; /* the group-by values of its first entry (owned) */
  uint32_t count = 0;                /* entries */
  uint32_t measured = 0;             /* values that are not null */
  // Holds as long as every measured value was integral; one real value makes the group's sum,
  // minimum and maximum real.
  bool integral = true;
  // min and max mean something only once measured is above 0, as the first measured value replaces
  // both zeros.
  double sum = 0, min = 0, max = 0;
};

}  // namespace

// Returns a value the caller owns and has to free through xdr_QzValueStruct. A field the entry
// doesn't carry gives a zeroed value.
QzValueStruct CopyValue(const QzFieldValueList &values, uint32_t field) {
  for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
    if (values.QzFieldValueList_val[i].fieldId != field) continue;
    /* A deep copy through the value's encoding. */
    QzValueStruct copy = {};
    QzValueStruct source = values.QzFieldValueList_val[i].value;
    uint32_t n = slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), &source);
    std::vector<char> bytes(n);
    XdrStream x;
    slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
    // A size of 0 means the value could not be measured; then, as when encoding fails, the copy
    // stays zeroed.
    if (n != 0 && xdr_QzValueStruct(&x, &source)) {
      XdrStream y;
      slxdrmem_create(nullptr, &y, bytes.data(), n, XDR_DECODE);
      // A decode that stops half way may leave some members set, so the copy is zeroed again.
      if (!xdr_QzValueStruct(&y, &copy)) copy = QzValueStruct{};
    }
    return copy;
  }
  return QzValueStruct{};
}

namespace {

// Makes an integer value (type 2) when the number is integral and fits 32 bits, else a real one
// (type 3): an integral sum of 2147483647 stays an integer, 2147483648 becomes a real.
QzValueStruct Number(double n, bool integral) {
  QzValueStruct v = {};
  if (integral && n >= INT32_MIN && n <= INT32_MAX) {
    v.dataType = 2;
    v.QzValueStruct_u.intVal = static_cast<int32_t>(n);
  } else {
    v.dataType = 3;
    v.QzValueStruct_u.realVal = n;
  }
  return v;
}

}  // namespace

// Gathers the entries into groups, sorts the groups by key and writes one result for each. Results
// are written only after all entries went through, so a false return leaves them untouched and the
// reason in status.
bool EntryStatistics(const std::vector<StoredEntry> &entries, const QzFieldValueOrArithStruct8 &target,
                     uint32_t statistic, const QzInternalIdList &groupBy, QzStatisticsResultList *results,
                     QzStatusList6 *status) {
  if (statistic < QZ_STAT_OP_COUNT || statistic > QZ_STAT_OP_MAXIMUM) {
    AddStatus(status, 2, kStandinUnknownStatistic, "The stand-in knows statistics 1 to 5 only (count, sum, average, minimum, maximum)");
    return false;
  }
  std::vector<uint32_t> fields(groupBy.QzInternalIdList_val, groupBy.QzInternalIdList_val + groupBy.QzInternalIdList_len);
  std::vector<Group> groups;
  // For the failing exit only: the groups own their copied values until these are handed to the
  // results.
  auto release = [&groups] {
    for (Group &g : groups) {
      for (QzValueStruct &v : g.values) slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), &v);
    }
  };
  for (const StoredEntry &entry : entries) {
    QzFieldValueList values = {};
    Decode(entry.second, &values);
    std::vector<SortKey> keys;
    for (uint32_t f : fields) keys.push_back(KeyOf(values, entry.first, f));
    Group *group = nullptr;
    // Groups have distinct keys, so at most one matches. With no group-by fields the key lists are
    // empty and the first group matches every entry.
    for (Group &g : groups) {
      bool same = true;
      for (size_t i = 0; i < keys.size() && same; ++i) same = CompareKeys(g.keys[i], keys[i]) == 0;
      if (same) group = &g;
    }
    if (group == nullptr) {
      groups.emplace_back();
      // This pointer is good for the current entry only, since a later emplace_back may move the
      // groups.
      group = &groups.back();
      group->keys = keys;
      for (uint32_t f : fields) group->values.push_back(CopyValue(values, f));
    }
    ++group->count;
    // A count takes every entry and never evaluates the target, so it also works on a target that
    // is not a number.
    if (statistic != QZ_STAT_OP_COUNT) {
      const Measure m = MeasureOf(target, entry.first, values);
      if (!m.known || !m.number) {
        FreeList(&values);
        release();
        AddStatus(status, 2, kStandinStatisticNotNumber,
                  "The stand-in computes sums, averages, minimums and maximums of numbers only");
        return false;
      }
      // A null value adds to count but not to measured: for 4, null and 5 the count is 3, the sum
      // 9 and the average 9 / 2 = 4.5.
      if (!m.null) {
        group->integral = group->integral && m.integral;
        if (group->measured == 0 || m.n < group->min) group->min = m.n;
        if (group->measured == 0 || m.n > group->max) group->max = m.n;
        group->sum += m.n;
        ++group->measured;
      }
    }
    FreeList(&values);
  }
  /* No entry, no group: one result of count 0 (or null) when nothing is
   * grouped, none otherwise. */
  if (groups.empty() && fields.empty()) groups.emplace_back();
  // Groups were made in the order their first entries came; the reply has them by key, an absent
  // key first.
  std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
    for (size_t i = 0; i < a.keys.size(); ++i) {
      const int c = CompareKeys(a.keys[i], b.keys[i]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  results->QzStatisticsResultList_len = static_cast<uint32_t>(groups.size());
  results->QzStatisticsResultList_val =
      static_cast<QzStatisticsResultStruct *>(std::calloc(groups.size() + 1, sizeof(QzStatisticsResultStruct)));
  // Hands each group's values over to its result and then picks the figure asked for.
  for (size_t i = 0; i < groups.size(); ++i) {
    Group &g = groups[i];
    QzStatisticsResultStruct &r = results->QzStatisticsResultList_val[i];
    if (!g.values.empty()) {
      r.groupByValues.QzValueList_len = static_cast<uint32_t>(g.values.size());
      r.groupByValues.QzValueList_val = static_cast<QzValueStruct *>(std::calloc(g.values.size(), sizeof(QzValueStruct)));
      // A shallow copy: the texts inside now belong to the results, and the group drops its list
      // without freeing them.
      std::copy(g.values.begin(), g.values.end(), r.groupByValues.QzValueList_val);
      g.values.clear();
    }
    if (statistic == QZ_STAT_OP_COUNT) {
      r.result = Number(g.count, true);
    } else if (g.measured == 0) {
      r.result = QzValueStruct{}; /* nothing to measure: a null result */
    } else if (statistic == QZ_STAT_OP_SUM) {
      r.result = Number(g.sum, g.integral);
    } else if (statistic == QZ_STAT_OP_AVERAGE) {
      // An average is a real even over integers, so 7 over 2 values gives 3.5 and 8 over 2 gives
      // the real 4.
      r.result = Number(g.sum / g.measured, false);
    } else {
      r.result = Number(statistic == QZ_STAT_OP_MINIMUM ? g.min : g.max, g.integral);
    }
  }
  return true;
}

}  // namespace standin
