/*
 * The converters between version 11 and the layouts of the version-10
 * stubs: the control records (the locale cut to whole characters and
 * terminated, impersonation and reserved properties left behind, the
 * authentication bytes copied), the name list as counted texts, the
 * generated per-family converters (the body shared, the source left
 * alone), get-structure-text and bulk entry, with their allocation
 * failures, and the family table's row counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/families_10.h"
#include "apisrv/families_10_hand.h"
#include "base/qz_alloc.h"
#include "old_test_util.h"
#include "support/alloc_walk.h"

namespace {

using oldtest::Native;

// Every source record points straight at this static array, so a converted record whose byte
// pointer equals it was shared, and one with another pointer was copied.
unsigned char kAuth[] = {1, 2, 3, 4, 5};

// Builds a version-11 control record that borrows all it points at: string literals, kAuth and the
// caller's locale text. It is therefore not passed to a release function, and the locale must
// outlive it. The numbers set here all differ, so a converter that mixes up two members fails the
// comparisons.
QzControlStruct11 Control11(const char *locale) {
  QzControlStruct11 c = {};
  c.cacheId = 17;
  c.operationTime = 1000;
  std::strcpy(c.user, "Demo");
  std::strcpy(c.password, "scrambled");
  c.authString = QzByteList{3, sizeof kAuth, kAuth};
  c.localeInfo.locale = const_cast<char *>(locale);
  c.localeInfo.charSet = const_cast<char *>("UTF-8");
  c.localeInfo.timeZone = const_cast<char *>("Europe/Berlin");
  c.timeout = 60;
  c.requestId = 9;
  c.done = 1;
  return c;
}

// The text in sent serves twice: as the array's content on the way down and as the duplicated
// locale on the way up. A null and an empty locale both give an empty text, and neither counts as
// a cut.
struct LocaleCase {
  int codeSet;
  const char *locale; /* null: no locale */
  std::string sent;   /* what the older array holds */
  bool cut;
};

