/*
 * The form structures across the wire layout and back without a server:
 * the archive translation both ways, a join form's qualifier, property
 * values, and the cutting of image contents by their size list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calls/forms_bridge.h"
#include "calls/extra/images_calls.h"
#include "qzapi.h"

using namespace qz::calls;

namespace {

TEST(FormsBridge, ArchiveTypesTravelAsTargetTagAndOptions) {
  struct Case {
    QZULong32 type;
    uint32_t tag;
    uint32_t options;
    QZULong32 readBack;
  };
  // Rows are type, wire tag, wire options, type read back. The low bits become the tag, and 32 and
  // 64 become option bits 1 and 2: 97 = 1 + 32 + 64 gives tag 1 and options 3, and returns as 97.
  // Where 4 or 8 is present the 1 and 2 are dropped, so 5 gives tag 4 and reads back as 4.
  const Case cases[] = {
      {1 + 32 + 64, 1, 3, 97}, {1, 1, 0, 1},  {2 + 32, 2, 1, 34},      {1 + 2 + 64, 3, 2, 67},
      {1 + 4, 4, 0, 4},        {2 + 8, 8, 0, 8}, {0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    QZArchiveInfoStruct in = {};
    in.enable = 1;
    in.archiveType = c.type;
    // Mask 12 is 4 + 8: with either bit the destination is a directory path held by pointer,
    // otherwise a form name copied into the structure.
    if ((c.type & 12) != 0) {
      in.archiveDest.dirPath = const_cast<char *>("/srv/arch");
    } else {
      std::strcpy(in.archiveDest.formName, "Target");
    }
    std::strcpy(in.archiveFrom, "From");
    WireForms wire;
    QzArchiveInfoStruct w;
    ASSERT_TRUE(wire.ArchiveInfo(&in, &w));
    EXPECT_EQ(w.archiveTarget.tag, c.tag) << c.type;
    EXPECT_EQ(w.options, c.options) << c.type;
    QZArchiveInfoStruct back;
    ASSERT_EQ(ApiArchiveInfo(w, &back), 0);
    EXPECT_EQ(back.archiveType, c.readBack) << c.type;
    if ((c.tag & 12) != 0) {
      EXPECT_STREQ(back.archiveDest.dirPath, "/srv/arch");
      // A distinct address is required because the release below frees the path, and the input's
      // path is a string literal.
      EXPECT_NE(back.archiveDest.dirPath, in.archiveDest.dirPath);
    } else if ((c.tag & 1) != 0) {
      EXPECT_STREQ(back.archiveDest.formName, "Target");
    }
    EXPECT_STREQ(back.archiveFrom, "From");
    FreeQZArchiveInfoStruct(&back, 0);
  }
}

TEST(FormsBridge, JoinFormAndPropertiesComeBackAsTheCallersOwnCopies) {
  QZCompoundSchema join = {};
  join.schemaType = QZ_SCHEMA_JOIN;
  std::strcpy(join.u.join.memberA, "Left");
  std::strcpy(join.u.join.memberB, "Right");
  join.u.join.option = 1;
  QZRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  rel.operandLeft.u.fieldId = 1;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
  rel.operandRight.u.value.u.charVal = const_cast<char *>("text");
  QZQualifierStruct leaf = {};
  leaf.operation = QZ_COND_OP_REL_OP;
  leaf.u.relOp = &rel;
  // The NOT node sits inside the join structure and reaches leaf and rel by pointer, so the
  // translation has to follow two levels to find the text.
  join.u.join.joinQual.operation = QZ_COND_OP_NOT;
  join.u.join.joinQual.u.notQual = &leaf;

  WireForms wire;
  QzCompoundSchema12 w;
  ASSERT_TRUE(wire.CompoundSchema(&join, &w));
  EXPECT_EQ(w.schemaType, static_cast<uint32_t>(QZ_SCHEMA_JOIN));
  QZCompoundSchema back;
  ASSERT_EQ(ApiCompoundSchema(w, &back), 0);
  EXPECT_STREQ(back.u.join.memberB, "Right");
  ASSERT_EQ(back.u.join.joinQual.operation, static_cast<QZULong32>(QZ_COND_OP_NOT));
  // r points into back and is invalid once FreeQZCompoundSchema has run.
  const QZRelOpStruct *r = back.u.join.joinQual.u.notQual->u.relOp;
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->operandRight.u.value.u.charVal, "text");
  EXPECT_NE(r->operandRight.u.value.u.charVal, rel.operandRight.u.value.u.charVal);
  FreeQZCompoundSchema(&back, 0);

  QZPropStruct props[2] = {};
  props[0].prop = 5;
  props[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  props[0].value.u.intVal = -3;
  props[1].prop = 6;
  props[1].value.dataType = QZ_DATA_TYPE_CHAR;
  props[1].value.u.charVal = const_cast<char *>("p");
  QZPropList list = {2, props};
  QzPropList wl;
  ASSERT_TRUE(wire.PropList(&list, &wl));
  ASSERT_EQ(wl.QzPropList_len, 2u);
  QZPropList backList;
  ASSERT_EQ(ApiPropList(wl, &backList), 0);
  ASSERT_EQ(backList.numItems, 2u);
  EXPECT_EQ(backList.propList[0].value.u.intVal, -3);
  EXPECT_STREQ(backList.propList[1].value.u.charVal, "p");
  FreeQZPropList(&backList, 0);
}

TEST(ImageContents, CutBySizesWithinWhatCame) {
  const std::string bytes = "abcdefghijklmno"; /* 15 bytes, as from chunks of 10, 0 and 5 */
  struct Case {
    std::vector<QZULong32> sizes;
    int rc;
  };
  // {10, 0, 5} and {15} use up the 15 bytes and an empty list cuts nothing, all returning 0. {10,
  // 6} asks for 16 and is refused, as are two sizes of 0xffffffff, whose sum does not even fit in
  // 32 bits.
  const Case cases[] = {{{10, 0, 5}, 0}, {{15}, 0}, {{}, 0}, {{10, 6}, 9009}, {{0xffffffffu, 0xffffffffu}, 9009}};
  for (const Case &c : cases) {
    std::vector<QZULong32> sizes = c.sizes;
    QZUnsignedIntList list = {static_cast<QZULong32>(sizes.size()), sizes.data()};
    QZImageDataList out;
    ASSERT_EQ(CutImageContents(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), list, &out),
              c.rc);
    if (c.rc != 0) {
      // A refused cut leaves the list empty, which is why the loop goes on without releasing it.
      EXPECT_EQ(out.numItems, 0u);
      continue;
    }
    ASSERT_EQ(out.numItems, sizes.size());
    std::string joined;
    for (QZULong32 i = 0; i < out.numItems; ++i) {
      EXPECT_EQ(out.imageDataList[i].numItems, sizes[i]);
      // An empty image keeps its place in the list with null bytes; for {10, 0, 5} the third image
      // then starts at offset 10, holding klmno.
      if (sizes[i] == 0) {
        EXPECT_EQ(out.imageDataList[i].bytes, nullptr);
      }
      joined.append(reinterpret_cast<char *>(out.imageDataList[i].bytes), out.imageDataList[i].numItems);
    }
    EXPECT_EQ(joined, bytes.substr(0, joined.size()));
    FreeQZImageDataList(&out, 0);
  }
}

