/*
 * The record converters between versions 11 and 12: the family table
 * against the procedures that exist at version 11, bodies shared member for
 * member, the control record with its password forms, texts and names cut
 * at whole characters (with the cut reported), name lists, field limits,
 * form definitions, the bulk-entry walk, allocation failures, and the deep
 * copies of older records.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>
#include <string>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_registry.h"
#include "support/protected_password.h"
#include "wire/wire_test_util.h"

namespace {

using qz::apisrv::Family;
using qz::apisrv::FamilyKind;
using qz::wire::Proc;

// Switches the code set for one scope. The destructor goes back to UTF-8 and not to the set that
// was active before, so a nested use would not restore the outer one.
struct Native {
  explicit Native(int id) { InitMbutilExt(id); }
  ~Native() { InitMbutilExt(QZ_CS_UTF8); }
};

/* Every family listed once per direction, with the counts the protocol
 * defines. */
TEST(Families11, TableHoldsEveryFamilyOnce) {
  // Count and rows come from one call; the table is only read here.
  size_t count = 0;
  const Family *rows = qz::apisrv::Families11(&count);
  int requests = 0, replies = 0, controlRequests = 0, controlReplies = 0;
  for (size_t i = 0; i < count; ++i) {
    const Family &f = rows[i];
    const bool control = f.kind == FamilyKind::kControl;
    (f.reply ? replies : requests)++;
    if (control) (f.reply ? controlReplies : controlRequests)++;
    // Compares each row with those before it, so every pair is checked once. Direction and name
    // form the key together: BulkEntry may stand as a request and as a reply, but not twice as
    // either.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(rows[j].reply == f.reply && std::strcmp(rows[j].name, f.name) == 0) << f.name;
    }
    // The comparison works both ways: a control or hand-written family needs all five functions,
    // and a family of another kind must not have the full set.
    const bool built = f.kind == FamilyKind::kControl || f.kind == FamilyKind::kHand;
    EXPECT_EQ(built, f.down != nullptr && f.up != nullptr && f.releaseDown != nullptr && f.releaseUp != nullptr &&
                         f.releaseControls12 != nullptr)
        << f.name;
  }
  // The totals leave 101 - 75 = 26 requests and 66 - 44 = 22 replies that are not of the control
  // kind.
  EXPECT_EQ(requests, 101);
  EXPECT_EQ(replies, 66);
  EXPECT_EQ(controlRequests, 75);
  EXPECT_EQ(controlReplies, 44);
}

/* The client library exports both converters of every built family (the
 * export list is written by hand beside the table; a converter missing from
 * it would be silently hidden). */
TEST(Families11, EveryConverterIsOnTheExportList) {
  // The list is read from the source tree at run time, so the test needs that directory to be
  // present.
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/cmake/exports_internal.txt");
  ASSERT_TRUE(in.good());
  std::set<std::string> listed;
  for (std::string line; std::getline(in, line);) {
    // Finding the prefix at position 0 makes this a starts-with test; the 6 is the length of
    // "table " with its blank, and the rest of the line is the exported name.
    if (line.rfind("table ", 0) == 0) listed.insert(line.substr(6));
  }
  size_t count = 0;
  const Family *rows = qz::apisrv::Families11(&count);
  int built = 0;
  for (size_t i = 0; i < count; ++i) {
    const Family &f = rows[i];
    // Nothing to export for a family without converters.
    if (f.down == nullptr) continue;
    const std::string suffix = f.reply ? "Out" : "In";
    // For the reply GetListGroup this gives QzGetListGroupOut, the common ending of both converter
    // names.
    const std::string name = std::string("Qz") + f.name + suffix;
    bool down = false, up = false;
    // The versions in front differ between families, so the list is searched by ending and not by
    // full name. The size test inside comes first because the subtraction after it would wrap for
    // a shorter entry.
    for (const std::string &l : listed) {
      /* V12ToV<n>Qz<F>In|Out and V<n>ToV12Qz<F>In|Out, n the record's generation */
      if (l.size() > name.size() && l.compare(l.size() - name.size(), name.size(), name) == 0) {
        // A name beginning with V12ToV is the way down and one containing ToV12Qz the way up:
        // V12ToV10QzCreateUserIn and V10ToV12QzCreateUserIn, for example. The results are
        // collected over the whole list.
        down |= l.rfind("V12ToV", 0) == 0;
        up |= l.find("ToV12Qz") != std::string::npos;
      }
    }
    EXPECT_TRUE(down && up) << f.name << suffix;
    ++built;
  }
  // 167 in total. Without this a table of unbuilt rows would pass, since the loop skips them.
  EXPECT_EQ(built, 101 + 66); /* every family of the table is built */
  // Converters of parts of records have no table row of their own, so a few are looked up by full
  // name.
  for (const char *sub : {"V12ToV11QzControlStruct", "V11ToV12QzControlStruct", "V12ToV11QzBulkEntryArgStruct",
                          "V11ToV12QzBulkEntryReturn", "CopyQzQualifierStruct8", "V12ToV10QzFieldLimitList"}) {
    EXPECT_EQ(listed.count(sub), 1u) << sub;
  }
}

/* Every procedure a version-11 server answers has its request and reply
 * families built, and they lead to the records of the version-12 stub. */
