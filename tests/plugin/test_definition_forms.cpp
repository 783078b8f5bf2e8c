/*
 * The form and view calls against the fake host: the slot sequence of each
 * call, the wanted-output and change masks bit by bit, the archive-option
 * table both ways, the nothing-to-change warning, refusals, and every
 * allocation of a call failing in turn (154 and nothing sent while the
 * request is built, 300 while results move; the sanitizer build fails on
 * anything left behind).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "definition_shape.h"
#include "definition_test.h"

namespace {

/* Every output of a form get, released whole afterwards. */
struct SchemaOut {
  QZCompoundSchema schema{};
  QZSchemaInheritanceList inherit{};
  QZPermissionList groups{};
  QZInternalIdList admins{};
  QZEntryListFieldList fields{};
  QZSortList sorts{};
  QZIndexList indexes{};
  QZArchiveInfoStruct archive{};
  QZAuditInfoStruct audit{};
  // The name outputs are arrays inside the object and start as empty text, so they need no
  // release. Only the pointers and lists do.
  QZNameType defaultVui = "";
  char *help = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;
  QZPropList props{};

  /* The places of the mask table's order (kGetSchemaMask), each given
   * only when `want` says so. */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want, bool workflow = false) {
    // Turns a want index into the place or null. The index follows the mask table, not the
    // parameter list, which is why archive and audit appear as 9 and 10 ahead of the help text's 6
    // in the calls below.
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    // The workflow call has no control parameter, so whatever control was passed in is ignored on
    // this path. Inheritance, default view and timestamp are given on both paths because they have
    // no bit of their own.
    if (workflow) {
      return QZIWfGetSchema("Form", at(0, &schema), &inherit, at(1, &groups), at(2, &admins), at(3, &fields),
                            at(4, &sorts), at(5, &indexes), at(9, &archive), at(10, &audit), defaultVui,
                            at(6, &help), &timestamp, want[11] ? owner : nullptr, want[12] ? lastChanged : nullptr,
                            at(7, &diary), at(8, &props), status);
    }
    return QZIGetSchema(control, "Form", at(0, &schema), &inherit, at(1, &groups), at(2, &admins), at(3, &fields),
                        at(4, &sorts), at(5, &indexes), at(9, &archive), at(10, &audit), defaultVui, at(6, &help),
                        &timestamp, want[11] ? owner : nullptr, want[12] ? lastChanged : nullptr, at(7, &diary),
                        at(8, &props), status);
  }
  // Runs after served and failed calls alike and relies on the members having started zeroed. The
  // object must not be copied, because both copies would release the same pointers.
  ~SchemaOut() {
    FreeQZCompoundSchema(&schema, QZ_FALSE);
    FreeQZSchemaInheritanceList(&inherit, QZ_FALSE);
    FreeQZPermissionList(&groups, QZ_FALSE);
    FreeQZInternalIdList(&admins, QZ_FALSE);
    FreeQZEntryListFieldList(&fields, QZ_FALSE);
    FreeQZSortList(&sorts, QZ_FALSE);
    FreeQZIndexList(&indexes, QZ_FALSE);
    FreeQZArchiveInfoStruct(&archive, QZ_FALSE);
    FreeQZAuditInfoStruct(&audit, QZ_FALSE);
    // Help and diary are plain C strings and not API structs, so they go back through free, which
    // accepts null when the place was not given.
    std::free(help);
    std::free(diary);
    FreeQZPropList(&props, QZ_FALSE);
  }
};

struct MultipleSchemasOut {
  // The order of these members is that of the parameters, while the want indexes used in Get
  // follow the mask table.
  QZBooleanList exist{};
  QZNameList names{};
  QZCompoundSchemaList schemas{};
  QZSchemaInheritanceListList inherit{};
  QZPermissionListList groups{};
  QZInternalIdListList admins{};
  QZEntryListFieldListList fields{};
  QZSortListList sorts{};
  QZIndexListList indexes{};
  QZArchiveInfoList archives{};
  QZAuditInfoList audits{};
  QZNameList views{};
  QZTextStringList helps{};
  QZTimestampList times{};
  QZAccessNameList owners{};
  QZAccessNameList changers{};
  QZTextStringList diaries{};
  QZPropListList props{};