TEST(Control6And11, LocaleCutToWholeCharactersAndTerminated) {
  const std::string euc = "\xA4\xA2";       /* one EUC-JP character */
  const std::string utf8 = "\xE3\x81\x82";  /* one UTF-8 character of three bytes */
  // Index 15 of the older array holds the terminator, which leaves 15 bytes of text. This two-byte
  // character would take indexes 14 and 15, so it goes as a whole and 14 letters remain.
  const std::string eucLocale = std::string(14, 'a') + euc + "bbbb";   /* 20 bytes */
  // After 13 letters the three-byte character would need indexes 13 to 15. It is dropped whole,
  // which leaves two text bytes unused.
  const std::string utf8Locale = std::string(13, 'a') + utf8 + "bbbb"; /* 20 bytes */
  const std::string plain = "abcdefghijklmnopqrst";                   /* 20 bytes */
  const LocaleCase cases[] = {
      {QZ_CS_UTF8, "de_DE", "de_DE", false},
      {QZ_CS_UTF8, plain.c_str(), plain.substr(0, 15), true},
      {QZ_CS_EUCJP, eucLocale.c_str(), std::string(14, 'a'), true},
      {QZ_CS_UTF8, utf8Locale.c_str(), std::string(13, 'a'), true},
      {QZ_CS_UTF8, "", "", false},
      {QZ_CS_UTF8, nullptr, "", false},
  };
  for (const LocaleCase &c : cases) {
    SCOPED_TRACE(c.sent);
    // Where a character ends depends on the code set, so it is chosen per case before the
    // conversion runs: the two bytes that form one character in EUC-JP are not valid UTF-8.
    Native native(c.codeSet);
    const QzControlStruct11 source = Control11(c.locale);
    QzControlStruct6 old;
    // The pattern makes any byte the converter fails to write visible; on a zeroed record the
    // checks for terminators would pass without it doing anything.
    std::memset(&old, 0x5A, sizeof old);
    // A new watch for each case keeps the counts apart, so a cut in one case cannot add to the
    // next.
    qz::apisrv::CutWatch watch;
    ASSERT_EQ(V11To6QzControlStruct(&source, &old), 0u);
    EXPECT_EQ(std::string(old.locale), c.sent);
    EXPECT_EQ(old.locale[15], '\0');
    // The whole tail has to be zero, not just the first byte after the text: for "de_DE" these are
    // indexes 5 to 15.
    for (size_t i = c.sent.size(); i < sizeof old.locale; ++i) EXPECT_EQ(old.locale[i], '\0') << i;
    EXPECT_EQ(watch.Count(), c.cut ? 1 : 0);
    if (c.cut) EXPECT_STREQ(watch.First().member, "control.locale");
    EXPECT_STREQ(old.user, "Demo");
    EXPECT_STREQ(old.password, "scrambled");
    EXPECT_EQ(old.cacheId, 17);
    EXPECT_EQ(old.timeout, 60u);
    EXPECT_EQ(old.requestId, 9);
    EXPECT_EQ(old.done, 1);
    ASSERT_EQ(old.authString.bytes_len, sizeof kAuth);
    EXPECT_NE(old.authString.bytes_val, kAuth) << "a buffer of its own";
    EXPECT_EQ(std::memcmp(old.authString.bytes_val, kAuth, sizeof kAuth), 0);
    EXPECT_EQ(old.authString.type, 3u);

    /* Up again: the locale alone, duplicated; null when empty. */
    QzControlStruct11 back;
    std::memset(&back, 0x5A, sizeof back);
    ASSERT_EQ(V6To11QzControlStruct(&old, &back), 0u);
    if (c.sent.empty()) {
      EXPECT_EQ(back.localeInfo.locale, nullptr);
    } else {
      EXPECT_EQ(std::string(back.localeInfo.locale), c.sent);
    }
    // The way down kept the locale alone, so these three texts have no source any more. They must
    // be null and not the fill pattern, since the record is released below.
    EXPECT_EQ(back.localeInfo.charSet, nullptr);
    EXPECT_EQ(back.localeInfo.timeZone, nullptr);
    EXPECT_EQ(back.localeInfo.separators, nullptr);
    EXPECT_EQ(back.impersonation[0], '\0');
    EXPECT_EQ(back.reservedPropList.QzPropList_len, 0u);
    EXPECT_STREQ(back.user, "Demo");
    EXPECT_EQ(std::memcmp(back.authString.bytes_val, kAuth, sizeof kAuth), 0);
    qz::apisrv::ReleaseControlOf11(&back);
    qz::apisrv::ReleaseControl6(&old);
  }
}

// Two things are lost here but one note is expected: the impersonation is reported, while the
// reserved property list goes without a note.
TEST(Control6And11, ImpersonationAndReservedPropertiesStayBehindAndTheLossIsNoted) {
  QzControlStruct11 source = Control11("en_US");
  std::strcpy(source.impersonation, "Boss");
  QzPropStruct prop = {};
  prop.prop = 60037;
  source.reservedPropList = QzPropList{1, &prop};
  // A type with no bytes behind it. The type must still arrive although there is no buffer to
  // copy.
  source.authString = QzByteList{4, 0, nullptr};
  QzControlStruct6 old = {};
  qz::apisrv::CutWatch watch;
  // Zero asks for no failure. The call stands directly before the conversion so that the
  // allocation count read afterwards belongs to this conversion.
  qz::SetAllocFailAt(0);
  ASSERT_EQ(V11To6QzControlStruct(&source, &old), 0u);
  EXPECT_EQ(qz::AllocCallCount(), 0) << "no bytes, nothing allocated";
  EXPECT_EQ(old.authString.type, 4u);
  EXPECT_EQ(old.authString.bytes_val, nullptr);
  ASSERT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "control.impersonation");
  QzControlStruct11 back = {};
  ASSERT_EQ(V6To11QzControlStruct(&old, &back), 0u);
  EXPECT_EQ(back.impersonation[0], '\0');
  EXPECT_EQ(back.reservedPropList.QzPropList_val, nullptr);
  // The older record holds no byte buffer in this test, so the version-11 one is the only record
  // released.
  qz::apisrv::ReleaseControlOf11(&back);
}