TEST(Families11, EveryVersion11StubFindsItsFamilies) {
  // Counts the stubs that were really compared, so that a filter that matches nothing can't pass
  // unnoticed.
  int stubs = 0;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != 11 || e.procedure == 98) continue; /* the envelope carries no record of ours */
    SCOPED_TRACE(e.family);
    // The same procedure at version 12; its codecs are what the family has to lead to.
    const QzStubInfo *upper = qz::stubs::FindStub(qz::stubs::StubFor(e.procedure, 12));
    ASSERT_NE(upper, nullptr);
    // The second argument selects the direction: false searches the requests, true the replies.
    const Family *request = qz::apisrv::FamilyBy11(e.request, false);
    ASSERT_NE(request, nullptr);
    // Codec addresses are compared, not names. The size must match as well, since a caller would
    // reserve the version-11 record by it.
    EXPECT_EQ(request->record12, upper->request);
    EXPECT_EQ(request->size11, e.requestSize);
    // Such a reply has no control record to convert, so there is no family to look up; it is
    // enough that both versions use one codec.
    if (e.noHeader) {
      EXPECT_EQ(e.reply, upper->reply) << "a bare status list in both versions";
    } else {
      const Family *reply = qz::apisrv::FamilyBy11(e.reply, true);
      ASSERT_NE(reply, nullptr);
      EXPECT_EQ(reply->record12, upper->reply);
    }
    ++stubs;
  }
  EXPECT_EQ(stubs, 119); /* the 120 version-11 stubs but the envelope's */
}

/* Where the wire layer lists a family's member tables, the body behind the
 * control record codes alike in both versions: same members, same codecs,
 * same places relative to the control record. */
TEST(Families11, ControlOnlyBodiesCodeAlike) {
  // The member tables are spread over these sets. A family whose records are in none of them is
  // passed over below, not failed.
  qz::wire::RecordSet (*const sets[])() = {
      qz::wire::AdminCallRecords,    qz::wire::BulkCallRecords,      qz::wire::FormListCallRecords,
      qz::wire::LocalizedCallRecords, qz::wire::ServerInfoCallRecords, qz::wire::SupportFileUserCallRecords,
      qz::wire::NotifierCallRecords, qz::wire::InternalCallRecords,  qz::wire::Defs11CallRecords,
      qz::wire::DefShapeCallRecords, qz::wire::FieldsCallRecords,    qz::wire::FormsCallRecords,
      qz::wire::ViewsCallRecords,    qz::wire::CharMenuCallRecords,  qz::wire::NameRecords,
      qz::wire::DefRecords};
  // Searches the sets in order and returns the first record with this codec, or null. The return
  // type is written out because the body returns both a pointer and nullptr.
  auto find = [&](XdrProc proc) -> const qz::wire::RecordInfo * {
    for (auto set : sets) {
      const qz::wire::RecordSet s = set();
      for (size_t i = 0; i < s.count; ++i) {
        if (s.records[i].proc == proc) return &s.records[i];
      }
    }
    return nullptr;
  };
  size_t count = 0;
  const Family *rows = qz::apisrv::Families11(&count);
  int compared = 0;
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].kind != FamilyKind::kControl) continue;
    const qz::wire::RecordInfo *r11 = find(rows[i].record11);
    const qz::wire::RecordInfo *r12 = find(rows[i].record12);
    // Needs a member table on both sides; with one missing there is nothing to compare.
    if (r11 == nullptr || r12 == nullptr || r11->members == nullptr || r12->members == nullptr) continue;
    SCOPED_TRACE(rows[i].name);
    // Must hold before the loop, which uses one index for both tables.
    ASSERT_EQ(r11->count, r12->count);
    // The distance between the places of a member in the two versions. It is unsigned: with
    // control records of 200 and 160 bytes it wraps to 2^32 - 40, and adding it to a 32-bit place
    // of 240 wraps back to 200.
    const uint32_t shift = sizeof(QzControlStruct12) - sizeof(QzControlStruct11);
    for (uint32_t m = 1; m < r11->count; ++m) { /* member 0 is the control record */
      const qz::wire::Member &a = r11->members[m], &b = r12->members[m];
      EXPECT_EQ(a.op, b.op) << m;
      EXPECT_EQ(a.bound, b.bound) << m;
      // The same codec for the member means that its nested data has the same layout in both
      // versions too.
      EXPECT_EQ(a.proc, b.proc) << m;
      EXPECT_EQ(a.size, b.size) << m;
      if (a.op == qz::wire::Op::GuardOn || a.op == qz::wire::Op::GuardOff) continue; /* no place */
      EXPECT_EQ(a.at + shift, b.at) << m;
      // Zero in both tables stands for a member without a second place; if either has one, the two
      // must lie the same distance apart as the first.
      if (a.at2 != 0 || b.at2 != 0) EXPECT_EQ(a.at2 + shift, b.at2) << m;
    }
    ++compared;
  }
  // Guards the skips above: enough families must have had tables for the test to mean anything.
  EXPECT_GT(compared, 15);
}

/* A body of sentinel bytes arrives byte for byte in both directions (every
 * pointer shared, nothing followed), and the release of a converted record
 * frees only its own control record. */
TEST(Families11, UnchangedMembersAreSharedNotCopied) {
  // The control records are converted for real here, even though the bodies are only patterns.
  wiretest::TestSession ts;
  size_t count = 0;
  const Family *rows = qz::apisrv::Families11(&count);
  int checked = 0;
  for (size_t i = 0; i < count; ++i) {
    const Family &f = rows[i];
    if (f.kind != FamilyKind::kControl) continue;
    SCOPED_TRACE(f.name);
    // The body begins right behind the control record, at a different offset in each version.
    const size_t at11 = sizeof(QzControlStruct11), at12 = sizeof(QzControlStruct12);
    // Zeroed memory gives the converter an empty control record whose texts are all null.
    auto *r12 = static_cast<unsigned char *>(std::calloc(1, f.size12));
    auto *r11 = static_cast<unsigned char *>(std::calloc(1, f.size11));
    auto *back = static_cast<unsigned char *>(std::calloc(1, f.size12));
    // Values run from 0xA0 to 0xBE and repeat every 31 bytes, so a body moved by 4 or 8 bytes
    // would not compare equal. Read as pointers they lead nowhere useful, which exposes a
    // converter that follows one.
    for (size_t b = at12; b < f.size12; ++b) r12[b] = static_cast<unsigned char>(0xA0 + b % 31);
    ASSERT_EQ(f.down(r12, r11), 0u);
    // Compares from each version's own body start, for the full length of the version-11 body.
    EXPECT_EQ(std::memcmp(r11 + at11, r12 + at12, f.size11 - at11), 0);
    // Goes up from the record just produced, so the third buffer has to equal the first after both
    // steps.
    ASSERT_EQ(f.up(r11, back), 0u);
    EXPECT_EQ(std::memcmp(back + at12, r12 + at12, f.size12 - at12), 0);
    // Each converted record has its own control record to give back. The source never received
    // allocations, so freeing its block is enough.
    f.releaseDown(r11);
    f.releaseUp(back);
    EXPECT_EQ(std::memcmp(r11 + at11, r12 + at12, f.size11 - at11), 0) << "the release leaves the body alone";
    std::free(r12);
    std::free(r11);
    std::free(back);
    ++checked;
  }
  // All 119 control families, 75 requests and 44 replies, must have been through the loop.
  EXPECT_EQ(checked, 75 + 44);
}