  /* The places in the mask table's order (kGetMultipleSchemasMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want,
          const QZNameList *nameList = nullptr, const QZInternalIdList *fieldIds = nullptr) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    // Archives and audits are 15 and 16, the last two table entries, although they come in the
    // middle of the parameters. The inheritance list has no index and is given on each call.
    return QZIGetMultipleSchemas(control, 0, nullptr, nameList, fieldIds, at(0, &exist), at(1, &names),
                                 at(2, &schemas), &inherit, at(3, &groups), at(4, &admins), at(5, &fields),
                                 at(6, &sorts), at(7, &indexes), at(15, &archives), at(16, &audits), at(8, &views),
                                 at(9, &helps), at(10, &times), at(11, &owners), at(12, &changers),
                                 at(13, &diaries), at(14, &props), status);
  }
  // Each list has a release call of its own type, since the nested lists hold further allocations
  // for each form.
  ~MultipleSchemasOut() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
    FreeQZSchemaInheritanceListList(&inherit, QZ_FALSE);
    FreeQZPermissionListList(&groups, QZ_FALSE);
    FreeQZInternalIdListList(&admins, QZ_FALSE);
    FreeQZEntryListFieldListList(&fields, QZ_FALSE);
    FreeQZSortListList(&sorts, QZ_FALSE);
    FreeQZIndexListList(&indexes, QZ_FALSE);
    FreeQZArchiveInfoList(&archives, QZ_FALSE);
    FreeQZAuditInfoList(&audits, QZ_FALSE);
    FreeQZNameList(&views, QZ_FALSE);
    FreeQZTextStringList(&helps, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }
};

struct ViewOut {
  QZNameType name = "";
  QZLocaleType locale = "";
  QZULong32 type = 0;
  QZPropList props{};
  char *help = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;

  /* The places in the mask table's order (kGetVuiMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    return QZIGetVUI(control, "Form", 7, name, locale, &type, want[0] ? &props : nullptr, want[1] ? &help : nullptr,
                     &timestamp, want[3] ? owner : nullptr, want[4] ? lastChanged : nullptr,
                     want[2] ? &diary : nullptr, status);
  }
  // Name, locale, owner and last changed are arrays inside the object, which leaves three things
  // to release.
  ~ViewOut() {
    FreeQZPropList(&props, QZ_FALSE);
    std::free(help);
    std::free(diary);
  }
};

struct MultipleViewsOut {
  QZBooleanList exist{};
  QZInternalIdList got{};
  QZNameList names{};
  QZLocaleList locales{};
  QZUnsignedIntList types{};
  QZPropListList props{};
  QZTextStringList helps{};
  QZTimestampList times{};
  QZAccessNameList owners{};
  QZAccessNameList changers{};
  QZTextStringList diaries{};

  /* The places in the mask table's order (kGetMultipleVuisMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want,
          const char *schema = "Form") {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    // The exist list is the first output parameter but index 10, the last entry of the mask table.
    return QZIGetMultipleVUIs(control, schema, nullptr, 0, at(10, &exist), at(0, &got), at(1, &names),
                              at(2, &locales), at(3, &types), at(4, &props), at(5, &helps), at(6, &times),
                              at(7, &owners), at(8, &changers), at(9, &diaries), status);
  }
  ~MultipleViewsOut() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZInternalIdList(&got, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZLocaleList(&locales, QZ_FALSE);
    FreeQZUnsignedIntList(&types, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
    FreeQZTextStringList(&helps, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
  }
};

/* Arguments of a set or create that touch every part of the request. */
struct FormArguments {
  QZPermissionStruct permission{3, 1};
  // Points at the member declared above, as do the other lists here, so the object has to stay
  // where it was built while a call uses it.
  QZPermissionList groups{1, &permission};
  QZInternalId admin = 7;
  QZInternalIdList admins{1, &admin};
  QZSortStruct sort{1, 1};
  QZSortList sorts{1, &sort};
  QZPropStruct prop{};
  QZPropList props{1, &prop};
  QZArchiveInfoStruct archive{};
  QZAuditInfoStruct audit{};
  QZCompoundSchema schema{};
  FormArguments() {
    prop.prop = 60000;
    prop.value.dataType = QZ_DATA_TYPE_CHAR;
    prop.value.u.charVal = const_cast<char *>("v");
    archive.enable = 1;
    // Joins a type bit that needs a directory, 8, with the option bit 64. The request splits them
    // again into type 8 and options 2.
    archive.archiveType = 8 | 64;
    // The path is a literal that the request has to duplicate before it can own it; this object
    // never releases it.
    archive.archiveDest.dirPath = const_cast<char *>("/var/archive");
    audit.enable = 1;
    schema.schemaType = QZ_SCHEMA_REGULAR;
  }
  // Renames the form and gives every change except the field list and the index list. The null
  // after the schema is the inheritance list, which has no bit in the change mask.
  int Set(QZIControlStruct *control, QZStatusList *status) {
    return QZISetSchema(control, "Form", "Renamed", &schema, nullptr, &groups, &admins, nullptr, &sorts, nullptr,
                        &archive, &audit, "View", "help", "Owner", "diary", &props, 2, status);
  }
  // View, owner and diary are left null and must arrive as empty text. There is no options word
  // and no mask, since a create sends the whole definition.
  int Create(QZIControlStruct *control, QZStatusList *status) {
    return QZICreateSchema(control, "Form", &schema, nullptr, &groups, &admins, nullptr, &sorts, nullptr, &archive,
                           &audit, nullptr, "help", nullptr, nullptr, &props, status);
  }
};

class DefinitionForms : public DefinitionTest {};

TEST_F(DefinitionForms, SlotSequencesServedAndFailed) {
  // The rows have the same layout as those for the field calls: reads go 322, own slot, 323, and
  // changes ask 482 before that. The workflow rows list one slot each, with no bracket around it.
  RunSequences({
      {"QZIGetSchema", [](QZIControlStruct *c, QZStatusList *s) { return SchemaOut().Get(c, s, All(13)); },
       {"322(1,7)", "334", "323(1)"}, 334, true},
      {"QZIWfGetSchema",
       [](QZIControlStruct *c, QZStatusList *s) { return SchemaOut().Get(c, s, All(13), true); }, {"497"}, 497,
       false},
      {"QZISetSchema", [](QZIControlStruct *c, QZStatusList *s) { return FormArguments().Set(c, s); },
       {"482(8)", "322(1,8)", "335", "323(1)"}, 335, true},
      {"QZICreateSchema", [](QZIControlStruct *c, QZStatusList *s) { return FormArguments().Create(c, s); },
       {"482(9)", "322(1,9)", "336", "323(1)"}, 336, true},
      {"QZIDeleteSchema", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteSchema(c, "Form", 1, s); },
       {"482(10)", "322(1,10)", "337", "323(1)"}, 337, true},
      {"QZIGetListSchema",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names{};
         int rc = QZIGetListSchema(c, 0, 1, nullptr, nullptr, nullptr, &names, s);
         // The list is zeroed before the call, so this is also right when the failed run left it
         // empty.
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       },
       {"322(1,11)", "338", "323(1)"}, 338, true},
      {"QZIWfGetListSchema",
       [](QZIControlStruct *, QZStatusList *s) {
         QZNameList names{};
         int rc = QZIWfGetListSchema(0, 1, nullptr, nullptr, nullptr, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       },
       {"499"}, 499, false},
      {"QZIGetMulitpleSchemas",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleSchemasOut().Get(c, s, All(17)); },
       {"322(1,86)", "422", "323(1)"}, 422, true},
      {"QZIGetVUI", [](QZIControlStruct *c, QZStatusList *s) { return ViewOut().Get(c, s, All(5)); },
       {"322(1,62)", "389", "323(1)"}, 389, true},
      {"QZISetVUI",
       [](QZIControlStruct *c, QZStatusList *s) {
         // The new name is the one change given. Without it the call would stop at warning 54 and
         // reach none of the slots listed for it.
         return QZISetVUI(c, "Form", 7, "New", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(63)", "322(1,63)", "390", "323(1)"}, 390, true},
      {"QZICreateVUI",
       [](QZIControlStruct *c, QZStatusList *s) {
         // A place for the id is required, because a null pointer is refused with 178 before the
         // host is asked.
         QZInternalId id = 0;
         return QZICreateVUI(c, "Form", &id, "V", "en", 1, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(64)", "322(1,64)", "391", "323(1)"}, 391, true},
      {"QZIDeleteVUI", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteVUI(c, "Form", 7, s); },
       {"482(65)", "322(1,65)", "392", "323(1)"}, 392, true},
      {"QZIGetListVUI",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZInternalIdList ids{};
         int rc = QZIGetListVUI(c, "Form", 0, &ids, s);
         FreeQZInternalIdList(&ids, QZ_FALSE);
         return rc;
       },
       {"322(1,66)", "393", "323(1)"}, 393, true},
      {"QZIGetMultipleVUIs",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleViewsOut().Get(c, s, All(11)); },
       {"322(1,88)", "420", "323(1)"}, 420, true},
  });
}

// Each output place, given alone, sets its own bit of the wanted-output
// mask; outputs without a bit are filled whenever their place is given.
TEST_F(DefinitionForms, WantedOutputMasksBitByBit) {
  // The loop bound has to equal the length of the want list, as Get reads fixed indexes up to 12
  // from it.
  for (size_t i = 0; i < 13; ++i) {
    SchemaOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(13, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetSchemaMask[i].bit) << qzi::kGetSchemaMask[i].name;
    // These three places have no bit, so they must be filled even in the passes where the mask
    // asks for something unrelated.
    EXPECT_EQ(out.inherit.numItems, 1u);
    EXPECT_STREQ(out.defaultVui, "Default view");
    EXPECT_EQ(out.timestamp, 1234);
  }
  for (size_t i = 0; i < 17; ++i) {
    MultipleSchemasOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(17, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetMultipleSchemasMask[i].bit) << qzi::kGetMultipleSchemasMask[i].name;
  }
  for (size_t i = 0; i < 5; ++i) {
    ViewOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(5, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetVuiMask[i].bit) << qzi::kGetVuiMask[i].name;
    EXPECT_STREQ(out.name, "Web view");
    EXPECT_STREQ(out.locale, "de_DE");
  }
  for (size_t i = 0; i < 11; ++i) {
    MultipleViewsOut out;
    // Index 10 asks for the exist list alone, so even that output has to set a bit in this call.
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(11, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetMultipleVuisMask[i].bit) << qzi::kGetMultipleVuisMask[i].name;
  }
  SchemaOut none;
  // With no place wanted the mask is 0, yet the call still goes to the host, since the outputs
  // without a bit remain.
  none.Get(&control_, Fresh(), std::vector<bool>(13, false));
  EXPECT_EQ(LastMask(), 0u);
}

// The change masks: each argument given alone sets its bit and nothing
// else; the others travel as their neutral values.
TEST_F(DefinitionForms, ChangeMasksBitByBit) {
  FormArguments a;
  QZEntryListFieldStruct field{1, 10, ""};
  QZEntryListFieldList fields{1, &field};
  // The index list is empty but its address is given. Being given is what sets the bit, so an
  // empty list is still a change.
  QZIndexList indexes{};
  // Listed in the order of the change mask table. The order matters, because entry i is checked
  // against bit i, while the call below puts each entry where its parameter belongs.
  const void *given[14] = {"New",   &a.schema, &a.groups, &a.admins, &fields, &a.sorts, &indexes,
                           "help",  "owner",   "diary",   &a.props,  "view",  &a.archive, &a.audit};
  for (size_t i = 0; i < 14; ++i) {
    // Yields the pointer for the index under test and null for the rest, so each call changes
    // exactly one thing. As the array holds untyped pointers, each cast below must name the type
    // that was stored at that index.
    auto arg = [&](size_t k) { return k == i ? given[k] : nullptr; };
    ASSERT_EQ(QZISetSchema(&control_, "Form", static_cast<const char *>(arg(0)),
                           static_cast<const QZCompoundSchema *>(arg(1)), nullptr,
                           static_cast<const QZPermissionList *>(arg(2)), static_cast<const QZInternalIdList *>(arg(3)),
                           static_cast<const QZEntryListFieldList *>(arg(4)), static_cast<const QZSortList *>(arg(5)),
                           static_cast<const QZIndexList *>(arg(6)), static_cast<const QZArchiveInfoStruct *>(arg(12)),
                           static_cast<const QZAuditInfoStruct *>(arg(13)), static_cast<const char *>(arg(11)),
                           static_cast<const char *>(arg(7)), static_cast<const char *>(arg(8)),
                           static_cast<const char *>(arg(9)), static_cast<const QZPropList *>(arg(10)), 0, Fresh()),
              0)
        << i;
    EXPECT_EQ(LastMask(), qzi::kSetSchemaMask[i].bit) << qzi::kSetSchemaMask[i].name;
  }
  const QZULong32 type = 1;
  // Again in mask order: locale and type are 5 and 6 here, though the call takes them right after
  // the name.
  const void *viewGiven[7] = {"name", &a.props, "help", "owner", "diary", "en_US", &type};
  for (size_t i = 0; i < 7; ++i) {
    auto arg = [&](size_t k) { return k == i ? viewGiven[k] : nullptr; };
    ASSERT_EQ(QZISetVUI(&control_, "Form", 7, static_cast<const char *>(arg(0)), static_cast<const char *>(arg(5)),
                        static_cast<const QZULong32 *>(arg(6)), static_cast<const QZPropList *>(arg(1)),
                        static_cast<const char *>(arg(2)), static_cast<const char *>(arg(3)),
                        static_cast<const char *>(arg(4)), Fresh()),
              0)
        << i;
    EXPECT_EQ(LastMask(), qzi::kSetVuiMask[i].bit) << qzi::kSetVuiMask[i].name;
    // For the locale pass the neutral values are checked too. The two blanks after "name" are an
    // empty name, and the type is 0 although no type was given.
    if (i == 5) {
      EXPECT_NE(host_->seen.back().find("name  locale en_US type 0"), std::string::npos) << host_->seen.back();
    }
  }
}

TEST_F(DefinitionForms, NothingToChangeWarnsWithoutAskingTheHost) {
  // The new name equals the present one, which counts as no change. The call returns 1, the code
  // of a warning, and not an error's 2.
  EXPECT_EQ(QZISetSchema(&control_, "Form", "Form", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, Fresh()),
            1);
  EXPECT_EQ(Status(), Log{"1:54:"});
  EXPECT_EQ(QZISetVUI(&control_, "Form", 7, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()), 1);
  EXPECT_EQ(Status(), Log{"1:54:"});
  EXPECT_TRUE(host_->Calls().empty());
  // An empty new name with a help text changes the help text only.
  ASSERT_EQ(QZISetSchema(&control_, "Form", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, "help", nullptr, nullptr, nullptr, 0, Fresh()),
            0);
  // 128 is the help bit. The name bit, 1, must be absent, or the host would be told to rename the
  // form to nothing.
  EXPECT_EQ(LastMask(), 128u);
  // Two blanks after "new" show that the name was sent as empty text.
  EXPECT_NE(host_->seen.back().find(" new  "), std::string::npos) << host_->seen.back();
}

// The archive-option table both ways: type bits travel in the target's
// type word with the form name or a duplicate of the path; 32 and 64 as
// the options word's 1 and 2; back again 33 and 100.
TEST_F(DefinitionForms, ArchiveOptionsBothWays) {
  // The third to last value of a row is what the caller gives, the last what the host must see. In
  // the fourth row 4 + 32 + 64 keeps type 4, and 32 and 64 become 1 and 2, so options is 3.
  struct Case {
    QZULong32 type;
    const char *form;
    const char *path;
    const char *seen;
  } cases[] = {
      {1 | 32, "A", nullptr, "archive enable 1 type 1 options 1 form A query 0"},
      {8 | 64, nullptr, "/var/archive", "archive enable 1 type 8 options 2 path /var/archive query 0"},
      {2, nullptr, nullptr, "archive enable 1 type 2 options 0 query 0"},
      {4 | 32 | 64, nullptr, "/d", "archive enable 1 type 4 options 3 path /d query 0"},
      {1 | 2 | 64, "B", nullptr, "archive enable 1 type 3 options 2 form B query 0"},
      // A directory and a form name cannot share the target: the path wins.
      {1 | 8, "C", "/e", "archive enable 1 type 8 options 0 path /e query 0"},
  };
  for (const Case &c : cases) {
    QZArchiveInfoStruct archive{};
    archive.enable = 1;
    archive.archiveType = c.type;
    // The form name is copied into an array in the struct, while the path is just pointed at. The
    // struct thus owns nothing and needs no release after the call.
    if (c.form != nullptr) std::strcpy(archive.archiveDest.formName, c.form);
    if (c.path != nullptr) archive.archiveDest.dirPath = const_cast<char *>(c.path);
    // The archive is the single change, so the request is not stopped as empty and the other parts
    // stay neutral.
    ASSERT_EQ(QZISetSchema(&control_, "Form", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &archive, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, Fresh()),
              0);
    EXPECT_NE(host_->seen.back().find(c.seen), std::string::npos) << host_->seen.back();
  }
  SchemaOut one;
  ASSERT_EQ(one.Get(&control_, Fresh(), Only(13, 9)), 0);
  // 100 is 4 + 32 + 64: the host's type word and options word are joined again into the one number
  // a caller knows.
  EXPECT_EQ(one.archive.archiveType, 100u);
  EXPECT_STREQ(one.archive.archiveDest.dirPath, "/archive/here");
  EXPECT_EQ(one.archive.query.operation, QZ_COND_OP_REL_OP);
  EXPECT_STREQ(one.archive.archiveFrom, "Source");
  EXPECT_EQ(one.archive.enable, 1);
  EXPECT_EQ(one.archive.archiveTime.minute, 30);
  // Index 10 asks for the audit part alone, in an object of its own so that nothing from the
  // archive get can be mistaken for it.
  SchemaOut audited;
  ASSERT_EQ(audited.Get(&control_, Fresh(), Only(13, 10)), 0);
  EXPECT_EQ(audited.audit.enable, 1);
  EXPECT_EQ(audited.audit.style, 2u);
  EXPECT_STREQ(audited.audit.formName, "Audit form");
  EXPECT_EQ(audited.audit.auditOnlyChangedFields, 1u);
  MultipleSchemasOut two;
  ASSERT_EQ(two.Get(&control_, Fresh(), Only(17, 15)), 0);
  ASSERT_EQ(two.archives.numItems, 2u);
  // 33 is 1 + 32, a target with a form name. The second entry is 100 with a path, so the target
  // has to be converted for each entry by its own type.
  EXPECT_EQ(two.archives.archiveInfoList[0].archiveType, 33u);
  EXPECT_STREQ(two.archives.archiveInfoList[0].archiveDest.formName, "A");
  EXPECT_EQ(two.archives.archiveInfoList[1].archiveType, 100u);
  EXPECT_STREQ(two.archives.archiveInfoList[1].archiveDest.dirPath, "/archive/here");
}

TEST_F(DefinitionForms, RequestsCarryTheCallersArguments) {
  FormArguments a;
  ASSERT_EQ(a.Set(&control_, Fresh()), 0);
  // All fourteen change bits make 16383. The missing field list, 16, and index list, 64, leave
  // 16303. The trailing option 2 is the options word, sent apart from the mask here, whereas a
  // field set folds it in.
  EXPECT_EQ(host_->seen.back(),
            "set schema Form mask 16303 new Renamed schema type 1 inherits 0 groups 1 admins 1 fields 0 sorts 1 "
            "indexes 0 archive enable 1 type 8 options 2 path /var/archive query 0 audit 1 vui View help help "
            "owner Owner diary diary props 1 option 2");
  ASSERT_EQ(a.Create(&control_, Fresh()), 0);
  // The gaps after vui, owner and diary are the three null arguments sent as empty text.
  EXPECT_EQ(host_->seen.back(),
            "create schema Form schema type 1 inherits 0 groups 1 admins 1 fields 0 sorts 1 indexes 0 archive "
            "enable 1 type 8 options 2 path /var/archive query 0 audit 1 vui  help help owner  diary  props 1");
  QZNameList names{};
  // The admin list serves as the field-id list simply because it has the right type and one entry,
  // which the host reports as fields 1.
  ASSERT_EQ(QZIWfGetListSchema(5, 2, nullptr, &a.admins, nullptr, &names, Fresh()), 0);
  EXPECT_EQ(host_->seen.back(), "list schemas  type 2 since 5 fields 1 props 0 control 0");
  ASSERT_EQ(names.numItems, 2u);
  EXPECT_STREQ(names.nameList[1], "Form B");
  FreeQZNameList(&names, QZ_FALSE);
  // A list call with nowhere to put its names is refused with 105.
  EXPECT_EQ(QZIGetListSchema(&control_, 0, 0, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:105:"});

  // The workflow get has no control record: the request's stays zero.
  SchemaOut wf;
  ASSERT_EQ(wf.Get(nullptr, Fresh(), All(13), true), 0);
  // Thirteen places give 8191, which is 8192 - 1.
  EXPECT_EQ(host_->seen.back(), "get schema Form mask 8191 control 0 no user");
  EXPECT_STREQ(wf.help, "help me");
  EXPECT_EQ(wf.props.numItems, 1u);

  // Get-multiple: an absent name list travels empty, a field-id list as a
  // pointer to a copy, none as a null pointer.
  MultipleSchemasOut m1;
  m1.Get(&control_, Fresh(), All(17));
  EXPECT_NE(host_->seen.back().find("names 0 types 0 field ids none"), std::string::npos);
  ASSERT_EQ(m1.helps.numItems, 2u);
  EXPECT_STREQ(m1.helps.textStringList[1], "help B");
  EXPECT_EQ(m1.schemas.compoundSchemaList[0].schemaType, QZ_SCHEMA_JOIN);
  MultipleSchemasOut m2;
  // The one-entry admin list is reused as field ids, so the host must report a count of 1 in place
  // of none.
  m2.Get(&control_, Fresh(), All(17), nullptr, &a.admins);
  EXPECT_NE(host_->seen.back().find("field ids 1"), std::string::npos);

  QZInternalId id = 0;
  ASSERT_EQ(QZICreateVUI(&control_, "Form", &id, "V", "en", 1, nullptr, nullptr, nullptr, nullptr, Fresh()), 0);
  // The id went in as 0 and now holds the one the host assigned.
  EXPECT_EQ(id, 536870917u);
  EXPECT_EQ(QZICreateVUI(&control_, "Form", nullptr, "V", "en", 1, nullptr, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:178:"});
  // The create above did reach the host. Clearing the log here lets the last check cover the
  // refused view call alone.
  host_->log.clear();
  MultipleViewsOut views;
  // A null form name is refused with 233, even though every output place is given.
  EXPECT_EQ(views.Get(&control_, Fresh(), All(11), nullptr), 2);
  EXPECT_EQ(Status(), Log{"2:233:"});
  EXPECT_TRUE(host_->Calls().empty());
}

TEST_F(DefinitionForms, RefusedCacheChangeCallsNothingAndReleasesItsCopies) {
  host_->cachePermission = 0;
  FormArguments a;
  // The arguments are full ones, so copies of lists, texts and path have been at stake when the
  // permission is refused.
  EXPECT_EQ(a.Set(&control_, Fresh()), 2);
  // The permission is asked first, so the refusal leaves 322, 335 and 323 without a call.
  EXPECT_EQ(host_->Calls(), Log{"482(8)"});
  EXPECT_EQ(Status(), Log{"2:9905:QZISetSchema - Cache Changing call from a Non-Admin thread"});
  // The refused call must leave no cache id behind in the control record.
  EXPECT_EQ(control_.cacheId, 0);
}

// Every allocation of a call failing in turn: while the request is being
// built the call fails with 154 and the host sees nothing; while results
// move, 300 and the outputs are empty; nothing is left behind either way
// (the sanitizer build checks).
TEST_F(DefinitionForms, EveryAllocationFailureIsReported) {
  // Each row gives a label, the slot of the call and the call itself. The slot tells the two
  // phases apart: a failure before it must leave it uncalled, one after it concerns results
  // already received.
  WalkAllocations({
      {"set", "335", [](QZIControlStruct *c, QZStatusList *s) { return FormArguments().Set(c, s); }},
      {"create", "336", [](QZIControlStruct *c, QZStatusList *s) { return FormArguments().Create(c, s); }},
      {"get", "334", [](QZIControlStruct *c, QZStatusList *s) { return SchemaOut().Get(c, s, All(13)); }},
      {"get multiple", "422",
       [](QZIControlStruct *c, QZStatusList *s) {
         // Names and field ids are both given, so the walk passes through the copying of both
         // lists, which the sequence test leaves out.
         QZNameType name = "Form A";
         QZNameList names{1, &name};
         QZInternalId id = 1;
         QZInternalIdList ids{1, &id};
         return MultipleSchemasOut().Get(c, s, All(17), &names, &ids);
       }},
      {"list", "338",
       [](QZIControlStruct *c, QZStatusList *s) {
         // The id list adds an input to the request, so the walk can fail on the way in as well as
         // while the names come back.
         QZInternalId id = 1;
         QZInternalIdList ids{1, &id};
         QZNameList names{};
         int rc = QZIGetListSchema(c, 0, 1, nullptr, &ids, nullptr, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       }},
      {"create view", "391",
       [](QZIControlStruct *c, QZStatusList *s) {
         // Supplies a property list whose value is a text, so the request has nested data to
         // build.
         FormArguments a;
         QZInternalId id = 0;
         return QZICreateVUI(c, "Form", &id, "V", "en", 1, &a.props, nullptr, nullptr, nullptr, s);
       }},
      {"get view", "389", [](QZIControlStruct *c, QZStatusList *s) { return ViewOut().Get(c, s, All(5)); }},
      {"set view", "390",
       [](QZIControlStruct *c, QZStatusList *s) {
         FormArguments a;
         // The properties are the one change given. They keep the call from ending in warning 54,
         // which would leave slot 390 unreached.
         return QZISetVUI(c, "Form", 7, nullptr, nullptr, nullptr, &a.props, nullptr, nullptr, nullptr, s);
       }},
      {"get multiple views", "420",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleViewsOut().Get(c, s, All(11)); }},
  });
}

}  // namespace
