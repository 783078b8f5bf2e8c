/*
 * Searches through the client library against the stand-in's store of
 * three entries (field 536870913 = 0, 10 and 20; field 8 "Entry 0", ...):
 * each qualification lists exactly the entries it selects, and counts them.
 */
#include <cstring>
#include <set>
#include <string>

#include "api_session.h"

namespace {

using standintest::ApiSession;

constexpr QZInternalId kNumber = 536870913;

/* Qualification trees built in a pool that lives as long as the test. */
class Tree {
 public:
  ~Tree() {
    for (void *p : nodes_) std::free(p);
  }
  QZFieldValueOrArithStruct Field(QZInternalId id) {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_FIELD;
    o.u.fieldId = id;
    return o;
  }
  QZFieldValueOrArithStruct Int(QZLong32 n) {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_VALUE;
    o.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    o.u.value.u.intVal = n;
    return o;
  }
  QZFieldValueOrArithStruct Text(const char *text) {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_VALUE;
    o.u.value.dataType = QZ_DATA_TYPE_CHAR;
    o.u.value.u.charVal = const_cast<char *>(text);
    return o;
  }
  QZFieldValueOrArithStruct Null() {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_VALUE;
    return o;
  }
  QZFieldValueOrArithStruct Set(std::initializer_list<QZLong32> values) {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_VALUE_SET;
    auto *items = New<QZValueStruct>(values.size());
    size_t i = 0;
    for (QZLong32 v : values) {
      items[i].dataType = QZ_DATA_TYPE_INTEGER;
      items[i++].u.intVal = v;
    }
    o.u.valueSet = QZValueList{static_cast<QZULong32>(values.size()), items};
    return o;
  }
  QZFieldValueOrArithStruct Plus(QZFieldValueOrArithStruct a, QZFieldValueOrArithStruct b) {
    auto *arith = New<QZArithOpStruct>();
    *arith = QZArithOpStruct{QZ_ARITH_OP_ADD, a, b};
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_ARITH;
    o.u.arithOp = arith;
    return o;
  }
  QZFieldValueOrArithStruct History() {
    QZFieldValueOrArithStruct o = {};
    o.tag = QZ_FVA_STAT_HISTORY;
    o.u.statHistory.enumVal = 1;
    o.u.statHistory.userOrTime = 2;
    return o;
  }
  QZQualifierStruct *Rel(QZULong32 op, QZFieldValueOrArithStruct a, QZFieldValueOrArithStruct b) {
    auto *rel = New<QZRelOpStruct>();
    *rel = QZRelOpStruct{op, a, b};
    auto *q = New<QZQualifierStruct>();
    q->operation = QZ_COND_OP_REL_OP;
    q->u.relOp = rel;
    return q;
  }
  QZQualifierStruct *Both(QZULong32 op, QZQualifierStruct *a, QZQualifierStruct *b) {
    auto *q = New<QZQualifierStruct>();
    q->operation = op;
    q->u.andQual = QZAndOrStruct{a, b};
    return q;
  }
  QZQualifierStruct *Not(QZQualifierStruct *a) {
    auto *q = New<QZQualifierStruct>();
    q->operation = QZ_COND_OP_NOT;
    q->u.notQual = a;
    return q;
  }

 private:
  template <class T>
  T *New(size_t n = 1) {
    void *p = std::calloc(n, sizeof(T));
    nodes_.push_back(p);
    return static_cast<T *>(p);
  }
  std::vector<void *> nodes_;
};

class StandInQualify : public ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen();
    for (QZLong32 n : {0, 10, 20}) {
      std::string desc = "Entry " + std::to_string(n);
      QZFieldValueStruct values[2] = {};
      values[0].fieldId = 8;
      values[0].value.dataType = QZ_DATA_TYPE_CHAR;
      values[0].value.u.charVal = const_cast<char *>(desc.c_str());
      values[1].fieldId = kNumber;
      values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
      values[1].value.u.intVal = n;
      QZFieldValueList list = {2, values};
      QZEntryIdType id = "";
      ASSERT_EQ(QZCreateEntry(control(), "Numbers", &list, id, status()), 0);
    }
  }
  /* The short descriptions a search lists, and its number of matches. */
  std::set<std::string> Found(const QZQualifierStruct *q, QZULong32 *matches) {
    QZEntryListList list = {};
    ClearStatus();
    EXPECT_EQ(QZGetListEntry(control(), "Numbers", q, nullptr, nullptr, 0, 0, QZ_FALSE, &list, matches, status()),
              0);
    std::set<std::string> out;
    for (QZULong32 i = 0; i < list.numItems; ++i) out.insert(list.entryListList[i].shortDesc);
    FreeQZEntryListList(&list, QZ_FALSE);
    return out;
  }
};