/* The hand-written families of the shared shape: a body of sentinel bytes
 * goes down byte for byte but for the members the family lists as
 * rebuilt (given valid contents here: a text, or an empty list). */
TEST(Families11, HandFamiliesRebuildOnlyTheirListedMembers) {
  wiretest::TestSession ts;
  // A place in the version-12 record that the converter rebuilds. With text set, the member is a
  // char pointer that needs a readable string.
  struct Member {
    size_t at, size;
    bool text;
  };
  // Name and direction find the row; the list names the only members that may differ between the
  // two bodies.
  struct Case {
    const char *name;
    bool reply;
    std::vector<Member> rebuilt;
  };
// Takes offset and size from the struct, so the table follows a change of layout by itself. The
// second macro marks text members.
#define QZ_M(R, m) Member{offsetof(R, m), sizeof(R::m), false}
#define QZ_T(R, m) Member{offsetof(R, m), sizeof(R::m), true}
  const Case cases[] = {
      {"CreateContainer", false, {QZ_T(QzCreateContainer12In, owner)}},
      {"SetContainer", false, {QZ_T(QzSetContainer12In, owner)}},
      {"Export", false, {QZ_M(QzExport12In, lockInfo)}},
      {"BulkEntry", false, {QZ_M(QzBulkEntry12In, args)}},
      {"GetMultipleContainers",
       true,
       {QZ_M(QzGetMultipleContainers12Out, ownerList), QZ_M(QzGetMultipleContainers12Out, lastChangedList)}},
      {"GetMultipleExtFieldCandidates", true, {QZ_M(QzGetMultipleExtFieldCandidates12Out, limitList)}},
      {"GetListExtSchemaCandidates", true, {QZ_M(QzGetListExtSchemaCandidates12Out, schema)}},
      {"GetListGroup", true, {QZ_M(QzGetListGroup12Out, groupList)}},
      {"GetListUser", true, {QZ_M(QzGetListUser12Out, userList)}},
      {"BulkEntry", true, {QZ_M(QzBulkEntry12Out, results)}},
  };
#undef QZ_M
#undef QZ_T
  size_t count = 0;
  const Family *rows = qz::apisrv::Families11(&count);
  char owner[] = "owner";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Family *f = nullptr;
    for (size_t i = 0; i < count; ++i) {
      // The direction is part of the search because BulkEntry appears in both.
      if (rows[i].reply == c.reply && std::strcmp(rows[i].name, c.name) == 0) f = &rows[i];
    }
    ASSERT_NE(f, nullptr);
    const size_t at11 = sizeof(QzControlStruct11), at12 = sizeof(QzControlStruct12);
    // Both bodies must be equally long, otherwise the byte mapping in the last loop would compare
    // unrelated bytes.
    ASSERT_EQ(f->size12 - at12, f->size11 - at11) << "a family of the shared shape";
    // The vectors start zeroed, so the control record at the front is empty.
    std::vector<unsigned char> r12(f->size12), r11(f->size11);
    for (size_t b = at12; b < f->size12; ++b) r12[b] = static_cast<unsigned char>(0xA0 + b % 31);
    std::vector<bool> listed(f->size12, false);
    // The converter follows a rebuilt member, so the sentinel bytes there are replaced: zeros make
    // an empty list, and a text gets the address of a real string. Its bytes are then marked as
    // exempt.
    for (const Member &m : c.rebuilt) {
      std::memset(&r12[m.at], 0, m.size);
      if (m.text) {
        char *p = owner;
        // The member is raw bytes in a vector, so the pointer value itself is copied in.
        std::memcpy(&r12[m.at], &p, sizeof p);
      }
      for (size_t b = m.at; b < m.at + m.size; ++b) listed[b] = true;
    }
    ASSERT_EQ(f->down(r12.data(), r11.data()), 0u);
    for (size_t b = at12; b < f->size12; ++b) {
      if (listed[b]) continue;
      // Body byte b of version 12 belongs at b - at12 + at11 in version 11. The assertion stops at
      // the first difference, so one failure names the first wrong byte.
      ASSERT_EQ(r11[b - at12 + at11], r12[b]) << "byte " << b << " of the body is not shared";
    }
    // Must free the rebuilt members and the control record without following the sentinel bytes
    // around them.
    f->releaseDown(r11.data());
  }
}

/* ---- the control record ---- */

QzControlStruct12 Control12(const char *user, const char *password) {
  // Only borrows the texts it is given and owns nothing, so it must not be released and the
  // caller's strings have to outlive it. The operation time is fixed because the password
  // scrambling depends on it.
  QzControlStruct12 c = {};
  c.cacheId = 7;
  c.operationTime = 1700000123;
  c.user = const_cast<char *>(user);
  c.password = const_cast<char *>(password);
  c.impersonation = const_cast<char *>("");
  c.localeInfo.locale = const_cast<char *>("de_DE");
  c.localeInfo.timeZone = const_cast<char *>("Europe/Berlin");
  c.timeout = 120;
  c.requestId = 9;
  c.done = 1;
  return c;
}

