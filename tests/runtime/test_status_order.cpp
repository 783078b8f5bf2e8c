/*
 * Status lists built by many additions, checked against a plain model of
 * the insertion rule (by type, highest first; newest first within a type)
 * and of the result (the first entry's type, which in a list in order is
 * the highest type present; a type outside the known ones at the front
 * counting as an error): entries land at the front, the middle and the
 * end, the array grows from empty and from a caller's array of exactly its
 * count, and every entry keeps its own texts. A list a caller put out of
 * order takes each entry behind one of a higher type and ahead of one at or
 * below its own, the others kept as they were.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi_status.h"
#include "status_test_support.h"

namespace {

/* One entry as the model holds it: its type and the serial it was added
 * with (its message number and, in decimal, its appended text). */
struct ModelEntry {
  QZULong32 type;
  QZLong32 serial;
};

int ModelRank(QZULong32 type) {
  switch (type) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: return static_cast<int>(type);
    default: return 2;
  }
}

/* The insertion rule written out plainly; the highest rank only rises, as
 * entries are only added. */
struct Model {
  std::vector<ModelEntry> entries;
  int highest = 0;
  void Push(QZULong32 type, QZLong32 serial) {
    entries.push_back({type, serial});
    highest = ModelRank(type) > highest ? ModelRank(type) : highest;
  }
  bool InOrder() const {
    for (size_t i = 1; i < entries.size(); ++i) {
      if (entries[i].type > entries[i - 1].type) return false;
    }
    return true;
  }
  /* The result of an addition: the first entry's type, or the highest rank
   * when a type outside the known results leads (equal in a list in order). */
  int Result() const { return entries[0].type <= 3 ? static_cast<int>(entries[0].type) : highest; }
  /* Where an entry of `type` goes in a list in order. */
  size_t Place(QZULong32 type) const {
    size_t at = 0;
    while (at < entries.size() && entries[at].type > type) ++at;
    return at;
  }
  void Insert(size_t at, QZULong32 type, QZLong32 serial) {
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), ModelEntry{type, serial});
    highest = ModelRank(type) > highest ? ModelRank(type) : highest;
  }
};

/* A caller's list of exactly its count, with the entries of `model`. */
QZStatusList CallerList(const Model &model) {
  QZStatusList list{};
  if (model.entries.empty()) return list;
  list.numItems = static_cast<QZULong32>(model.entries.size());
  list.statusList = static_cast<QZStatusStruct *>(calloc(model.entries.size(), sizeof(QZStatusStruct)));
  for (size_t i = 0; i < model.entries.size(); ++i) {
    list.statusList[i].messageType = model.entries[i].type;
    list.statusList[i].messageNum = model.entries[i].serial;
    list.statusList[i].messageText = strdup("caller");
    list.statusList[i].appendedText = strdup(std::to_string(model.entries[i].serial).c_str());
  }
  return list;
}

/* Every entry of `list` against the model: type, number and appended text. */
::testing::AssertionResult SameAsModel(const QZStatusList &list, const Model &model) {
  if (list.numItems != model.entries.size()) {
    return ::testing::AssertionFailure() << list.numItems << " entries, model " << model.entries.size();
  }
  for (size_t i = 0; i < model.entries.size(); ++i) {
    const QZStatusStruct &e = list.statusList[i];
    const ModelEntry &m = model.entries[i];
    if (e.messageType != m.type || e.messageNum != m.serial || e.messageText == nullptr ||
        e.appendedText == nullptr || std::to_string(m.serial) != e.appendedText) {
      return ::testing::AssertionFailure() << "entry " << i << " is " << e.messageType << ":" << e.messageNum
                                           << ", model " << m.type << ":" << m.serial;
    }
  }
  return ::testing::AssertionSuccess();
}

/* Adds one entry to both; checks the result and where the entry went: in a
 * list in order the model's place, in one out of order a place behind a
 * higher type and ahead of one at or below the entry's own. */
::testing::AssertionResult AddToBoth(QZStatusList *list, Model *model, QZULong32 type, QZLong32 serial) {
  const bool inOrder = model->InOrder();
  int result = QZAddErrorMessage(list, type, serial, std::to_string(serial).c_str());
  size_t at = model->Place(type);
  if (!inOrder) {
    at = 0;
    while (at < list->numItems && list->statusList[at].messageNum != serial) ++at;
    if (at == list->numItems) return ::testing::AssertionFailure() << "entry " << serial << " missing";
    if ((at > 0 && model->entries[at - 1].type <= type) ||
        (at < model->entries.size() && model->entries[at].type > type)) {
      return ::testing::AssertionFailure() << "entry " << serial << " of type " << type << " at " << at
                                           << " between types it does not fall between";
    }
  }
  model->Insert(at, type, serial);
  if (result != model->Result()) {
    return ::testing::AssertionFailure() << "result " << result << ", model " << model->Result();
  }
  if (list->numItems <= at || list->statusList[at].messageNum != serial) {
    return ::testing::AssertionFailure() << "entry " << serial << " not at " << at;
  }
  return ::testing::AssertionSuccess();
}