TEST_F(StandInQualify, SearchListsOnlyTheEntriesItsQualificationSelects) {
  Tree t;
  const struct {
    const char *name;
    const QZQualifierStruct *q;
    std::set<std::string> found;
  } cases[] = {
      {"no qualification", nullptr, {"Entry 0", "Entry 10", "Entry 20"}},
      {">= 10", t.Rel(QZ_REL_OP_GREATER_EQUAL, t.Field(kNumber), t.Int(10)), {"Entry 10", "Entry 20"}},
      {"= 10", t.Rel(QZ_REL_OP_EQUAL, t.Field(kNumber), t.Int(10)), {"Entry 10"}},
      {"value first: 10 > field", t.Rel(QZ_REL_OP_GREATER, t.Int(10), t.Field(kNumber)), {"Entry 0"}},
      {"<= and !=", t.Both(QZ_COND_OP_AND, t.Rel(QZ_REL_OP_LESS_EQUAL, t.Field(kNumber), t.Int(10)),
                            t.Rel(QZ_REL_OP_NOT_EQUAL, t.Field(kNumber), t.Int(0))),
       {"Entry 10"}},
      {"or", t.Both(QZ_COND_OP_OR, t.Rel(QZ_REL_OP_LESS, t.Field(kNumber), t.Int(5)),
                    t.Rel(QZ_REL_OP_GREATER, t.Field(kNumber), t.Int(15))),
       {"Entry 0", "Entry 20"}},
      {"not", t.Not(t.Rel(QZ_REL_OP_EQUAL, t.Field(kNumber), t.Int(10))), {"Entry 0", "Entry 20"}},
      {"text equal", t.Rel(QZ_REL_OP_EQUAL, t.Field(8), t.Text("Entry 20")), {"Entry 20"}},
      {"like", t.Rel(QZ_REL_OP_LIKE, t.Field(8), t.Text("Entry _0")), {"Entry 10", "Entry 20"}},
      {"like %", t.Rel(QZ_REL_OP_LIKE, t.Field(8), t.Text("%0")), {"Entry 0", "Entry 10", "Entry 20"}},
      {"arithmetic", t.Rel(QZ_REL_OP_GREATER, t.Plus(t.Field(kNumber), t.Int(5)), t.Int(20)), {"Entry 20"}},
      {"in a set", t.Rel(QZ_REL_OP_IN, t.Field(kNumber), t.Set({0, 20, 30})), {"Entry 0", "Entry 20"}},
      {"absent field is null", t.Rel(QZ_REL_OP_EQUAL, t.Field(536870999), t.Null()),
       {"Entry 0", "Entry 10", "Entry 20"}},
      {"absent field is not a value", t.Rel(QZ_REL_OP_EQUAL, t.Field(536870999), t.Int(0)), {}},
      {"what cannot be judged matches", t.Rel(QZ_REL_OP_EQUAL, t.History(), t.Int(1)),
       {"Entry 0", "Entry 10", "Entry 20"}},
      {"and with what cannot be judged", t.Both(QZ_COND_OP_AND, t.Rel(QZ_REL_OP_EQUAL, t.History(), t.Int(1)),
                                                  t.Rel(QZ_REL_OP_EQUAL, t.Field(kNumber), t.Int(0))),
       {"Entry 0"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QZULong32 matches = 99;
    EXPECT_EQ(Found(c.q, &matches), c.found);
    EXPECT_EQ(matches, c.found.size());
  }
}

}  // namespace