// Thirty bytes is the longest password that version 11 takes whole, so this one sits right on the
// limit and must arrive unchanged.
TEST(Control11, ShortPasswordGoesAsItIsAndTheRestFollows) {
  wiretest::TestSession ts;
  QzControlStruct12 c = Control12("Demo", "exactly-thirty-bytes-password!");
  ASSERT_EQ(std::strlen(c.password), 30u);
  // Left uninitialised on purpose: the converter has to set every member, as the null check on
  // charSet below shows.
  QzControlStruct11 d;
  ASSERT_EQ(V12ToV11QzControlStruct(&c, &d), 0u);
  EXPECT_STREQ(d.user, "Demo");
  EXPECT_STREQ(d.password, "exactly-thirty-bytes-password!");
  EXPECT_STREQ(d.localeInfo.locale, "de_DE");
  EXPECT_NE(d.localeInfo.locale, c.localeInfo.locale) << "the locale texts belong to the new record";
  // A text that is null in the source stays null and doesn't turn into an empty one.
  EXPECT_EQ(d.localeInfo.charSet, nullptr);
  EXPECT_EQ(d.cacheId, 7);
  EXPECT_EQ(d.timeout, 120u);
  EXPECT_EQ(d.requestId, 9);
  EXPECT_EQ(d.done, 1);
  qz::apisrv::Release(Proc(xdr_QzControlStruct11), &d, sizeof d);
}

/* A protected password reaches version 11 in the scrambled form keyed by
 * the operation time; the clear form appears in neither record. */
TEST(Control11, ProtectedPasswordIsScrambledAgainUnderTheOperationTime) {
  wiretest::TestSession ts;
  const char clear[] = "s3cret-Pass";
  // Kept in a named string because the control record points into it until the end of the test.
  std::string protectedText = ProtectedPassword(clear);
  char *protectedForm = &protectedText[0];
  // A precondition: the protected form is longer than the 30 bytes version 11 can hold, so copying
  // it as it is could not work.
  ASSERT_GT(std::strlen(protectedForm), 30u);

  QzControlStruct12 c = Control12("Demo", protectedForm);
  QzControlStruct11 d;
  ASSERT_EQ(V12ToV11QzControlStruct(&c, &d), 0u);
  // Has the size of the version-11 field. The scrambling works in place on this buffer, so the
  // expected value is made the same way as the real one.
  char expected[sizeof(QzPasswordTypePre12)] = {};
  std::strcpy(expected, clear);
  EncryptPassword(c.operationTime, expected);
  EXPECT_STREQ(d.password, expected);
  // Looks for the clear password anywhere in the field, not just at its start.
  EXPECT_EQ(std::string(d.password).find(clear), std::string::npos);
  char back[sizeof(QzPasswordTypePre12)] = {};
  std::memcpy(back, d.password, sizeof back);
  // A receiver with the same operation time gets the clear password back, so the scrambled form is
  // usable as well as equal.
  DecryptPassword(c.operationTime, back);
  EXPECT_STREQ(back, clear);
  EXPECT_STREQ(c.password, protectedForm) << "the source is never changed";
  qz::apisrv::Release(Proc(xdr_QzControlStruct11), &d, sizeof d);
}

/* A protected password whose key or working copy cannot be allocated
 * fails the conversion: neither the protected text scrambled as it is nor
 * an empty password ever goes out. */
TEST(Control11, ProtectedPasswordThatCannotBeOpenedFailsTheConversion) {
  wiretest::TestSession ts;
  const char clear[] = "s3cret-Pass";
  std::string protectedText = ProtectedPassword(clear);
  char *protectedForm = &protectedText[0];
  QzControlStruct12 c = Control12("Demo", protectedForm);
  char expected[sizeof(QzPasswordTypePre12)] = {};
  std::strcpy(expected, clear);
  // The one value that may go out on success, worked out before any allocation is made to fail.
  EncryptPassword(c.operationTime, expected);
  int failures = 0;
  // Fails the first allocation, then the second, and so on. If the conversion makes five, runs 1
  // to 5 fail one each and run 6 counts five calls, fewer than 6, and ends the loop.
  for (long n = 1;; ++n) {
    QzControlStruct11 d;
    qz::SetAllocFailAt(n);
    const uint32_t rc = V12ToV11QzControlStruct(&c, &d);
    // Read right after the conversion, so that the count covers nothing else.
    const long made = qz::AllocCallCount();
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      // A run may succeed although an allocation failed, but then the password must be the right
      // one.
      EXPECT_STREQ(d.password, expected) << "allocation " << n;
    }
    // Done on every run, failed ones included: the converter has to leave a record that can be
    // released.
    qz::apisrv::Release(Proc(xdr_QzControlStruct11), &d, sizeof d);
    // Ends by the count and not by rc, because a success could also come from a failure that was
    // tolerated, with more allocations still to test.
    if (made < n) break;
    if (rc != 0) ++failures;
    EXPECT_TRUE(rc == 0 || rc == 300) << n << ": " << rc;
    // Keeps the loop from running on if the count never falls below n.
    ASSERT_LT(n, 100);
  }
  EXPECT_GE(failures, 2) << "the working copy and the key are allocated";
}

TEST(Control11, LongNamesAreCutToThirtyBytesAndReported) {
  wiretest::TestSession ts;
  // Both are 40 bytes, ten more than version 11 holds, while the password stays short so that
  // exactly two cuts are expected.
  const std::string user(40, 'u'), who(40, 'i');
  QzControlStruct12 c = Control12(user.c_str(), "pw");
  c.impersonation = const_cast<char *>(who.c_str());
  QzControlStruct11 d;
  // Must exist before the conversion, since it collects the cuts made while it is in scope.
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V12ToV11QzControlStruct(&c, &d), 0u);
  EXPECT_EQ(std::string(d.user), user.substr(0, 30));
  EXPECT_EQ(std::string(d.impersonation), who.substr(0, 30));
  EXPECT_STREQ(d.localeInfo.timeZone, "Europe/Berlin") << "later members stay as converted";
  EXPECT_EQ(watch.Count(), 2);
  // The user name is cut before the impersonation, so it is the first one reported.
  EXPECT_STREQ(watch.First().member, "control.user");
  EXPECT_EQ(watch.First().kept, 30u);
  qz::apisrv::Release(Proc(xdr_QzControlStruct11), &d, sizeof d);
}

