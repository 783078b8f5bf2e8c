/*
 * Moving a wire list of counted texts into an API text list: texts move
 * without copies, the wire list is left without texts, and a failed
 * allocation releases the wire list and reports 154. A wire list of the
 * same shape as the wire records stands in for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "session/text_list_move.h"

namespace {

struct QzTextString {
  uint32_t QzTextString_len;
  char *QzTextString_val;
};
struct QzTextStringList {
  uint32_t QzTextStringList_len;
  QzTextString *QzTextStringList_val;
};
struct Access {
  static uint32_t &Count(QzTextStringList &l) { return l.QzTextStringList_len; }
  static QzTextString *&Entries(QzTextStringList &l) { return l.QzTextStringList_val; }
  static uint32_t &Length(QzTextString &e) { return e.QzTextString_len; }
  static char *&Text(QzTextString &e) { return e.QzTextString_val; }
};

QzTextStringList MakeWire(std::initializer_list<const char *> texts) {
  QzTextStringList list{static_cast<uint32_t>(texts.size()), nullptr};
  list.QzTextStringList_val = static_cast<QzTextString *>(std::calloc(texts.size(), sizeof(QzTextString)));
  uint32_t i = 0;
  for (const char *t : texts) {
    list.QzTextStringList_val[i].QzTextString_val = t != nullptr ? strdup(t) : nullptr;
    list.QzTextStringList_val[i++].QzTextString_len = t != nullptr ? std::strlen(t) : 0;
  }
  return list;
}

TEST(TextListMove, TextsMoveWithoutCopies) {
  QzTextStringList wire = MakeWire({"Alpha", nullptr, "Gamma"});
  char *first = wire.QzTextStringList_val[0].QzTextString_val;
  QZTextStringList out{9, nullptr};
  ASSERT_EQ((QzTSLToQZTSLWith<Access>(&out, &wire)), 0);
  ASSERT_EQ(out.numItems, 3u);
  EXPECT_EQ(out.textStringList[0], first);  // the same block, not a copy
  EXPECT_EQ(out.textStringList[1], nullptr);
  EXPECT_STREQ(out.textStringList[2], "Gamma");
  EXPECT_EQ(wire.QzTextStringList_val, nullptr);
  EXPECT_EQ(wire.QzTextStringList_len, 3u);  // the count stays
  FreeQZTextStringList(&out, 0);
}

TEST(TextListMove, EmptyWireListGivesAnEmptyListAndStaysUntouched) {
  QzTextString marker{};
  QzTextStringList wire{0, &marker};
  QZTextStringList out{5, reinterpret_cast<char **>(1)};
  EXPECT_EQ((QzTSLToQZTSLWith<Access>(&out, &wire)), 0);
  EXPECT_EQ(out.numItems, 0u);
  EXPECT_EQ(out.textStringList, nullptr);
  EXPECT_EQ(wire.QzTextStringList_val, &marker);
}

TEST(TextListMove, NoMemoryReleasesTheWireList) {
  QzTextStringList wire = MakeWire({"Alpha", "Beta"});
  QZTextStringList out{};
  qz::SetAllocFailAt(1);
  EXPECT_EQ((QzTSLToQZTSLWith<Access>(&out, &wire)), 154);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(out.numItems, 0u);
  EXPECT_EQ(out.textStringList, nullptr);
  EXPECT_EQ(wire.QzTextStringList_len, 0u);
  EXPECT_EQ(wire.QzTextStringList_val, nullptr);
}

}  // namespace
