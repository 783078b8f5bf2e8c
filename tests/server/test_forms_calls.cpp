/*
 * The form calls end to end against the stand-in: the mask words of get,
 * set and get-multiple, the nothing-to-change warning, the archive
 * translation both ways, list conversions (a 255-byte name empties the
 * list), and one whole life of a form at versions 14, 13 and 12.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_forms.h"

namespace {

using standintest::ApiSession;

/* A form with every attribute the calls carry. */
struct FormFixture {
  QZCompoundSchema schema = {};
  QZPermissionStruct perms[2] = {{3, 1}, {7, 2}};
  // The lists point at sibling members of the same object, so a copied fixture would still refer
  // to the arrays of the original. Pass it by reference, as Create does, and keep it alive for as
  // long as its lists are used.
  QZPermissionList groups = {2, perms};
  QZInternalId adminIds[1] = {12};
  QZInternalIdList admins = {1, adminIds};
  QZEntryListFieldStruct listField[1] = {{8, 20, " "}};
  QZEntryListFieldList listFields = {1, listField};
  QZSortStruct sortItems[1] = {{1, 2}};
  QZSortList sorts = {1, sortItems};
  QZIndexStruct index[1] = {};
  QZIndexList indexes = {1, index};
  QZArchiveInfoStruct archive = {};
  QZAuditInfoStruct audit = {};
  QZRelOpStruct rel = {};
  QZPropStruct prop[1] = {};
  QZPropList props = {1, prop};

  // Fills in what the member initializers leave at zero. The attributes hang together by pointer:
  // audit.query points at rel, and rel's right operand points at a string literal. Nothing here is
  // on the heap, so a fixture must not be handed to the FreeQZ functions.
  FormFixture() {
    schema.schemaType = QZ_SCHEMA_REGULAR;
    index[0].numFields = 1;
    index[0].fieldIds[0] = 536870913;
    index[0].unique = 1;
    std::strcpy(index[0].indexName, "byId");
    archive.enable = 1;
    // The type is a sum of 1 for the form destination and two further flags, 97 in all.
    // ReadBackEqualsWhatWasCreatedWithTheArchiveTranslated expects it to travel as tag 1 with
    // options 3, since (32 + 64) / 32 = 3, and to come back as 97.
    archive.archiveType = 1 + 32 + 64;
    std::strcpy(archive.archiveDest.formName, "Archive Form");
    archive.archiveTime = QZDayStruct{0, 0, 1, 30};
    archive.archiveTime.monthday = 1;
    std::strcpy(archive.archiveFrom, "Source");
    rel.operation = QZ_REL_OP_EQUAL;
    rel.operandLeft.tag = QZ_FVA_FIELD;
    rel.operandLeft.u.fieldId = 7;
    rel.operandRight.tag = QZ_FVA_VALUE;
    rel.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    // charVal is a plain char pointer, so the literal needs the cast. It must not be written
    // through.
    rel.operandRight.u.value.u.charVal = const_cast<char *>("New");
    audit.enable = 1;
    audit.style = 1;
    std::strcpy(audit.formName, "Audit Form");
    // The audit condition is the single comparison in rel: field 7 equals "New".
    audit.query.operation = QZ_COND_OP_REL_OP;
    audit.query.u.relOp = &rel;
    prop[0].prop = 90;
    prop[0].value.dataType = QZ_DATA_TYPE_CHAR;
    prop[0].value.u.charVal = const_cast<char *>("a property");
  }
};

/* Everything QZGetSchema hands back, released on destruction. */
struct FormRead {
  QZCompoundSchema schema = {};
  QZSchemaInheritanceList inherit = {};
  QZPermissionList groups = {};
  QZInternalIdList admins = {};
  QZEntryListFieldList listFields = {};
  QZSortList sorts = {};
  QZIndexList indexes = {};
  QZArchiveInfoStruct archive = {};
  QZAuditInfoStruct audit = {};
  // The name buffers start with marker text instead of being empty, so a test can tell a buffer
  // the call left alone from one it cleared.
  QZNameType defaultVui = "untouched";
  char *helpText = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "x";
  QZAccessNameType lastChanged = "x";
  char *changeDiary = nullptr;
  QZPropList props = {};
  // Each test gets its cleanup from here, also when an ASSERT leaves the test early. The object
  // therefore owns whatever its pointers refer to: a copy would release the same memory twice, and
  // a pointer to stack memory has to be taken out before the scope ends. Members that were not
  // requested are still zero or null at this point.
  ~FormRead() {
    FreeQZCompoundSchema(&schema, 0);
    FreeQZSchemaInheritanceList(&inherit, 0);
    FreeQZPermissionList(&groups, 0);
    FreeQZInternalIdList(&admins, 0);
    FreeQZEntryListFieldList(&listFields, 0);
    FreeQZSortList(&sorts, 0);
    FreeQZIndexList(&indexes, 0);
    FreeQZArchiveInfoStruct(&archive, 0);
    FreeQZAuditInfoStruct(&audit, 0);
    free(helpText);
    free(changeDiary);
    FreeQZPropList(&props, 0);
  }
};