// Version 11 keeps its names as arrays, where empty is the lowest value. Version 12 has pointers,
// and the converter must supply an empty text there, never null.
TEST(Control11, EmptyOldNamesBecomeEmptyTexts) {
  wiretest::TestSession ts;
  QzControlStruct11 c = {};
  QzControlStruct12 d;
  ASSERT_EQ(V11ToV12QzControlStruct(&c, &d), 0u);
  ASSERT_NE(d.user, nullptr);
  ASSERT_NE(d.password, nullptr);
  ASSERT_NE(d.impersonation, nullptr);
  EXPECT_STREQ(d.user, "");
  EXPECT_STREQ(d.password, "");
  qz::apisrv::Release(Proc(xdr_QzControlStruct12), &d, sizeof d);
}

TEST(Control11, NullArgumentsAnswer233AndTouchNothing) {
  QzControlStruct11 d11;
  // A pattern the converter would not write, so a changed first byte would show that the
  // destination was touched before the arguments were checked.
  std::memset(&d11, 0x5A, sizeof d11);
  QzControlStruct12 c = Control12("u", "p");
  EXPECT_EQ(V12ToV11QzControlStruct(nullptr, &d11), 233u);
  EXPECT_EQ(static_cast<unsigned char>(d11.user[0]), 0x5Au);
  EXPECT_EQ(V12ToV11QzControlStruct(&c, nullptr), 233u);
  EXPECT_EQ(V11ToV12QzControlStruct(nullptr, nullptr), 233u);
}

/* Every allocation of both control converters fails in turn: the result
 * is 300 and what is left releases without a leak. */
TEST(Control11, EveryAllocationFailureLeavesAReleasableRecord) {
  wiretest::TestSession ts;
  // The property with its text and the three bytes in authString add allocations behind nested
  // pointers, so more places in the converters get their turn to fail.
  QzPropStruct prop = {};
  prop.prop = 60037;
  prop.value.dataType = 4;
  prop.value.QzValueStruct_u.charVal = const_cast<char *>("guid");
  unsigned char auth[3] = {1, 2, 3};
  QzControlStruct12 c = Control12("Demo", "pw");
  c.reservedPropList = QzPropList{1, &prop};
  c.authString = QzByteList{5, 3, auth};
  // Each n is used for both directions. The loop ends at the first n at which both succeed.
  for (long n = 1;; ++n) {
    QzControlStruct11 d;
    QzControlStruct12 up;
    qz::SetAllocFailAt(n);
    const uint32_t down = V12ToV11QzControlStruct(&c, &d);
    // Switched off before the release, so that only the conversion runs with a failing allocator.
    qz::SetAllocFailAt(0);
    qz::apisrv::Release(Proc(xdr_QzControlStruct11), &d, sizeof d);
    qz::SetAllocFailAt(n);
    QzControlStruct11 plain = {};
    std::strcpy(plain.user, "Demo");
    // Borrowed from the source record; plain owns nothing and is not released.
    plain.reservedPropList = c.reservedPropList;
    plain.authString = c.authString;
    const uint32_t rcUp = V11ToV12QzControlStruct(&plain, &up);
    qz::SetAllocFailAt(0);
    qz::apisrv::Release(Proc(xdr_QzControlStruct12), &up, sizeof up);
    if (down == 0 && rcUp == 0) break;
    EXPECT_TRUE(down == 0 || down == 300) << n << ": " << down;
    EXPECT_TRUE(rcUp == 0 || rcUp == 300) << n << ": " << rcUp;
    // A limit in case one direction never succeeds.
    ASSERT_LT(n, 100);
  }
}

/* ---- texts and names ---- */

TEST(Texts11, OwnerIsCutBeforeAThreeByteCharacterAndTheCutReported) {
  wiretest::TestSession ts;
  // The cut has to respect whole characters, and which bytes belong together depends on the active
  // code set.
  Native utf8(QZ_CS_UTF8);
  /* 28 ASCII bytes, then U+20AC (three bytes) from byte 29 to 31: the 30th
   * byte, the last a version-11 server keeps, falls inside it. */
  std::string owner(28, 'o');
  owner += "\xE2\x82\xAC";
  owner += "tail-to-forty";
  ASSERT_GE(owner.size(), 40u);
  QzCreateContainer12In in = {};
  in.control = Control12("Demo", "pw");
  in.owner = const_cast<char *>(owner.c_str());
  in.label = const_cast<char *>("shared label");
  QzCreateContainer11In out = {};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V12ToV11QzCreateContainerIn(&in, &out), 0u);
  // All 30 bytes would end inside the character (28 + 2 of its 3 bytes), so the cut goes back to
  // 28.
  EXPECT_EQ(std::string(out.owner), owner.substr(0, 28));
  // The three bytes behind the cut must be zero, so no part of the split character is left behind
  // the terminator.
  for (int b = 28; b < 31; ++b) EXPECT_EQ(out.owner[b], '\0') << b;
  EXPECT_EQ(out.label, in.label) << "unchanged texts are shared";
  ASSERT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "owner");
  EXPECT_EQ(watch.First().kept, 28u);
  // The owner was allocated by the converter and is freed by hand. Only the control record is
  // released besides, because the label still points to the literal of the source.
  std::free(out.owner);
  qz::apisrv::Release(Proc(xdr_QzControlStruct11), &out.control, sizeof out.control);
}