TEST(Control6And11, NullArgumentsAndFailedAllocationsLeaveNothing) {
  const QzControlStruct11 source = Control11("de_DE");
  QzControlStruct6 old = {};
  EXPECT_EQ(V11To6QzControlStruct(nullptr, &old), 233u);
  EXPECT_EQ(V11To6QzControlStruct(&source, nullptr), 233u);
  EXPECT_EQ(V6To11QzControlStruct(nullptr, nullptr), 233u);
  // This good conversion supplies the input of the upward walk below and is released after it.
  ASSERT_EQ(V11To6QzControlStruct(&source, &old), 0u);
  /* Every allocation failing in turn, each way: 300 (the code of the
   * control-record converters) and a destination cleared whole, whatever
   * it held before. */
  const long down = qzt::WalkAllocationFailures([&](long) {
    QzControlStruct6 out;
    std::memset(&out, 0x5A, sizeof out);
    const uint32_t rc = V11To6QzControlStruct(&source, &out);
    if (rc == 0) {
      qz::apisrv::ReleaseControl6(&out);
      return true;
    }
    EXPECT_EQ(rc, 300u);
    // A cleared destination owns nothing, so the failing branch returns without a release. Had a
    // pointer to freed or fill bytes stayed behind, a later release would follow it.
    EXPECT_TRUE(oldtest::AllZero(out));
    return false;
  });
  const long up = qzt::WalkAllocationFailures([&](long) {
    QzControlStruct11 back;
    std::memset(&back, 0x5A, sizeof back);
    const uint32_t rc = V6To11QzControlStruct(&old, &back);
    if (rc == 0) {
      qz::apisrv::ReleaseControlOf11(&back);
      return true;
    }
    EXPECT_EQ(rc, 300u);
    EXPECT_TRUE(oldtest::AllZero(back));
    return false;
  });
  EXPECT_EQ(down, 1) << "the authentication bytes";
  // Going down, the locale lands in an array inside the record; going up, it becomes a text of its
  // own and costs the second allocation.
  EXPECT_EQ(up, 2) << "the authentication bytes and the locale";
  qz::apisrv::ReleaseControl6(&old);
}

TEST(NameListToTexts, EveryNameACountedTextAndNothingLeftOnFailure) {
  QzNameType names[2] = {"Alpha", ""};
  // With no terminator in the array, the converter has to stop at the array's end by its size; a
  // plain string length would read past it.
  std::memset(names[1], 'z', sizeof names[1]); /* unterminated: 31 bytes at most */
  QzNameList source = {2, names};
  QzTextStringList texts = {};
  ASSERT_EQ(VToQzTextStringList(&source, &texts), 0u);
  ASSERT_EQ(texts.QzTextStringList_len, 2u);
  EXPECT_STREQ(texts.QzTextStringList_val[0].QzTextString_val, "Alpha");
  // These counts leave the terminator out: "Alpha" gives 5. The text lists that version 8 uses
  // count it and would give 6, so the two kinds are not interchangeable.
  EXPECT_EQ(texts.QzTextStringList_val[0].QzTextString_len, 5u);
  EXPECT_EQ(texts.QzTextStringList_val[1].QzTextString_len, 31u);
  qz::apisrv::Release(qz::wire::Proc(xdr_QzTextStringList), &texts, sizeof texts);
  const long failures = qzt::WalkAllocationFailures([&](long) {
    // Overwriting the pointer loses nothing, because the earlier result has been released or was
    // left empty by a failed run.
    std::memset(&texts, 0x5A, sizeof texts);
    const uint32_t rc = VToQzTextStringList(&source, &texts);
    if (rc == 0) {
      qz::apisrv::Release(qz::wire::Proc(xdr_QzTextStringList), &texts, sizeof texts);
      return true;
    }
    EXPECT_EQ(rc, 300u);
    EXPECT_EQ(texts.QzTextStringList_len, 0u);
    EXPECT_EQ(texts.QzTextStringList_val, nullptr);
    return false;
  });
  EXPECT_EQ(failures, 3) << "the array and each name";
  QzNameList empty = {0, nullptr};
  EXPECT_EQ(VToQzTextStringList(&empty, &texts), 0u);
  EXPECT_EQ(VToQzTextStringList(nullptr, &texts), 233u);
}