/* The types of the added entries, by position in a run of `count`. */
struct Pattern {
  const char *name;
  QZULong32 (*type)(QZULong32 i, QZULong32 count);
};

const QZULong32 kServerTypes[] = {0, 1, 2, 3, 4, 5, 7, 0xFFFFFFFFu, 9};

const Pattern kPatterns[] = {
    {"cycling", [](QZULong32 i, QZULong32) -> QZULong32 { return i % 3; }},
    {"errors only", [](QZULong32, QZULong32) -> QZULong32 { return 2; }},
    {"falling", [](QZULong32 i, QZULong32 n) -> QZULong32 { return 2 - i * 3 / n; }},
    {"rising", [](QZULong32 i, QZULong32 n) -> QZULong32 { return i * 3 / n; }},
    {"server types", [](QZULong32 i, QZULong32) -> QZULong32 { return kServerTypes[i * 7 % 9]; }},
};

/* Lists the additions start from: empty, a caller's list in order, one
 * led by a type outside the known ones (an error by rank), and one out of
 * order. */
const char *const kStarts[] = {"", "2:9001 1:9002 0:9003", "4:9001 1:9002 0:9003",
                               "0:9001 4:9002 2:9003 7:9004 1:9005"};

Model ModelOf(const char *start) {
  Model model;
  const char *p = start;
  while (*p != '\0') {
    char *end = nullptr;
    QZULong32 type = static_cast<QZULong32>(std::strtoul(p, &end, 10));
    QZLong32 serial = static_cast<QZLong32>(std::strtol(end + 1, &end, 10));
    model.Push(type, serial);
    p = *end == ' ' ? end + 1 : end;
  }
  return model;
}

class StatusOrder : public qztest::SessionFixture {};

/* Sizes around the growth steps of the array (it doubles from 4), for each
 * pattern and start; the whole list is compared at each size, every
 * addition's result and place on the way. */
TEST_F(StatusOrder, AdditionsFollowTheModelAcrossSizes) {
  const QZULong32 checkpoints[] = {1, 4, 5, 8, 9, 511, 512, 513, 1024, 1025, 1537};
  const QZULong32 last = checkpoints[sizeof checkpoints / sizeof checkpoints[0] - 1];
  for (const char *start : kStarts) {
    for (const Pattern &pattern : kPatterns) {
      SCOPED_TRACE(std::string(pattern.name) + " from \"" + start + "\"");
      Model model = ModelOf(start);
      QZStatusList list = CallerList(model);
      size_t next = 0;
      for (QZULong32 i = 0; i < last; ++i) {
        ASSERT_TRUE(AddToBoth(&list, &model, pattern.type(i, last), static_cast<QZLong32>(i))) << i;
        if (i + 1 == checkpoints[next]) {
          ASSERT_TRUE(SameAsModel(list, model)) << "after " << i + 1;
          ++next;
        }
      }
      FreeQZStatusList(&list, 0);
    }
  }
}

/* 100,000 entries: a caller's list of 99,600 mixed entries (out of order in
 * places), then 400 additions of every kind of type. The list stays the
 * model's, and its blocks are the caller's to release with free(). */
TEST_F(StatusOrder, ManyEntriesFollowTheModelAndAreReleasedWithFree) {
  const QZULong32 callerCount = 99600;
  Model model;
  for (QZULong32 i = 0; i < callerCount; ++i) {
    QZULong32 type = i < 33000 ? 2 : i < 66000 ? 1 : 0;
    if (i % 997 == 0) type = kServerTypes[i % 9];
    model.Push(type, static_cast<QZLong32>(200000 + i));
  }
  QZStatusList list = CallerList(model);
  for (QZULong32 i = 0; i < 400; ++i) {
    QZULong32 type = i % 10 == 9 ? kServerTypes[i % 9] : i % 3;
    ASSERT_TRUE(AddToBoth(&list, &model, type, static_cast<QZLong32>(i))) << i;
    if (i % 100 == 0) {
      ASSERT_TRUE(SameAsModel(list, model)) << "after " << i + 1;
    }
  }
  ASSERT_TRUE(SameAsModel(list, model));

  for (QZULong32 i = 0; i < list.numItems; ++i) {
    free(list.statusList[i].messageText);
    free(list.statusList[i].appendedText);
  }
  free(list.statusList);
}

}  // namespace