// Tries lengths around the limit, each once with a null owner pointer in the target and once with
// a buffer supplied. 30 bytes pass whole; 31 and 40 bytes both end as the same 30 with one cut
// reported.
TEST(Texts11, OwnerLengthsNullAndAGivenBuffer) {
  wiretest::TestSession ts;
  struct Case {
    const char *owner;
    const char *expected;
    int cuts;
  } cases[] = {
      /* A version-11 server keeps 30 bytes of an owner. */
      {"012345678901234567890123456789", "012345678901234567890123456789", 0}, /* 30 bytes: whole */
      {"0123456789012345678901234567890", "012345678901234567890123456789", 1},
      {"0123456789012345678901234567890123456789", "012345678901234567890123456789", 1},
      {"", "", 0},
      {nullptr, "", 0}, /* a missing owner goes as an empty text */
  };
  for (const Case &k : cases) {
    QzSetContainer12In in = {};
    in.control = Control12("Demo", "pw");
    in.owner = const_cast<char *>(k.owner);
    char given[32];
    // Filled with x so that a missing terminator would show in the comparison.
    std::memset(given, 'x', sizeof given);
    for (bool withBuffer : {false, true}) {
      QzSetContainer11In out = {};
      // A pointer already set in the target is taken as the destination; with null the converter
      // allocates.
      if (withBuffer) out.owner = given;
      qz::apisrv::CutWatch watch;
      ASSERT_EQ(V12ToV11QzSetContainerIn(&in, &out), 0u);
      EXPECT_STREQ(out.owner, k.expected);
      EXPECT_EQ(watch.Count(), k.cuts);
      if (withBuffer) {
        EXPECT_EQ(out.owner, given) << "a given buffer is filled in place";
      } else {
        // Only the allocated owner is freed; the supplied one is a stack array.
        std::free(out.owner);
      }
      qz::apisrv::Release(Proc(xdr_QzControlStruct11), &out.control, sizeof out.control);
    }
  }
}

// User requests have a limit of 31 bytes, one more than the names in the control record. On the
// way down it cuts all three texts; on the way up only the password.
TEST(Texts11, UserRequestsKeepThirtyOneBytesOfPasswordBothWays) {
  const std::string user(60, 'n'), alias(45, 'a'), password(40, 'p');
  QzCreateUser12In in = {};
  in.user = const_cast<char *>(user.c_str());
  in.password = const_cast<char *>(password.c_str());
  in.authAliasName = const_cast<char *>(alias.c_str());
  in.emailAddress = const_cast<char *>("a@b");
  QzCreateUser10In down = {};
  ASSERT_EQ(V12ToV10QzCreateUserIn(&in, &down), 0u);
  EXPECT_EQ(std::string(down.user), user.substr(0, 31));
  EXPECT_EQ(std::string(down.password), password.substr(0, 31));
  EXPECT_EQ(std::string(down.authAliasName), alias.substr(0, 31));
  EXPECT_EQ(down.emailAddress, in.emailAddress);
  // Starts as a copy of the lowered record and then borrows the long texts again. It is never
  // released itself, since what remains in it belongs to the other record.
  QzCreateUser10In old = down;
  old.user = const_cast<char *>(user.c_str());
  old.authAliasName = const_cast<char *>(alias.c_str());
  old.password = const_cast<char *>(password.c_str());
  QzCreateUser12In up = {};
  ASSERT_EQ(V10ToV12QzCreateUserIn(&old, &up), 0u);
  // Version 12 takes the user and alias at their full 60 and 45 bytes, but the password still ends
  // at 31.
  EXPECT_EQ(std::string(up.user), user);
  EXPECT_EQ(std::string(up.authAliasName), alias);
  EXPECT_EQ(std::string(up.password), password.substr(0, 31));
  size_t n = 0;
  const Family *rows = qz::apisrv::Families11(&n);
  for (size_t i = 0; i < n; ++i) {
    // The releases are taken from the table row, which knows the members this family rebuilt; the
    // shared email literal must be left alone.
    if (!rows[i].reply && std::strcmp(rows[i].name, "CreateUser") == 0) {
      rows[i].releaseDown(&down);
      rows[i].releaseUp(&up);
    }
  }
  // The release also nulls what it frees, so the record doesn't keep a stale pointer.
  EXPECT_EQ(down.password, nullptr);
  EXPECT_EQ(up.user, nullptr);
}

TEST(Names11, AccessNameListKeepsOnlyNamesThatFitWhole) {
  // Zeroed first, so the names filled with memset are terminated.
  QzAccessNameType names[3] = {};
  std::memset(names[0], 'a', 30); /* fits */
  std::memset(names[1], 'b', 31); /* would be cut: left out */
  std::strcpy(names[2], "c");
  QzAccessNameList in = {3, names};
  QzNameList out;
  ASSERT_EQ(V12ToV11QzAccessNameList(&in, &out), 0u);
  // Names are dropped, not shortened, since a shortened access name could match a different one.
  // The rest moves up: "c" goes from index 2 to index 1.
  ASSERT_EQ(out.QzNameList_len, 2u);
  EXPECT_EQ(std::string(out.QzNameList_val[0]), std::string(30, 'a'));
  EXPECT_STREQ(out.QzNameList_val[1], "c");
  qz::apisrv::Release(Proc(xdr_QzNameList), &out, sizeof out);

  // The same array with the count set to 2, so that the name left out is now the last one and the
  // count must still shrink.
  QzAccessNameList two = {2, names};
  ASSERT_EQ(V12ToV11QzAccessNameList(&two, &out), 0u);
  EXPECT_EQ(out.QzNameList_len, 1u) << "names of 30 and 31 bytes give one name";
  qz::apisrv::Release(Proc(xdr_QzNameList), &out, sizeof out);
}