/* The rows per generation and direction are those the table's header
 * states, each record pair is found from either side, and shared records
 * have one family. */
TEST(Families10, TableRowsAndLookups) {
  size_t count = 0;
  const qz::apisrv::Family10 *families = qz::apisrv::Families10(&count);
  ASSERT_EQ(count, 161u);
  // The generation is used directly as the index, so a row must have one from 0 to 10.
  size_t requests[11] = {}, replies[11] = {};
  for (size_t i = 0; i < count; ++i) {
    const qz::apisrv::Family10 &f = families[i];
    (f.reply ? replies : requests)[f.generation]++;
    // Comparing addresses demands that the lookup returns this very row. Two rows with the same
    // record and direction would fail here, as one search cannot return both.
    EXPECT_EQ(qz::apisrv::Family10ByOld(f.recordOld, f.reply), &f) << f.name;
    EXPECT_EQ(qz::apisrv::Family10By11(f.record11, f.reply), &f) << f.name;
    // What remains after taking off the control record must be equally large on both sides. The
    // generated converters carry that remainder over unchanged, so a member added to one layout
    // alone would show up here.
    EXPECT_EQ(f.sizeOld - sizeof(QzControlStruct6), f.size11 - sizeof(QzControlStruct11)) << f.name;
  }
  // The requests add up to 96 and the replies to 65, together the 161 rows counted above. A new
  // row changes that total and one of these entries.
  EXPECT_EQ(std::vector<size_t>(requests, requests + 11), (std::vector<size_t>{33, 0, 0, 0, 0, 0, 10, 0, 31, 1, 21}));
  EXPECT_EQ(std::vector<size_t>(replies, replies + 11), (std::vector<size_t>{23, 0, 0, 0, 0, 0, 17, 0, 7, 0, 18}));
  /* The merge-entry reply is the create-entry reply. */
  const auto *create = qz::apisrv::Family10ByOld(qz::wire::Proc(xdr_QzCreateEntry6Out), true);
  ASSERT_NE(create, nullptr);
  EXPECT_STREQ(create->name, "CreateEntry");
}

/* A create-active-link request down and up: every member after the control
 * record comes back the same, sharing the source's texts and lists; the
 * source is never written. */
TEST(Families10, GeneratedConverterSharesTheBodyAndLeavesTheSourceAlone) {
  QzInternalId groups[] = {3, 4};
  QzCreateActiveLink11In source = {};
  source.control = Control11("fr_FR");
  std::strcpy(source.control.impersonation, "Boss");
  source.name = const_cast<char *>("Lookup");
  source.order = 7;
  source.groupList = QzInternalIdList{2, groups};
  source.executeMask = 1;
  source.helpText = const_cast<char *>("help");
  source.owner = const_cast<char *>("Demo");
  source.changeDiary = const_cast<char *>("diary");
  QzCreateActiveLink11In before;
  // Copied as raw bytes, since the comparison after the conversion covers the whole object,
  // pointers and padding included.
  std::memcpy(&before, &source, sizeof source);

  QzCreateActiveLink10In old = {};
  ASSERT_EQ(V11ToV10QzCreateActiveLinkIn(&source, &old), 0u);
  EXPECT_EQ(std::memcmp(&before, &source, sizeof source), 0);
  // Pointers are compared here, not texts: equal addresses show that the body was shared and not
  // duplicated.
  EXPECT_EQ(old.name, source.name);
  EXPECT_EQ(old.groupList.QzInternalIdList_val, groups);
  EXPECT_EQ(old.owner, source.owner);
  EXPECT_STREQ(old.control.locale, "fr_FR");
  QzCreateActiveLink11In back = {};
  ASSERT_EQ(V10ToV11QzCreateActiveLinkIn(&old, &back), 0u);
  // The comparison starts right behind the control record and takes in the pointers, so it also
  // shows that sharing survives both directions.
  EXPECT_EQ(std::memcmp(reinterpret_cast<char *>(&back) + sizeof back.control,
                        reinterpret_cast<char *>(&source) + sizeof source.control,
                        sizeof source - sizeof source.control),
            0);
  EXPECT_STREQ(back.control.localeInfo.locale, "fr_FR");
  EXPECT_EQ(back.control.impersonation[0], '\0');
  // Only the control records own memory. The remaining members still point at literals and at the
  // array on the stack, so a release of the whole request would free memory that was not
  // allocated.
  qz::apisrv::ReleaseControlOf11(&back.control);
  qz::apisrv::ReleaseControl6(&old.control);
  EXPECT_EQ(V11ToV10QzCreateActiveLinkIn(nullptr, &old), 233u);
  EXPECT_EQ(V10ToV11QzCreateActiveLinkIn(&old, nullptr), 233u);
}