class FormsCalls : public ApiSession {
 protected:
  // Has to run before any other helper of a test, because nothing here calls it automatically. The
  // handlers are given the address of seen_, so what they record can be read directly by the test.
  void Begin(uint32_t version = 14) {
    StartAndOpen(version);
    standin::ServeFormsCalls(server(), &seen_);
  }
  // Creates a form from the fixture, with inheritance left null. The fixed texts for view, help,
  // owner and diary are the ones the read-back tests compare with, so changing one here means
  // changing those expectations too.
  int Create(const char *name, FormFixture &f) {
    return QZCreateSchema(control(), name, &f.schema, nullptr, &f.groups, &f.admins, &f.listFields, &f.sorts,
                          &f.indexes, &f.archive, &f.audit, "Default View", "help", "Owner1", "diary",
                          &f.props, status());
  }
  // Requests each output there is, inheritance included, and returns the call's own result code.
  // Use a fresh FormRead for each call, since the destructor can release only the pointers that
  // are left in it at the end.
  int ReadAll(const char *name, FormRead &r) {
    return QZGetSchema(control(), name, &r.schema, &r.inherit, &r.groups, &r.admins, &r.listFields, &r.sorts,
                       &r.indexes, &r.archive, &r.audit, r.defaultVui, &r.helpText, &r.timestamp, r.owner,
                       r.lastChanged, &r.changeDiary, &r.props, status());
  }
  // Returns the mask of the latest get request. With no request recorded it returns 0xffffffff,
  // because 0 is a legitimate mask that several rows of the mask test expect. It takes seen_.lock
  // itself, so the caller must not be holding that lock.
  uint32_t LastGetMask() {
    std::lock_guard<std::mutex> hold(seen_.lock);
    return seen_.getMasks.empty() ? 0xffffffffu : seen_.getMasks.back();
  }
  standin::FormsSeen seen_;
};

// Requests one output at a time and checks the mask word that reached the server. The form has to
// exist first, because each get is also expected to succeed.
TEST_F(FormsCalls, GetAsksForExactlyTheGivenOutputs) {
  Begin();
  FormFixture f;
  ASSERT_EQ(Create("Mask", f), 0) << FirstMessage();
  struct Case {
    const char *what;
    // The exact word expected, not merely a bit that must be present, so an extra bit makes the
    // row fail as well.
    uint32_t mask;
    std::function<int(FormRead &)> get;
  };
  auto *c = control();
  auto *s = status();
  // Inheritance, default view and timestamp add no bit: requesting one of them alone sends mask 0,
  // the same as requesting nothing. The other thirteen outputs have one bit each, from 1 to 4096.
  // Bit order is not argument order: archive is 512 although it comes before help, which is 64.
  const Case cases[] = {
      {"nothing", 0, [&](FormRead &) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"schema", 1, [&](FormRead &r) { return QZGetSchema(c, "Mask", &r.schema, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"inheritance", 0, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, &r.inherit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"groups", 2, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, &r.groups, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"admins", 4, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, &r.admins, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"list fields", 8, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, &r.listFields, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"sort", 16, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, &r.sorts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"indexes", 32, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.indexes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"archive", 512, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.archive, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"audit", 1024, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.audit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"default view", 0, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, r.defaultVui, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"help", 64, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.helpText, nullptr, nullptr, nullptr, nullptr, nullptr, s); }},
      {"timestamp", 0, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.timestamp, nullptr, nullptr, nullptr, nullptr, s); }},
      {"owner", 2048, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, r.owner, nullptr, nullptr, nullptr, s); }},
      {"last changed", 4096, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, r.lastChanged, nullptr, nullptr, s); }},
      {"diary", 128, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.changeDiary, nullptr, s); }},
      {"properties", 256, [&](FormRead &r) { return QZGetSchema(c, "Mask", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.props, s); }},
  };
  for (const Case &k : cases) {
    // A new object for each row keeps values from an earlier row from satisfying a later check,
    // and releases each row's output at the end of the pass.
    FormRead r;
    ClearStatus();
    EXPECT_EQ(k.get(r), 0) << k.what;
    // Neighbouring rows expect different masks, so a call that sent no request would leave the
    // previous row's mask in place and fail here.
    EXPECT_EQ(LastGetMask(), k.mask) << k.what;
    // The mask cannot show that the timestamp was delivered, as it is 0 either way, so this row
    // looks at the value itself. The default view below is checked for the same reason.
    if (std::string(k.what) == "timestamp") {
      EXPECT_EQ(r.timestamp, standin::kFormTimestamp);
    }
    if (std::string(k.what) == "default view") {
      EXPECT_STREQ(r.defaultVui, "Default View");
    }
  }
}