// Sends a group down and up again. The 31-byte name is lost on the way down and can't return,
// while the numbers survive both steps.
TEST(Names11, GroupListLosesLongNamesThereAndBack) {
  QzAccessNameType names[2] = {};
  std::strcpy(names[0], "Admins");
  std::memset(names[1], 'g', 31);
  QzGroupInfoStruct12 group = {12, 2, {2, names}, 5};
  QzGroupInfoList12 in = {1, &group};
  QzGroupInfoList10 old;
  ASSERT_EQ(V12ToV10QzGroupInfoList(&in, &old), 0u);
  QzGroupInfoList12 back;
  ASSERT_EQ(V10ToV12QzGroupInfoList(&old, &back), 0u);
  ASSERT_EQ(back.QzGroupInfoList12_len, 1u);
  const QzGroupInfoStruct12 &g = back.QzGroupInfoList12_val[0];
  EXPECT_EQ(g.groupId, 12u);
  EXPECT_EQ(g.groupType, 2u);
  EXPECT_EQ(g.groupCategory, 5u);
  ASSERT_EQ(g.groupName.QzAccessNameList_len, 1u);
  EXPECT_STREQ(g.groupName.QzAccessNameList_val[0], "Admins");
  qz::apisrv::Release(Proc(xdr_QzGroupInfoList10), &old, sizeof old);
  qz::apisrv::Release(Proc(xdr_QzGroupInfoList12), &back, sizeof back);
}

TEST(Names11, LocaleOfSixteenBytesTravelsWithoutTerminator) {
  // One character more than the 16 bytes version 11 has for a locale, so the last one is lost.
  QzLocaleType12 full = "abcdefghijklmnopq"; /* 17 characters */
  QzLocaleType old;
  ASSERT_EQ(V12ToV11QzLocaleType(full, old), 0u);
  // Compared with memcmp because all 16 bytes are text and no terminator follows; a string compare
  // would read past the array.
  EXPECT_EQ(std::memcmp(old, "abcdefghijklmnop", 16), 0);
  QzLocaleType12 back;
  ASSERT_EQ(V11ToV12QzLocaleType(old, back), 0u);
  // Version 12 has room for the terminator, so the converter must add it when it lifts the 16
  // bytes.
  EXPECT_STREQ(back, "abcdefghijklmnop");
}

/* ---- limits and form definitions ---- */

TEST(Limits11, UnknownDataTypeGives310AndAClearedLimit) {
  wiretest::TestSession ts;
  QzFieldLimitStruct12 in = {};
  in.dataType = 35;
  QzFieldLimitStruct10 out;
  // Preset to a pattern so that the zero check proves the converter cleared the whole limit, not
  // just its type.
  std::memset(&out, 0x5A, sizeof out);
  EXPECT_EQ(V12ToV10QzFieldLimitStruct(&in, &out), 310u);
  QzFieldLimitStruct10 zero = {};
  EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
  // Type 0 is accepted as an entry without a limit, unlike the unknown type 35.
  in.dataType = 0;
  EXPECT_EQ(V12ToV10QzFieldLimitStruct(&in, &out), 0u);
  EXPECT_EQ(out.dataType, 0u);
}

TEST(Limits11, CharacterLimitOwnsItsPatternAndAttachmentsLoseFullText) {
  wiretest::TestSession ts;
  QzFieldLimitStruct10 in = {};
  in.dataType = 4;
  in.QzFieldLimitStruct10_u.charLimits.maxLength = 80;
  in.QzFieldLimitStruct10_u.charLimits.pattern = const_cast<char *>("[a-z]*");
  QzFieldLimitStruct12 out;
  ASSERT_EQ(V10ToV12QzFieldLimitStruct(&in, &out), 0u);
  EXPECT_EQ(out.QzFieldLimitStruct12_u.charLimits.maxLength, 80u);
  EXPECT_STREQ(out.QzFieldLimitStruct12_u.charLimits.pattern, "[a-z]*");
  // The pattern is copied, not shared, so the source and the converted limit can be released
  // separately.
  EXPECT_NE(out.QzFieldLimitStruct12_u.charLimits.pattern, in.QzFieldLimitStruct10_u.charLimits.pattern);
  qz::apisrv::Release(Proc(xdr_QzFieldLimitStruct12), &out, sizeof out);

  QzFieldLimitStruct12 attach = {};
  attach.dataType = 11;
  // Size 1000, attachment type 2 and full-text option 7. Version 11 has no place for the last one.
  attach.QzFieldLimitStruct12_u.attachLimits = QzAttachLimitsStruct12{1000, 2, 7};
  QzFieldLimitStruct10 old;
  ASSERT_EQ(V12ToV10QzFieldLimitStruct(&attach, &old), 0u);
  EXPECT_EQ(old.QzFieldLimitStruct10_u.attachLimits.maxSize, 1000u);
  QzFieldLimitStruct12 back;
  ASSERT_EQ(V10ToV12QzFieldLimitStruct(&old, &back), 0u);
  // After the way down and up the 7 has become 0, while the type is still 2.
  EXPECT_EQ(back.QzFieldLimitStruct12_u.attachLimits.fullTextOptions, 0u);
  EXPECT_EQ(back.QzFieldLimitStruct12_u.attachLimits.attachType, 2u);
}