TEST(Families10, StructureTextNameCutTo31BytesInABufferOfItsOwn) {
  Native native(QZ_CS_UTF8);
  const std::string name(40, 'n');
  QzGetStructureText11In source = {};
  source.control = Control11("C");
  source.textType = 2;
  source.objType = 5;
  source.objName = const_cast<char *>(name.c_str());
  source.objId = 99;
  char text[] = "body";
  source.Text_len = 4;
  source.Text_val = text;
  QzGetStructureText6In old = {};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V11ToV6QzGetStructureTextIn(&source, &old), 0u);
  EXPECT_EQ(std::string(old.objName), name.substr(0, 31));
  EXPECT_EQ(old.objId, 99u);
  // The name needs a buffer because it may be cut, while the text body goes across as the same
  // pointer.
  EXPECT_EQ(old.Text_val, text);
  ASSERT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "objName");

  /* 31 bytes come up unchanged in a 256-byte buffer. */
  QzGetStructureText11In back = {};
  ASSERT_EQ(V6ToV11QzGetStructureTextIn(&old, &back), 0u);
  EXPECT_EQ(std::string(back.objName), name.substr(0, 31));
  EXPECT_NE(back.objName, old.objName);
  // Both records still point at the text array on the stack, so these releases may free the name
  // and the control record but not the body.
  qz::apisrv::hand10::ReleaseUpGetStructureTextIn(&back);
  qz::apisrv::hand10::ReleaseDownGetStructureTextIn(&old);

  // A null name has no counterpart below: it arrives as an empty string, and the record is
  // released as before.
  source.objName = nullptr;
  ASSERT_EQ(V11ToV6QzGetStructureTextIn(&source, &old), 0u);
  EXPECT_STREQ(old.objName, "");
  qz::apisrv::hand10::ReleaseDownGetStructureTextIn(&old);

  /* The name buffer fails after the control record converted: 300, and
   * the holder's release frees what was made. */
  qz::SetAllocFailAt(2);
  EXPECT_EQ(V11ToV6QzGetStructureTextIn(&source, &old), 300u);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(old.objName, nullptr);
  // Unlike the control-record converters, this one leaves a partly filled result on failure, so
  // the caller has to release it even after 300.
  EXPECT_NE(old.control.authString.bytes_val, nullptr);
  qz::apisrv::hand10::ReleaseDownGetStructureTextIn(&old);
}