TEST_F(FormsCalls, ReadBackEqualsWhatWasCreatedWithTheArchiveTranslated) {
  Begin();
  FormFixture f;
  ASSERT_EQ(Create("Whole", f), 0) << FirstMessage();
  {
    // The braces end the lock before ReadAll and LastGetMask. LastGetMask locks the same
    // std::mutex, which one thread may not lock twice.
    std::lock_guard<std::mutex> hold(seen_.lock);
    // The caller's 97 is split on its way out: the destination kind 1 becomes the tag, and 32 + 64
    // becomes the options word 3.
    EXPECT_EQ(seen_.archiveTag, 1u);
    EXPECT_EQ(seen_.archiveOptions, 3u);
    EXPECT_EQ(seen_.inheritanceSent, 0u);
  }
  FormRead r;
  ASSERT_EQ(ReadAll("Whole", r), 0) << FirstMessage();
  // All thirteen attribute bits together: 1 + 2 + 4 and so on up to 4096 gives 8191, which is
  // 0x1fff. Inheritance, default view and timestamp are requested too but add nothing.
  EXPECT_EQ(LastGetMask(), 0x1fffu - 0);
  EXPECT_EQ(r.schema.schemaType, static_cast<QZULong32>(QZ_SCHEMA_REGULAR));
  // The counts are asserted, not just expected, because the next line indexes the list and would
  // read past its end if it came back short.
  ASSERT_EQ(r.groups.numItems, 2u);
  EXPECT_EQ(r.groups.permissionList[1].groupId, 7u);
  ASSERT_EQ(r.admins.numItems, 1u);
  EXPECT_EQ(r.admins.internalIdList[0], 12u);
  ASSERT_EQ(r.listFields.numItems, 1u);
  EXPECT_EQ(r.listFields.entryListFieldList[0].columnWidth, 20u);
  ASSERT_EQ(r.sorts.numItems, 1u);
  ASSERT_EQ(r.indexes.numItems, 1u);
  EXPECT_STREQ(r.indexes.indexList[0].indexName, "byId");
  // The reverse translation: tag 1 plus options 3 times 32 gives 97 again.
  EXPECT_EQ(r.archive.archiveType, 97u);
  EXPECT_STREQ(r.archive.archiveDest.formName, "Archive Form");
  EXPECT_STREQ(r.archive.archiveFrom, "Source");
  EXPECT_EQ(r.archive.archiveTime.minute, 30u);
  EXPECT_STREQ(r.audit.formName, "Audit Form");
  ASSERT_EQ(r.audit.query.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  // The condition tree comes back through a pointer, which has to be checked before the operand
  // below is followed.
  ASSERT_NE(r.audit.query.u.relOp, nullptr);
  EXPECT_STREQ(r.audit.query.u.relOp->operandRight.u.value.u.charVal, "New");
  EXPECT_STREQ(r.defaultVui, "Default View");
  EXPECT_STREQ(r.helpText, "help");
  EXPECT_EQ(r.timestamp, standin::kFormTimestamp);
  EXPECT_STREQ(r.owner, "Owner1");
  // Create has no argument for the last changer, so unlike the owner this value is not an echo of
  // something the test sent.
  EXPECT_STREQ(r.lastChanged, "Demo");
  EXPECT_STREQ(r.changeDiary, "diary");
  ASSERT_EQ(r.props.numItems, 1u);
  EXPECT_STREQ(r.props.propList[0].value.u.charVal, "a property");
}

TEST_F(FormsCalls, DirectoryArchiveTravelsAsItsPath) {
  Begin();
  FormFixture f;
  // Both destination kinds are set, 1 for a form and 4 for a directory. The directory wins: the
  // tag is 4, and the type reads back as 4, not as the 5 that was passed in.
  f.archive.archiveType = 1 + 4;
  f.archive.archiveDest.dirPath = const_cast<char *>("/var/archive");
  ASSERT_EQ(Create("Dir", f), 0) << FirstMessage();
  {
    std::lock_guard<std::mutex> hold(seen_.lock);
    EXPECT_EQ(seen_.archiveTag, 4u);
  }
  FormRead r;
  ASSERT_EQ(ReadAll("Dir", r), 0);
  EXPECT_EQ(r.archive.archiveType, 4u);
  EXPECT_STREQ(r.archive.archiveDest.dirPath, "/var/archive");
}

// Without a status list the call returns 4, yet it still resets the structures it was given. The
// test fills two outputs with leftovers first, so that the reset can be seen.
TEST_F(FormsCalls, NullStatusClearsOutputsButNotTheNameBuffers) {
  Begin();
  FormRead r;
  r.schema.schemaType = 9;
  r.groups.numItems = 5;
  // A stack array stands in for an old list, so its address can be recognised after the call.
  QZPermissionStruct keep[1] = {};
  r.groups.permissionList = keep;
  r.helpText = nullptr;
  EXPECT_EQ(QZGetSchema(control(), "X", &r.schema, nullptr, &r.groups, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, r.owner, r.lastChanged, nullptr, nullptr, nullptr),
            4);
  EXPECT_EQ(r.schema.schemaType, 0u);
  EXPECT_EQ(r.groups.numItems, 0u);
  EXPECT_EQ(r.groups.permissionList, keep); /* the array pointer is left as it was */
  // Taken out before r is destroyed; otherwise the destructor would pass the stack array to
  // FreeQZPermissionList.
  r.groups.permissionList = nullptr;
  EXPECT_STREQ(r.owner, "x");
  EXPECT_STREQ(r.lastChanged, "x");
}

// Each row leaves nothing to change, so the call must stop with return code 1 and message 54
// before any request goes out. The form is never created here, which does not matter because the
// server is not asked.
TEST_F(FormsCalls, SetWithNothingToChangeWarnsAndSendsNothing) {
  Begin();
  QZSchemaInheritanceList inherit = {};
  struct Case {
    const char *what;
    const char *newName;
    const QZSchemaInheritanceList *inherit;
  };
  // A new name equal to the current one, or an empty one, does not count as a rename, and
  // inheritance does not count as a change. The option 5 passed in each row is not a change on its
  // own either.
  for (const Case &k : {Case{"all null", nullptr, nullptr}, Case{"same new name", "Form", nullptr},
                        Case{"empty new name", "", nullptr}, Case{"only inheritance", nullptr, &inherit}}) {
    ClearStatus();
    EXPECT_EQ(QZSetSchema(control(), "Form", k.newName, nullptr, k.inherit, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 5, status()),
              1)
        << k.what;
    EXPECT_EQ(FirstMessage(), 54) << k.what;
  }
  // 8 is the number the set request is traced under. Checking once after the loop covers all four
  // rows.
  EXPECT_TRUE(TraceOf(8).empty());
}

// Passes chosen groups of attributes and checks the mask of each set request. The bits differ from
// those of get: the archive, for example, is 512 there and 4096 here.
TEST_F(FormsCalls, SetMarksTheGivenAttributes) {
  Begin();
  FormFixture f;
  ASSERT_EQ(Create("Form", f), 0);
  struct Case {
    const char *what;
    uint32_t mask;
    std::function<int()> set;
  };
  auto *c = control();
  auto *s = status();
  // Several rows join attributes, and the sum must match exactly: admins, list fields, sort and
  // indexes give 8 + 16 + 32 + 64 = 120. The first row also repeats the form's own name as the new
  // name, which must not add a rename to the mask.
  const Case cases[] = {
      {"archive", 4096, [&] { return QZSetSchema(c, "Form", "Form", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &f.archive, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, s); }},
      {"default view", 2048, [&] { return QZSetSchema(c, "Form", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "View 2", nullptr, nullptr, nullptr, nullptr, 0, s); }},
      {"schema+groups", 2 + 4, [&] { return QZSetSchema(c, "Form", nullptr, &f.schema, nullptr, &f.groups, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, s); }},
      {"admins+fields+sort+index", 8 + 16 + 32 + 64, [&] { return QZSetSchema(c, "Form", nullptr, nullptr, nullptr, nullptr, &f.admins, &f.listFields, &f.sorts, &f.indexes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, s); }},
      {"help+owner+diary+props+audit", 128 + 256 + 512 + 1024 + 8192, [&] { return QZSetSchema(c, "Form", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &f.audit, nullptr, "h2", "Owner2", "d2", &f.props, 7, s); }},
  };
  // The rows run in order against the same form, so their changes add up. The reads after the loop
  // depend on that.
  for (const Case &k : cases) {
    ClearStatus();
    EXPECT_EQ(k.set(), 0) << k.what << " " << FirstMessage();
    std::lock_guard<std::mutex> hold(seen_.lock);
    EXPECT_EQ(seen_.setMasks.back(), k.mask) << k.what;
    // Holds for the archive row too, where the given new name equals the current one and is sent
    // as an empty text.
    EXPECT_EQ(seen_.lastNewName, "") << k.what;
  }
  // Only the last row passes 7; the earlier rows pass 0.
  EXPECT_EQ(seen_.lastSetOption, 7u);
  FormRead r;
  ASSERT_EQ(ReadAll("Form", r), 0);
  // Set by the second row and not mentioned by the later ones, so this also shows that a set
  // leaves alone what it was not given. Owner and help text come from the last row.
  EXPECT_STREQ(r.defaultVui, "View 2");
  EXPECT_STREQ(r.owner, "Owner2");
  EXPECT_STREQ(r.helpText, "h2");
}

// A null schema and a schema whose type is still zero are refused alike, with message 265 and
// before a create request is traced. The last part creates a form with nothing but its type and an
// empty property list.
TEST_F(FormsCalls, CreateRefusesAMissingFormTypeAndSkipsAnEmptyPropertyList) {
  Begin();
  FormFixture f;
  EXPECT_EQ(QZCreateSchema(control(), "NoType", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 265);
  // Without this, the 265 of the first refusal could still be the first message when the second
  // call is checked.
  ClearStatus();
  QZCompoundSchema none = {};
  EXPECT_EQ(QZCreateSchema(control(), "NoType", &none, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 265);
  EXPECT_TRUE(TraceOf(9).empty());
  ClearStatus();
  QZPropList empty = {0, nullptr};
  EXPECT_EQ(QZCreateSchema(control(), "Plain", &f.schema, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &empty, status()),
            0)
      << FirstMessage();
  std::lock_guard<std::mutex> hold(seen_.lock);
  // An empty list is treated like an absent one: no properties are sent. The archive tag is
  // likewise 0 when no archive is given.
  EXPECT_EQ(seen_.propsSent, 0u);
  EXPECT_EQ(seen_.archiveTag, 0u);
}

TEST_F(FormsCalls, ListCallsConvertNamesAndRefuseTooLongOnes) {
  Begin();
  QZNameList names = {};
  // The names output is mandatory. Leaving it null gives message 105, and no list request is
  // traced.
  EXPECT_EQ(QZGetListSchema(control(), 0, 0, nullptr, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  EXPECT_TRUE(TraceOf(11).empty());

  // 254 bytes is the longest name that is accepted; the next string is 1 + 254 = 255 bytes and
  // goes over by one.
  const std::string fits(254, 'n');
  std::string tooLong = "b" + std::string(254, 'x');
  auto answer = [&](std::vector<std::string> list) {
    server().Serve(11, [list](standin::Call &call) {
      auto *out = static_cast<QzGetListOfNames12Out *>(call.reply);
      // The reply outlives the handler, so the array and each text are put on the heap.
      auto *texts = static_cast<QzTextString *>(calloc(list.size(), sizeof(QzTextString)));
      for (size_t i = 0; i < list.size(); ++i)
        texts[i] = QzTextString{static_cast<uint32_t>(list[i].size()), strdup(list[i].c_str())};
      out->nameList.QzTextStringList_len = static_cast<uint32_t>(list.size());
      out->nameList.QzTextStringList_val = texts;
      return true;
    });
  };
  answer({"a", fits});
  ClearStatus();
  ASSERT_EQ(QZGetListSchema(control(), 0, 0, nullptr, nullptr, nullptr, &names, status()), 0);
  ASSERT_EQ(names.numItems, 2u);
  EXPECT_EQ(std::string(names.nameList[1]), fits);
  FreeQZNameList(&names, 0);

  answer({"a", tooLong});
  ClearStatus();
  EXPECT_EQ(QZGetListSchema(control(), 0, 0, nullptr, nullptr, nullptr, &names, status()), 2);
  EXPECT_EQ(FirstMessage(), 103);
  // One name that is too long discards the whole list, including the "a" before it that would have
  // fitted.
  EXPECT_EQ(names.numItems, 0u);
  FreeQZNameList(&names, 0);
}

// Creates the forms in reverse name order on purpose: "B regular" is at index 1 further down
// although it was created first, so the result follows names and not creation.
TEST_F(FormsCalls, ListKindsNamesAndAliases) {
  Begin();
  FormFixture f;
  ASSERT_EQ(Create("B regular", f), 0);
  f.schema.schemaType = QZ_SCHEMA_DIALOG;
  ASSERT_EQ(Create("A dialog", f), 0);
  QZNameList names = {};
  // Kind 6 selects just the dialog form, while the calls with kind 0 below return both forms.
  ASSERT_EQ(QZGetListSchema(control(), 0, 6, nullptr, nullptr, nullptr, &names, status()), 0);
  ASSERT_EQ(names.numItems, 1u);
  EXPECT_STREQ(names.nameList[0], "A dialog");
  FreeQZNameList(&names, 0);
  {
    std::lock_guard<std::mutex> hold(seen_.lock);
    // The name argument was null and reaches the server as an empty text.
    EXPECT_EQ(seen_.lastListName, "");
  }
  QZNameList aliases = {};
  ASSERT_EQ(QZGetListSchemaWithAlias(control(), 0, 0, nullptr, nullptr, "lbl", nullptr, &names, &aliases, status()),
            0);
  ASSERT_EQ(names.numItems, 2u);
  ASSERT_EQ(aliases.numItems, 2u);
  EXPECT_STREQ(aliases.nameList[1], "B regular alias lbl");
  FreeQZNameList(&names, 0);
  FreeQZNameList(&aliases, 0);
  /* Without an alias output the aliases are released (ASan would see a leak). */
  ASSERT_EQ(QZGetListSchemaWithAlias(control(), 0, 0, nullptr, nullptr, nullptr, nullptr, &names, nullptr, status()),
            0);
  EXPECT_EQ(names.numItems, 2u);
  FreeQZNameList(&names, 0);
  ClearStatus();
  // The length limit holds for names going out as well: 255 bytes is refused with message 103,
  // just like a name of that length in a reply.
  const std::string longName(255, 'q');
  EXPECT_EQ(QZGetListSchemaWithAlias(control(), 0, 0, longName.c_str(), nullptr, nullptr, nullptr, &names, nullptr,
                                     status()),
            2);
  EXPECT_EQ(FirstMessage(), 103);
}

TEST_F(FormsCalls, GetMultipleMasksAndParallelLists) {
  Begin();
  FormFixture f;
  ASSERT_EQ(Create("One", f), 0);
  ASSERT_EQ(Create("Two", f), 0);
  // With only the exists output requested the mask is 1. A null name list restricts nothing, so
  // both forms are reported.
  QZBooleanList exists = {};
  ASSERT_EQ(QZGetMultipleSchemas(control(), 0, nullptr, nullptr, nullptr, &exists, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  {
    std::lock_guard<std::mutex> hold(seen_.lock);
    EXPECT_EQ(seen_.multipleMasks.back(), 1u);
    EXPECT_EQ(seen_.multipleNames, 0u);
    EXPECT_EQ(seen_.multipleTypes, 0u);
    EXPECT_FALSE(seen_.multipleFieldIdsPresent);
  }
  EXPECT_EQ(exists.numItems, 2u);
  FreeQZBooleanList(&exists, 0);

  // The unknown name sits in the middle, so a result list that skipped it would put "One" at index
  // 1 and fail the checks at index 2.
  QZNameType wanted[3] = {"Two", "Missing", "One"};
  QZNameList nameList = {3, wanted};
  QZNameList names = {};
  QZCompoundSchemaList schemas = {};
  QZArchiveInfoList archives = {};
  QZAuditInfoList audits = {};
  QZTextStringList helps = {};
  QZTextStringList diaries = {};
  QZTimestampList stamps = {};
  QZAccessNameList owners = {};
  QZPropListList props = {};
  QZPermissionListList groups = {};
  QZIndexListList indexes = {};
  // An empty id list is not the same as a null one: here the request says that field ids are
  // present, whereas the first call, with null, says they are not.
  QZInternalIdList noIds = {};
  ASSERT_EQ(QZGetMultipleSchemas(control(), 0, nullptr, &nameList, &noIds, &exists, &names, &schemas, nullptr,
                                 &groups, nullptr, nullptr, nullptr, &indexes, &archives, &audits, nullptr, &helps,
                                 &stamps, &owners, nullptr, &diaries, &props, status()),
            0)
      << FirstMessage();
  {
    std::lock_guard<std::mutex> hold(seen_.lock);
    // Twelve outputs are requested and twelve bits are set, 126607 in sum. The timestamps have a
    // bit of their own here, unlike in the single get.
    EXPECT_EQ(seen_.multipleMasks.back(), 1u + 2 + 4 + 8 + 128 + 512 + 1024 + 2048 + 8192 + 16384 + 32768 + 65536);
    EXPECT_TRUE(seen_.multipleFieldIdsPresent);
  }
  // From here on, index 0 is "Two", 1 is "Missing" and 2 is "One" in each list, which is the order
  // of the request. The missing form keeps its place with a false flag and zeroed entries, such as
  // archive type 0 and an empty property list.
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_TRUE(exists.booleanList[0]);
  EXPECT_FALSE(exists.booleanList[1]);
  ASSERT_EQ(names.numItems, 3u);
  EXPECT_STREQ(names.nameList[2], "One");
  ASSERT_EQ(archives.numItems, 3u);
  EXPECT_EQ(archives.archiveInfoList[0].archiveType, 97u);
  EXPECT_STREQ(archives.archiveInfoList[2].archiveDest.formName, "Archive Form");
  EXPECT_EQ(archives.archiveInfoList[1].archiveType, 0u);
  ASSERT_EQ(audits.numItems, 3u);
  EXPECT_STREQ(audits.auditInfoList[0].formName, "Audit Form");
  ASSERT_EQ(helps.numItems, 3u);
  EXPECT_STREQ(helps.textStringList[2], "help");
  ASSERT_EQ(diaries.numItems, 3u);
  EXPECT_STREQ(diaries.textStringList[0], "diary");
  ASSERT_EQ(props.numItems, 3u);
  EXPECT_EQ(props.propListList[1].numItems, 0u);
  EXPECT_STREQ(props.propListList[0].propList[0].value.u.charVal, "a property");
  EXPECT_EQ(groups.permissionListList[0].numItems, 2u);
  EXPECT_EQ(indexes.indexListList[2].numItems, 1u);
  EXPECT_EQ(schemas.compoundSchemaList[0].schemaType, static_cast<QZULong32>(QZ_SCHEMA_REGULAR));
  EXPECT_EQ(stamps.timestampList[0], standin::kFormTimestamp);
  EXPECT_STREQ(owners.accessNameList[0], "Owner1");
  FreeQZBooleanList(&exists, 0);
  FreeQZNameList(&names, 0);
  FreeQZCompoundSchemaList(&schemas, 0);
  FreeQZArchiveInfoList(&archives, 0);
  FreeQZAuditInfoList(&audits, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZTextStringList(&diaries, 0);
  FreeQZTimestampList(&stamps, 0);
  FreeQZAccessNameList(&owners, 0);
  FreeQZPropListList(&props, 0);
  FreeQZPermissionListList(&groups, 0);
  FreeQZIndexListList(&indexes, 0);
}

// Opens a client-managed transaction, lets a get fail with message 303, and checks that the next
// request still carries the transaction id.
TEST_F(FormsCalls, AFailedCallKeepsTheOpenTransaction) {
  Begin();
  QZULong32 item = 4; /* the server's answer tells the session it takes reserved properties */
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {};
  // Has to come before the transaction is set, since the id travels as a reserved property.
  ASSERT_EQ(QZGetServerInfo(control(), &request, &info, status()), 0);
  FreeQZServerInfoList(&info, 0);
  ASSERT_EQ(QZSetClientManagedTransaction(control(), "tx-1", status()), 0);
  FormRead r;
  EXPECT_EQ(ReadAll("Missing", r), 2);
  EXPECT_EQ(FirstMessage(), 303);
  // The failing get carried the id as well, so the later check shows the id surviving the error
  // rather than appearing after it.
  EXPECT_EQ(TraceOf(7).back().props[60037], "4:tx-1");
  ClearStatus();
  QZNameList names = {};
  ASSERT_EQ(QZGetListSchema(control(), 0, 0, nullptr, nullptr, nullptr, &names, status()), 0);
  FreeQZNameList(&names, 0);
  ASSERT_FALSE(TraceOf(11).empty());
  EXPECT_EQ(TraceOf(11).back().props[60037], "4:tx-1");
}

/* One life of a form; what the caller sees, as text, for comparing
 * protocol versions. */
class FormsAtVersion : public FormsCalls, public ::testing::WithParamInterface<uint32_t> {
 public:
  // Runs create, get, rename, list, multiple get and delete in a fixed order and writes each
  // outcome into one string. Any difference between two protocol versions then shows up as a text
  // difference. The form is deleted at the end, so a run leaves nothing behind under either name.
  std::string Life() {
    std::string out;
    // Appends the step, its return code and its first message number, or 0 if there is none: a
    // repeated create reads "create again=2:8010". The status is cleared afterwards so that a
    // message is not counted for the following step.
    auto step = [&](const char *what, int rc) {
      out += std::string(what) + "=" + std::to_string(rc) + ":" +
             std::to_string(status()->numItems ? status()->statusList[0].messageNum : 0) + " ";
      ClearStatus();
    };
    FormFixture f;
    step("create", Create("Life", f));
    step("create again", Create("Life", f));
    {
      FormRead r;
      step("get", ReadAll("Life", r));
      out += std::to_string(r.archive.archiveType) + " " + r.archive.archiveDest.formName + " " + r.helpText + " " +
             r.owner + " " + r.defaultVui + " " + std::to_string(r.props.numItems) + " " +
             std::to_string(r.groups.numItems) + " " + std::to_string(r.indexes.numItems) + " " +
             r.audit.formName + " ";
    }
    // Renames and changes the help text in one call. All later steps work with "Life 2".
    step("rename", QZSetSchema(control(), "Life", "Life 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, "new help", nullptr, nullptr, nullptr, 0, status()));
    QZNameList names = {};
    step("list", QZGetListSchema(control(), 0, 0, nullptr, nullptr, nullptr, &names, status()));
    for (QZULong32 i = 0; i < names.numItems; ++i) out += std::string(names.nameList[i]) + ";";
    FreeQZNameList(&names, 0);
    QZNameList aliases = {};
    step("aliases", QZGetListSchemaWithAlias(control(), 0, 1, nullptr, nullptr, "v", nullptr, &names, &aliases,
                                             status()));
    for (QZULong32 i = 0; i < aliases.numItems; ++i) out += std::string(aliases.nameList[i]) + ";";
    FreeQZNameList(&names, 0);
    FreeQZNameList(&aliases, 0);
    QZTextStringList helps = {};
    QZBooleanList exists = {};
    // Asks for the old name too, to record whether it still exists after the rename.
    QZNameType wanted[2] = {"Life", "Life 2"};
    QZNameList nameList = {2, wanted};
    step("multiple", QZGetMultipleSchemas(control(), 0, nullptr, &nameList, nullptr, &exists, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, &helps, nullptr, nullptr, nullptr, nullptr, nullptr, status()));
    for (QZULong32 i = 0; i < exists.numItems; ++i)
      out += std::to_string(exists.booleanList[i]) + (helps.textStringList[i] ? helps.textStringList[i] : "") + ";";
    FreeQZBooleanList(&exists, 0);
    FreeQZTextStringList(&helps, 0);
    step("delete", QZDeleteSchema(control(), "Life 2", 2, status()));
    // The second delete is meant to fail with message 303. It passes option 0 after the 2 of the
    // first, and SameResultsAsAtFourteen relies on this being the last option recorded.
    step("delete again", QZDeleteSchema(control(), "Life 2", 0, status()));
    return out;
  }
};

// Lives through the same steps twice, first at version 14 as the reference and then at the version
// under test. For the parameter 14 this only shows that a run can be repeated with the same
// result.
TEST_P(FormsAtVersion, SameResultsAsAtFourteen) {
  std::string at14;
  {
    Begin(14);
    at14 = Life();
    // The first session and its server have to be gone before Begin starts the next pair.
    Close();
    server().Stop();
  }
  Begin(GetParam());
  EXPECT_EQ(Life(), at14);
  ASSERT_FALSE(TraceOf(7).empty());
  // Proves that the second run really spoke the requested version; without it, a session that
  // stayed at 14 would pass the comparison trivially.
  EXPECT_EQ(TraceOf(7).back().version, GetParam());
  // Equal texts could still be equally wrong, so the reference itself is pinned. After the get
  // come archive type 97, the texts, then 1 property, 2 groups and 1 index.
  EXPECT_NE(at14.find("create=0:0 create again=2:8010 get=0:0 97 Archive Form help Owner1 Default View 1 2 1 Audit Form"),
            std::string::npos)
      << at14;
  EXPECT_NE(at14.find("Life 2;"), std::string::npos) << at14;
  EXPECT_NE(at14.find("Life 2 alias v;"), std::string::npos) << at14;
  EXPECT_NE(at14.find("delete=0:0 delete again=2:303"), std::string::npos) << at14;
  {
    std::lock_guard<std::mutex> hold(seen_.lock);
    EXPECT_EQ(seen_.lastDeleteOption, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, FormsAtVersion, ::testing::Values(14u, 13u, 12u));

}  // namespace