TEST(ImageContents, StolenTextsAreTerminated) {
  auto counted = [](const char *text) {
    const auto n = static_cast<uint32_t>(std::strlen(text));
    // At least one byte, because malloc(0) may return null and the empty text should still have a
    // block to hand over.
    auto *bytes = static_cast<char *>(std::malloc(n == 0 ? 1 : n));
    std::memcpy(bytes, text, n); /* no closing zero, as decoded */
    return QzTextString{n, bytes};
  };
  // Allocated on the heap like the texts, since the steal takes over the contents of wire and this
  // test does not free them afterwards.
  auto *texts = static_cast<QzTextString *>(std::calloc(2, sizeof(QzTextString)));
  texts[0] = counted("jpg");
  texts[1] = counted("");
  QzTextStringList wire = {2, texts};
  QZTextStringList api = {};
  ASSERT_EQ(StealQzTextStringList(&api, &wire), 0);
  EXPECT_EQ(wire.QzTextStringList_len, 0u);
  ASSERT_EQ(api.numItems, 2u);
  EXPECT_STREQ(api.textStringList[0], "jpg");
  EXPECT_STREQ(api.textStringList[1], "");
  FreeQZTextStringList(&api, 0);
  QzTextStringList empty = {};
  ASSERT_EQ(StealQzTextStringList(&api, &empty), 0);
  EXPECT_EQ(api.numItems, 0u);
  EXPECT_EQ(api.textStringList, nullptr);
}

}  // namespace