TEST(Families10, BulkEntryEachOperationWithItsOwnControlRecord) {
  // The three elements cover a known operation with a text of its own, a known one with little
  // more than a control record, and an unknown type.
  QzBulkEntryArgStruct11 ops[3] = {};
  ops[0].entryCallType = kQzBulkCreate;
  ops[0].QzBulkEntryArgStruct11_u.createEntry.control = Control11("de_DE");
  ops[0].QzBulkEntryArgStruct11_u.createEntry.schema = const_cast<char *>("Demo Form");
  ops[1].entryCallType = kQzBulkXmlSet;
  ops[1].QzBulkEntryArgStruct11_u.xmlSetEntry.control = Control11("ja_JP");
  ops[2].entryCallType = 99; /* unknown: the element keeps its type only */
  QzBulkEntry11In source = {};
  source.control = Control11("en_US");
  source.args_len = 3;
  source.args_val = ops;

  QzBulkEntryIn old = {};
  ASSERT_EQ(V11ToV0QzBulkEntryIn(&source, &old), 0u);
  ASSERT_EQ(old.args_len, 3u);
  EXPECT_NE(old.args_val, nullptr);
  EXPECT_EQ(old.args_val[0].entryCallType, kQzBulkCreate);
  EXPECT_STREQ(old.args_val[0].QzBulkEntryArgStruct_u.createEntry.control.locale, "de_DE");
  // Inside an element the same split applies as for a whole request: the control record is
  // converted, the other members are shared.
  EXPECT_EQ(old.args_val[0].QzBulkEntryArgStruct_u.createEntry.schema, ops[0].QzBulkEntryArgStruct11_u.createEntry.schema);
  EXPECT_EQ(old.args_val[1].entryCallType, kQzBulkXmlSet);
  EXPECT_STREQ(old.args_val[1].QzBulkEntryArgStruct_u.xmlSetEntry.control.locale, "ja_JP");
  EXPECT_EQ(old.args_val[2].entryCallType, 99u);

  QzBulkEntry11In back = {};
  ASSERT_EQ(V0ToV11QzBulkEntryIn(&old, &back), 0u);
  ASSERT_EQ(back.args_len, 3u);
  EXPECT_STREQ(back.args_val[1].QzBulkEntryArgStruct11_u.xmlSetEntry.control.localeInfo.locale, "ja_JP");
  qz::apisrv::hand10::ReleaseUpBulkEntryIn(&back);
  qz::apisrv::hand10::ReleaseDownBulkEntryIn(&old);

  /* The control record fails first: 300 and an empty list. */
  qz::SetAllocFailAt(1);
  EXPECT_EQ(V11ToV0QzBulkEntryIn(&source, &old), 300u);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(old.args_len, 0u);
  EXPECT_EQ(old.args_val, nullptr);
  qz::apisrv::hand10::ReleaseDownBulkEntryIn(&old);

  /* The second operation fails (allocations: control, array, first
   * element's bytes, second element's bytes): the first stays converted,
   * the third zero-filled, and the release sees them all. */
  qz::SetAllocFailAt(4);
  EXPECT_EQ(V11ToV0QzBulkEntryIn(&source, &old), 300u);
  qz::SetAllocFailAt(0);
  ASSERT_EQ(old.args_len, 3u);
  EXPECT_STREQ(old.args_val[0].QzBulkEntryArgStruct_u.createEntry.control.locale, "de_DE");
  // In a complete conversion this element holds type 99, so all zeros prove that the loop stopped
  // before reaching it.
  EXPECT_TRUE(oldtest::AllZero(old.args_val[2]));
  qz::apisrv::hand10::ReleaseDownBulkEntryIn(&old);
}

TEST(Families10, BulkEntryResultsComeUpByTheirType) {
  QzBulkEntryReturn results[2] = {};
  results[0].entryCallType = kQzBulkMerge;
  std::strcpy(results[0].QzBulkEntryReturn_u.mergeEntryRet.control.locale, "de_DE");
  results[1].entryCallType = kQzBulkDelete;
  QzStatusStruct6 warning = {};
  QzBulkEntryOut source = {};
  source.status = QzStatusList6{1, &warning};
  source.results_len = 2;
  source.results_val = results;
  QzBulkEntry11Out up = {};
  ASSERT_EQ(V0ToV11QzBulkEntryOut(&source, &up), 0u);
  // The status list has the same layout on both sides, so its pointer is passed through and the
  // warning stays on the stack.
  EXPECT_EQ(up.status.QzStatusList6_val, &warning);
  ASSERT_EQ(up.results_len, 2u);
  EXPECT_STREQ(up.results_val[0].QzBulkEntryReturn11_u.mergeEntryRet.control.localeInfo.locale, "de_DE");
  EXPECT_EQ(up.results_val[1].entryCallType, kQzBulkDelete);
  // The input here is the converted result, not the original, so the locale has gone through both
  // layouts when it is compared.
  QzBulkEntryOut down = {};
  ASSERT_EQ(V11ToV0QzBulkEntryOut(&up, &down), 0u);
  EXPECT_STREQ(down.results_val[0].QzBulkEntryReturn_u.mergeEntryRet.control.locale, "de_DE");
  qz::apisrv::hand10::ReleaseDownBulkEntryOut(&down);
  qz::apisrv::hand10::ReleaseUpBulkEntryOut(&up);
}

}  // namespace