TEST(Forms11, SchemaTypesAndAFailingListEntry) {
  wiretest::TestSession ts;
  QzCompoundSchema12 view = {};
  view.schemaType = 3;
  // 300 characters against a version-11 table name of at most 255; the key field fits, so one cut
  // is reported.
  std::memset(view.QzCompoundSchema12_u.view.tableName, 't', 300);
  std::strcpy(view.QzCompoundSchema12_u.view.keyField, "key");
  QzCompoundSchema8 old;
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V12ToV8QzCompoundSchema(&view, &old), 0u);
  EXPECT_EQ(std::strlen(old.QzCompoundSchema8_u.view.tableName), 255u);
  EXPECT_STREQ(old.QzCompoundSchema8_u.view.keyField, "key");
  EXPECT_EQ(watch.Count(), 1);

  QzCompoundSchema12 plain = {};
  plain.schemaType = 1;
  ASSERT_EQ(V12ToV8QzCompoundSchema(&plain, &old), 0u);
  EXPECT_EQ(old.schemaType, 1u);
  // Type 6 has no counterpart in either direction and gives 310, where the plain type 1 before it
  // is accepted.
  QzCompoundSchema12 bad = {};
  bad.schemaType = 6;
  EXPECT_EQ(V12ToV8QzCompoundSchema(&bad, &old), 310u);
  QzCompoundSchema8 bad8 = {};
  bad8.schemaType = 6;
  QzCompoundSchema12 out;
  EXPECT_EQ(V8ToV12QzCompoundSchema(&bad8, &out), 310u);

  // The first entry converts and the second fails. The list then comes back empty, with no
  // half-filled array for the caller to release.
  QzCompoundSchema12 items[2] = {plain, bad};
  QzCompoundSchemaList12 list = {2, items};
  QzCompoundSchemaList8 list8;
  EXPECT_EQ(V12ToV8QzCompoundSchemaList(&list, &list8), 310u);
  EXPECT_EQ(list8.QzCompoundSchemaList8_len, 0u);
  EXPECT_EQ(list8.QzCompoundSchemaList8_val, nullptr);
}

/* ---- bulk entry ---- */

TEST(Bulk11, SecondOfThreeFailsAndTheThirdStaysZero) {
  wiretest::TestSession ts;
  QzPropStruct badProp = {};
  badProp.value.dataType = 999; /* no value layout knows it: the copy fails */
  QzBulkEntryArgStruct12 items[3] = {};
  for (auto &it : items) {
    it.entryCallType = kQzBulkSet;
    it.QzBulkEntryArgStruct12_u.setEntry.control = Control12("Demo", "pw");
  }
  // Only the middle operation gets the property that can't be copied, so the walk succeeds once,
  // fails once and must then stop.
  items[1].QzBulkEntryArgStruct12_u.setEntry.control.reservedPropList = QzPropList{1, &badProp};
  QzBulkEntry12In in = {};
  in.control = Control12("Demo", "pw");
  in.args = QzBulkEntryArgList12{3, items};
  QzBulkEntry11In out = {};
  EXPECT_EQ(V12ToV11QzBulkEntryIn(&in, &out), 310u);
  // Unlike the form list above, the array stays at its full length after the failure, so that the
  // release can visit every operation.
  ASSERT_EQ(out.args_len, 3u);
  EXPECT_STREQ(out.args_val[0].QzBulkEntryArgStruct11_u.setEntry.control.user, "Demo");
  QzBulkEntryArgStruct11 zero = {};
  // The walk ended at the second operation; the third still has the zeros it was allocated with.
  EXPECT_EQ(std::memcmp(&out.args_val[2], &zero, sizeof zero), 0);
  size_t n = 0;
  const Family *rows = qz::apisrv::Families11(&n);
  for (size_t i = 0; i < n; ++i) {
    // Has to cope with one finished, one partly filled and one zeroed operation.
    if (!rows[i].reply && std::strcmp(rows[i].name, "BulkEntry") == 0) rows[i].releaseDown(&out);
  }
  EXPECT_EQ(out.args_val, nullptr);
}

/* ---- deep copies ---- */

TEST(Copies, QualifierWithQueryOperandIsIndependentOfItsSource) {
  wiretest::TestSession ts;
  // Every part of the source is a separate heap block, so it can be released completely before the
  // copy is read.
  auto *text = strdup("open");
  auto *source = static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
  source->operation = 4; /* relational */
  auto *rel = static_cast<QzRelOpStruct8 *>(std::calloc(1, sizeof(QzRelOpStruct8)));
  rel->operation = 1;
  // Tag 1 selects the field id on the left, here 7, and tag 2 the value on the right, a text of
  // data type 4.
  rel->operandLeft.tag = 1;
  rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 7;
  rel->operandRight.tag = 2;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 4;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal = text;
  source->QzQualifierStruct8_u.relOp = rel;
  QzQualifierStruct8 copy;
  // The destination comes first in the copy functions, the reverse of the converters, where the
  // source does.
  ASSERT_EQ(CopyQzQualifierStruct8(&copy, source), 0u);
  // Releases what the qualifier points to; the outer struct came from its own calloc and is freed
  // separately on the next line.
  qz::apisrv::Release(Proc(xdr_QzQualifierStruct8), source, sizeof *source);
  std::free(source);
  ASSERT_NE(copy.QzQualifierStruct8_u.relOp, nullptr);
  // The source is gone by now, so the text can only be read if the copy went all the way down to
  // it.
  EXPECT_STREQ(copy.QzQualifierStruct8_u.relOp->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal,
               "open");
  qz::apisrv::Release(Proc(xdr_QzQualifierStruct8), &copy, sizeof copy);
}

TEST(Copies, UnknownTagGives310AndAClearedDestination) {
  wiretest::TestSession ts;
  QzCOMValueDetail6 detail = {};
  // A tag that the codec of this record doesn't know, so the copy has to fail.
  detail.tag = 3;
  QzCOMValueDetail6 copy;
  // Filled first so that the zero check shows the destination was really cleared on failure.
  std::memset(&copy, 0x5A, sizeof copy);
  EXPECT_EQ(CopyQzCOMValueDetail6(&copy, &detail), 310u);
  QzCOMValueDetail6 zero = {};
  EXPECT_EQ(std::memcmp(&copy, &zero, sizeof copy), 0);
  EXPECT_EQ(CopyQzCOMValueDetail6(nullptr, &detail), 233u);
  // Takes the session away from the copy that follows: valid arguments now give 233 too, the code
  // for a null argument.
  wiretest::ClearCurrentSession();
  EXPECT_EQ(CopyQzCOMValueDetail6(&copy, &detail), 233u) << "the codecs need a current session";
}

}  // namespace
