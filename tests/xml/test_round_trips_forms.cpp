/*
 * Round trips of forms (every compound kind), menus (every kind),
 * containers, distributed mappings and pools, form data and lock blocks:
 * written whole to memory, a file and a descriptor, read back with
 * Get<Kind>FromXML and written again byte for byte; the same fixtures at
 * the older document versions; a document of several objects in
 * application blocks read with requested subsets.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "reader_fixtures.h"
#include "round_trip_util.h"
#include "structs/core_builders.h"
#include "structs/defs_samples.h"

namespace xmltest {
namespace {

// Copies go to the heap because fixtures release these texts later, with std::free or through the
// FreeQZ functions. A null input stays null instead of reaching strdup, which does not accept one.
char *Dup(const char *text) { return text != nullptr ? strdup(text) : nullptr; }

/* One object kind: written at a version (null: the current one) and read
 * back, then written again at the same version from what was read. */
struct KindFixture {
  // Fixtures own heap data and are handled through this base, so each derived destructor frees
  // what its constructor built.
  virtual ~KindFixture() = default;
  virtual const char *Name() const = 0;
  // Returns the writer's result, 0 on success. With `whole` set to 1 the text is a complete
  // document; with 0 it is the object alone, which needs a header and footer around it before it
  // can be parsed.
  virtual int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version,
                    QZStatusList *s) = 0;
  // Reads the object from `stream`, compares it with the fixture's members and writes what was
  // read into `d`, always as a whole document. It returns void because ASSERT macros leave a
  // function with a bare return. After a failed ASSERT nothing has been written to `d`, so the
  // caller's text comparison fails as well.
  virtual void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                        QZStatusList *s) = 0;
};

/* `duplicates`: also every variant with one element given twice (read or
 * refused, nothing leaked or freed twice). */
void RunKind(KindFixture &f, bool duplicates = false) {
  // The lambdas hold `f` by reference, so the case must be run while the fixture is alive, as it
  // is here. The null version makes both directions use the current one.
  RoundTripCase c{f.Name(),
                  [&](QZXMLOutputDoc *d, QZStatusList *s) { return f.Write(d, 1, nullptr, s); },
                  [&](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
                    f.ReadBack(st, d, nullptr, s);
                  },
                  duplicates};
  RunRoundTrip(c);
}

/* Written at an older version (mapped down, header and footer), read back
 * (mapped up) and written again at that version: the same text, so what
 * was read is the original minus what that version drops. The same object
 * written as a piece (whole = 0) between a separate header and footer
 * reads back the same way. */
void RunKindAtOlderVersions(KindFixture &f) {
  // An ASSERT that fails in this loop leaves the whole function, so the versions after it are not
  // tried; an EXPECT lets the loop go on.
  for (QZULong32 version : {10u, 9u, 8u, 7u}) {
    SCOPED_TRACE(std::string(f.Name()) + " at version " + std::to_string(version));
    // The writers and readers take a pointer to a version they could change, so they get a
    // variable of their own. One variable serves both writes and both read-backs of this round.
    QZULong32 v = version;
    std::string text = WriteToMemory([&](QZXMLOutputDoc *d, QZStatusList *s) {
      return f.Write(d, 1, &v, s);
    });
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(XmllintProblems(text), "") << text;
    // Here the object is written with `whole` = 0, and WriteFramed supplies the separate header
    // and footer that make it a document again.
    std::string framed = WriteFramed([&](QZXMLOutputDoc *d, QZStatusList *s) {
      return f.Write(d, 0, &v, s);
    });
    EXPECT_EQ(XmllintProblems(framed), "") << framed;
    // Both inputs are compared with `text`, not each with itself. ReadBack writes a whole document
    // in either case, so the framed piece must come out the same as the whole form although its
    // own layout may differ.
    for (const std::string *input : {&text, &framed}) {
      SCOPED_TRACE(input == &text ? "whole" : "piece between header and footer");
      // A new parser and a new output for each input keep the objects and status of the first from
      // reaching the second.
      Parser parser;
      ASSERT_EQ(parser.ParseText(*input), 0) << StatusText(parser.status) << "\n" << *input;
      Written again;
      f.ReadBack(&parser.stream, &again.document, &v, &again.status);
      EXPECT_EQ(again.Text(), text);
    }
  }
}

// ---- forms ----

struct FormFixture : KindFixture {
  // With `full` false just the compound is built: lists stay empty, texts null, and Write passes
  // null for the optional numbers and structs. With `full` true every list has at least one item,
  // and each scalar gets a value other than zero so that a lost one shows up as a difference.
  explicit FormFixture(QZULong32 schemaType, bool full) : type(schemaType) {
    compound = defst::MakeSchema(schemaType);
    if (!full) return;
    listFields.numItems = 2;
    // Lists come from calloc because the destructor hands them to the FreeQZ functions. The zeroed
    // memory also gives members that are not set below a defined value to compare and write.
    listFields.entryListFieldList =
        static_cast<QZEntryListFieldStruct *>(std::calloc(2, sizeof(QZEntryListFieldStruct)));
    // Two entries with different widths and separators, a blank and a bar, make a swapped order or
    // a trimmed blank visible in the second text.
    listFields.entryListFieldList[0] = {1, 15, " "};
    listFields.entryListFieldList[1] = {536870913, 40, "|"};
    sortList.numItems = 1;
    sortList.sortList = static_cast<QZSortStruct *>(std::calloc(1, sizeof(QZSortStruct)));
    sortList.sortList[0] = {3, 2};
    indexList = defst::MakeIndexList(2);
    archive = defst::MakeArchive(1);
    audit = defst::MakeAudit();
    permissions.numItems = 2;
    permissions.permissionList =
        static_cast<QZPermissionStruct *>(std::calloc(2, sizeof(QZPermissionStruct)));
    permissions.permissionList[0] = {0, QZ_PERMISSION_VIEW};
    permissions.permissionList[1] = {7, QZ_PERMISSION_CHANGE};
    subAdmins.numItems = 1;
    subAdmins.internalIdList = static_cast<QZInternalId *>(std::calloc(1, sizeof(QZInternalId)));
    subAdmins.internalIdList[0] = 12;
    fields.numItems = 1;
    fields.fieldInfoList = static_cast<QZFieldInfoStruct *>(std::calloc(1, sizeof(QZFieldInfoStruct)));
    // The members not named here stay zero from calloc, and the name copied next ends inside a
    // zeroed array.
    fields.fieldInfoList[0].fieldId = 536870920;
    std::strcpy(fields.fieldInfoList[0].fieldName, "Summary");
    fields.fieldInfoList[0].dataType = QZ_DATA_TYPE_CHAR;
    fields.fieldInfoList[0].fieldMap.fieldType = 1;
    views.numItems = 1;
    views.vuiInfoList = static_cast<QZVuiInfoStruct *>(std::calloc(1, sizeof(QZVuiInfoStruct)));
    views.vuiInfoList[0] = defst::MakeVuiInfo();
    std::strcpy(defaultView, "Default Admin View");
    BuildEveryValueProps(&properties);
    helpText = Dup("help for the form");
    // The literal is cut after each \x04 because a hex escape takes every hex digit that follows:
    // "\x04Demo" would be read as the escape \x04De followed by "mo". The cut before "made" is not
    // needed for this, since m is no hex digit, but keeps the pieces alike.
    diary = Dup("1700000000\x04" "Demo\x04" "made\x03");
    std::strcpy(owner, "Demo");
    std::strcpy(lastChanged, "Allen");
    modified = 1700000100;
    nextFieldId = 536870921;
    coreVersion = 2;
    upgradeVersion = 5;
    // The parameter hides the member of the same name, so `this->` is required. Without it the
    // member would stay false, Write would pass nulls for the archive, audit and numbers, and
    // ReadBack would skip its detailed checks.
    this->full = true;
  }
  // The structs are members of the fixture, so the calls release what hangs below them and not the
  // structs. A form that is not full goes through the same calls with zeroed structs, and
  // std::free accepts its null texts.
  ~FormFixture() override {
    FreeQZCompoundSchema(&compound, 0);
    FreeQZEntryListFieldList(&listFields, 0);
    FreeQZSortList(&sortList, 0);
    FreeQZIndexList(&indexList, 0);
    FreeQZArchiveInfoStruct(&archive, 0);
    FreeQZAuditInfoStruct(&audit, 0);
    FreeQZPermissionList(&permissions, 0);
    FreeQZInternalIdList(&subAdmins, 0);
    FreeQZFieldInfoList(&fields, 0);
    FreeQZVuiInfoList(&views, 0);
    FreeQZPropList(&properties, 0);
    std::free(helpText);
    std::free(diary);
  }
  // Used as an index without a check, so `type` must stay within 0 to 5. Kind 0 gives an empty
  // name in the test traces.
  const char *Name() const override { return names[type]; }

  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    // The lists are passed even when empty, while the members guarded by `full` are passed as
    // null. ReadBack has to repeat exactly this choice for the two texts to agree.
    return SetSchemaToXML(d, whole, name, &compound, &permissions, &subAdmins, &listFields,
                          &sortList, &indexList, full ? &archive : nullptr,
                          full ? &audit : nullptr, defaultView, full ? &nextFieldId : nullptr,
                          full ? &coreVersion : nullptr, full ? &upgradeVersion : nullptr, &fields,
                          &views, owner, lastChanged, full ? &modified : nullptr, helpText, diary,
                          &properties, version, s);
  }

  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    // Every result starts zeroed, so a member the reader leaves alone compares as empty and can be
    // passed to its free call at the end.
    QZCompoundSchema gotCompound{};
    QZPermissionList gotPermissions{};
    QZInternalIdList gotSubAdmins{};
    QZEntryListFieldList gotListFields{};
    QZSortList gotSort{};
    QZIndexList gotIndexes{};
    QZArchiveInfoStruct gotArchive{};
    QZAuditInfoStruct gotAudit{};
    QZNameType gotDefaultView = "";
    QZULong32 gotNext = 0, gotCore = 0, gotUpgrade = 0, gotVersion = 0;
    QZFieldInfoList gotFields{};
    QZVuiInfoList gotViews{};
    QZAccessNameType gotOwner = "", gotLast = "";
    QZTimestamp gotModified = 0;
    char *gotHelp = nullptr, *gotDiary = nullptr;
    QZPropList gotProps{};
    // Messages of the reader go to a list of this function, which frees it at the end. The
    // caller's `s` receives just the messages of the second write.
    QZStatusList own = {0, nullptr};
    // The null after the name is the place of the application block; the multi-object test below
    // passes "A" or "B" there. An ASSERT is used because nothing after this line makes sense if
    // the read failed.
    ASSERT_EQ(GetSchemaFromXML(stream, name, nullptr, &gotCompound, &gotPermissions, &gotSubAdmins,
                               &gotListFields, &gotSort, &gotIndexes, &gotArchive, &gotAudit,
                               gotDefaultView, &gotNext, &gotCore, &gotUpgrade, &gotFields,
                               &gotViews, gotOwner, gotLast, &gotModified, &gotHelp, &gotDiary,
                               &gotProps, &gotVersion, &own),
              0)
        << StatusText(own);
    // A join compound is not compared member by member here. Its kind is checked below, and the
    // rest of it through the text that the second write gives.
    if (type != QZ_SCHEMA_JOIN) {
      EXPECT_TRUE(defst::Equal(gotCompound, compound));
    }
    EXPECT_EQ(gotCompound.schemaType, type);
    // Older versions drop members (the archive at 7): those are checked by
    // writing again, the members themselves at the current version.
    if (full && version == nullptr) {
      EXPECT_TRUE(defst::Equal(gotIndexes, indexList));
      // The literals here and below are the values that the builder gave for archive kind 1. The
      // directory test further down covers kind 4, whose destination is a path instead of a form
      // name.
      EXPECT_EQ(gotArchive.archiveType, 1u);
      EXPECT_STREQ(gotArchive.archiveDest.formName, "Requests Archive");
      EXPECT_EQ(gotArchive.archiveTime.monthday, archive.archiveTime.monthday);
      EXPECT_EQ(gotArchive.archiveTime.weekday, archive.archiveTime.weekday);
      EXPECT_EQ(gotArchive.archiveTime.hourmask, archive.archiveTime.hourmask);
      EXPECT_EQ(gotArchive.archiveTime.minute, 30u);
      EXPECT_STREQ(gotArchive.archiveFrom, "Requests");
      EXPECT_STREQ(gotAudit.formName, "Requests Audit");
      EXPECT_EQ(gotAudit.style, 1u);
      EXPECT_STREQ(gotDefaultView, defaultView);
      EXPECT_EQ(gotNext, nextFieldId);
      EXPECT_EQ(gotCore, 2u);
      EXPECT_EQ(gotUpgrade, 5u);
      EXPECT_EQ(gotModified, modified);
      // The count is asserted before the list is indexed, here and in the checks below; with a
      // wrong count the pointer could be null or the index past the end.
      ASSERT_EQ(gotFields.numItems, 1u);
      EXPECT_STREQ(gotFields.fieldInfoList[0].fieldName, "Summary");
      ASSERT_EQ(gotViews.numItems, 1u);
      EXPECT_EQ(gotViews.vuiInfoList[0].vuiId, views.vuiInfoList[0].vuiId);
      EXPECT_STREQ(gotViews.vuiInfoList[0].vuiName, views.vuiInfoList[0].vuiName);
      ASSERT_EQ(gotListFields.numItems, 2u);
      // Looking at the second entry, not the first, also shows that the order of the list was
      // kept.
      EXPECT_EQ(gotListFields.entryListFieldList[1].fieldId, 536870913u);
      ASSERT_EQ(gotPermissions.numItems, 2u);
      EXPECT_EQ(gotPermissions.permissionList[1].groupId, 7u);
      ASSERT_EQ(gotSubAdmins.numItems, 1u);
      EXPECT_STREQ(gotHelp, helpText);
      EXPECT_STREQ(gotOwner, owner);
    }
    // Null is passed wherever the first write passed null. A form that is not full would otherwise
    // hand over zeros, such as a change time of 0, where the first text was written from nothing.
    EXPECT_EQ(SetSchemaToXML(d, 1, name, &gotCompound, &gotPermissions, &gotSubAdmins,
                             &gotListFields, &gotSort, &gotIndexes, full ? &gotArchive : nullptr,
                             full ? &gotAudit : nullptr, gotDefaultView,
                             full ? &gotNext : nullptr, full ? &gotCore : nullptr,
                             full ? &gotUpgrade : nullptr, &gotFields, &gotViews, gotOwner,
                             gotLast, full ? &gotModified : nullptr, gotHelp, gotDiary, &gotProps,
                             version, s),
              0);
    FreeQZCompoundSchema(&gotCompound, 0);
    FreeQZPermissionList(&gotPermissions, 0);
    FreeQZInternalIdList(&gotSubAdmins, 0);
    FreeQZEntryListFieldList(&gotListFields, 0);
    FreeQZSortList(&gotSort, 0);
    FreeQZIndexList(&gotIndexes, 0);
    FreeQZArchiveInfoStruct(&gotArchive, 0);
    FreeQZAuditInfoStruct(&gotAudit, 0);
    FreeQZFieldInfoList(&gotFields, 0);
    FreeQZVuiInfoList(&gotViews, 0);
    FreeQZPropList(&gotProps, 0);
    std::free(gotHelp);
    std::free(gotDiary);
    FreeQZStatusList(&own, 0);
  }

  // The position is the schema type, so the order must follow the type numbers, with the empty
  // first entry for kind 0.
  static constexpr const char *names[6] = {"", "regular_form", "join_form", "view_form",
                                           "dialog_form", "vendor_form"};
  QZULong32 type;
  // Stays false until the constructor has filled everything. Write and ReadBack both rely on it to
  // choose between real pointers and nulls.
  bool full = false;
  char name[16] = "Requests";
  QZCompoundSchema compound{};
  QZEntryListFieldList listFields{};
  QZSortList sortList{};
  QZIndexList indexList{};
  QZArchiveInfoStruct archive{};
  QZAuditInfoStruct audit{};
  QZPermissionList permissions{};
  QZInternalIdList subAdmins{};
  QZFieldInfoList fields{};
  QZVuiInfoList views{};
  char defaultView[32] = "";
  QZPropList properties{};
  char *helpText = nullptr;
  char *diary = nullptr;
  char owner[16] = "";
  char lastChanged[16] = "";
  QZTimestamp modified = 0;
  QZULong32 nextFieldId = 0, coreVersion = 0, upgradeVersion = 0;
};

TEST(FormRoundTrips, EveryCompoundKind) {
  // Kind 0 is a form without a kind, as a document without "compoundForm"
  // reads: written back without it.
  for (QZULong32 type = 0; type <= 5; ++type) {
    // Regular and join forms carry all their lists and details; kinds 0 and 3 to 5 are tried with
    // the compound alone, which also covers forms with empty lists and no optional members.
    FormFixture form(type, type == QZ_SCHEMA_REGULAR || type == QZ_SCHEMA_JOIN);
    // Variants with a doubled element are asked for on the join form alone, which is one of the
    // two full forms and so has most element kinds to double.
    RunKind(form, type == QZ_SCHEMA_JOIN);
    RunKindAtOlderVersions(form);
  }
}

TEST(FormRoundTrips, ArchiveToADirectoryKeepsItsPath) {
  FormFixture form(QZ_SCHEMA_REGULAR, true);
  // The constructor already built an archive of kind 1. It must be released before the next line
  // overwrites its pointers; the fixture's destructor then frees the replacement.
  FreeQZArchiveInfoStruct(&form.archive, 0);
  form.archive = defst::MakeArchive(4);
  Written written;
  ASSERT_EQ(form.Write(&written.document, 1, nullptr, &written.status), 0);
  Parser parser;
  ASSERT_EQ(parser.ParseText(written.Text()), 0) << StatusText(parser.status);
  QZArchiveInfoStruct got{};
  QZStatusList own = {0, nullptr};
  // Every result except the archive is null, so this also checks that a caller can ask for a
  // single member and leave the others out.
  ASSERT_EQ(GetSchemaFromXML(&parser.stream, form.name, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, &got, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, &own),
            0);
  EXPECT_EQ(got.archiveType, 4u);
  EXPECT_EQ(got.enable, 1u);
  EXPECT_EQ(got.archiveTime.minute, 30u);
  EXPECT_STREQ(got.archiveFrom, "Requests");
  // Kind 4 is checked by its directory path, where the kind 1 archive of the full form is checked
  // by a form name.
  EXPECT_STREQ(got.archiveDest.dirPath, "/var/archive/requests");
  FreeQZArchiveInfoStruct(&got, 0);
  FreeQZStatusList(&own, 0);
}

// ---- menus ----

QZCharMenuItemStruct ValueItem(const char *label, const char *value) {
  QZCharMenuItemStruct item{};
  std::strcpy(item.menuLabel, label);
  item.menuType = 1;
  item.u.menuValue = Dup(value);
  return item;
}

// Builds an item of kind 2, whose union holds a child menu that is itself a list. The items are
// copied as plain structs, so their pointers move into the new list; the caller must not free them
// or use them in a second menu.
QZCharMenuItemStruct SubmenuItem(const char *label, std::vector<QZCharMenuItemStruct> items) {
  QZCharMenuItemStruct item{};
  std::strcpy(item.menuLabel, label);
  item.menuType = 2;
  item.u.childMenu = static_cast<QZCharMenuStruct *>(std::calloc(1, sizeof(QZCharMenuStruct)));
  item.u.childMenu->menuType = 1;
  QZCharMenuList &list = item.u.childMenu->u.menuList;
  list.numItems = static_cast<QZULong32>(items.size());
  // An empty submenu keeps a count of 0 and a null list from the calloc above. This also avoids
  // calloc with a size of 0, whose result may be null or a pointer, depending on the library.
  if (!items.empty()) {
    list.charMenuList =
        static_cast<QZCharMenuItemStruct *>(std::calloc(items.size(), sizeof(QZCharMenuItemStruct)));
    for (size_t i = 0; i < items.size(); ++i) list.charMenuList[i] = items[i];
  }
  return item;
}

/* A, B (B1, B2 (B2a)), an empty submenu E, C: nesting, an empty list and
 * items following both. */
QZCharMenuStruct ListMenu() {
  QZCharMenuStruct menu{};
  // The top list has 4 items. B holds 2, of which B2 holds 1 more, so the deepest value is three
  // levels down; E holds none. C comes last so that a reader that does not climb back out of B or
  // E correctly would misplace it, and its value has characters that XML must escape.
  std::vector<QZCharMenuItemStruct> items = {
      ValueItem("A", "a"),
      SubmenuItem("B", {ValueItem("B1", "b1"), SubmenuItem("B2", {ValueItem("B2a", "b2a")})}),
      SubmenuItem("E", {}), ValueItem("C", "c & <c>")};
  menu.menuType = 1;
  menu.u.menuList.numItems = static_cast<QZULong32>(items.size());
  menu.u.menuList.charMenuList =
      static_cast<QZCharMenuItemStruct *>(std::calloc(items.size(), sizeof(QZCharMenuItemStruct)));
  // The structs are copied with their pointers, so ownership passes to `menu` and the vector can
  // go away without freeing anything.
  for (size_t i = 0; i < items.size(); ++i) menu.u.menuList.charMenuList[i] = items[i];
  return menu;
}

// Builds a menu of kind 6. `structType` decides which side of the inner union is valid: 1 fills
// `formDefn`, any other value fills `fieldDefn`, and whatever reads the menu must look at it
// first.
QZCharMenuStruct DataDictionaryMenu(QZULong32 structType) {
  QZCharMenuStruct menu{};
  menu.menuType = 6;
  QZCharMenuDDStruct &dd = menu.u.menuDD;
  std::strcpy(dd.server, "srv6");
  dd.nameType = 1;
  dd.valueFormat = 9;
  dd.structType = structType;
  if (structType == 1) {
    dd.u.formDefn.schemaType = 8;
    dd.u.formDefn.includeHidden = 1;
  } else {
    // A mask of several bits, 1 + 32 + 64 = 97, so a reader that kept a single bit would be
    // noticed when the menus are compared.
    dd.u.fieldDefn.fieldType = 1 | 32 | 64;
    std::strcpy(dd.u.fieldDefn.schema, "People");
  }
  return menu;
}

// Takes over the menu it is given: the struct is copied with its pointers and freed by the
// destructor. One built menu must therefore go into one fixture only.
struct MenuFixture : KindFixture {
  MenuFixture(const char *label, QZCharMenuStruct definition) : kind(label), menu(definition) {
    BuildEveryValueProps(&properties);
  }
  ~MenuFixture() override {
    FreeQZCharMenuStruct(&menu, 0);
    FreeQZPropList(&properties, 0);
  }
  const char *Name() const override { return kind; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    // Every member is passed for every menu kind, so unlike the form fixture there is no set of
    // nulls to repeat in ReadBack.
    return SetMenuToXML(d, whole, name, &refresh, &menu, owner, lastChanged, &modified, help,
                        diary, &properties, version, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    QZULong32 gotRefresh = 0, gotVersion = 0;
    QZCharMenuStruct got{};
    QZAccessNameType gotOwner = "", gotLast = "";
    QZTimestamp gotModified = 0;
    char *gotHelp = nullptr, *gotDiary = nullptr;
    QZPropList gotProps{};
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetMenuFromXML(stream, name, nullptr, &gotRefresh, &got, gotOwner, gotLast,
                             &gotModified, &gotHelp, &gotDiary, &gotProps, &gotVersion, &own),
              0)
        << StatusText(own);
    // The query menu's qualification is compared by the text it writes.
    if (menu.menuType != 2) {
      EXPECT_TRUE(defst::Equal(got, menu));
    }
    // These members are compared at the older versions too, so each of them has to survive all the
    // versions that RunKindAtOlderVersions goes through.
    EXPECT_EQ(gotRefresh, refresh);
    EXPECT_STREQ(gotOwner, owner);
    EXPECT_EQ(gotModified, modified);
    EXPECT_STREQ(gotHelp, help);
    EXPECT_EQ(SetMenuToXML(d, 1, name, &gotRefresh, &got, gotOwner, gotLast, &gotModified,
                           gotHelp, gotDiary, &gotProps, version, s),
              0);
    FreeQZCharMenuStruct(&got, 0);
    FreeQZPropList(&gotProps, 0);
    std::free(gotHelp);
    std::free(gotDiary);
    FreeQZStatusList(&own, 0);
  }

  const char *kind;
  QZCharMenuStruct menu;
  char name[16] = "Colours";
  QZULong32 refresh = 2;
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  QZTimestamp modified = 1700000200;
  char help[16] = "pick a colour";
  char diary[32] = "1700000000\x04" "Demo\x04" "made\x03";
  QZPropList properties{};
};

TEST(MenuRoundTrips, EveryKind) {
  // Each element is constructed in place from its braces. A copied fixture would share the menu
  // and property pointers of its source, and both destructors would free them.
  MenuFixture menus[] = {
      {"list_menu", ListMenu()},
      {"query_menu", defst::MakeMenu(2)},
      {"file_menu", defst::MakeMenu(3)},
      {"sql_menu", defst::MakeMenu(4)},
      {"dd_form_menu", DataDictionaryMenu(1)},
      {"dd_field_menu", DataDictionaryMenu(2)},
  };
  for (MenuFixture &menu : menus) {
    RunKind(menu, true);
    RunKindAtOlderVersions(menu);
  }
}

// ---- containers ----

struct ContainerFixture : KindFixture {
  ContainerFixture() {
    // The list has three references, and ReadBack checks each differently: the first by its name,
    // the second by the 3 groups of its external reference, the third by its type 8.
    references = defst::MakeReferences();
    // The reference without texts carries an empty value.
    references.referenceList[2].reference.u.extRef.value = qzt::MakeChar("");
    owners.numItems = 2;
    owners.containerOwnerObjList =
        static_cast<QZContainerOwnerObj *>(std::calloc(2, sizeof(QZContainerOwnerObj)));
    // One owner has a type and a name, the other just type 1. The nameless one must read back with
    // an empty name and must not be dropped or take over "HelpDesk".
    owners.containerOwnerObjList[0].type = 2;
    std::strcpy(owners.containerOwnerObjList[0].ownerName, "HelpDesk");
    owners.containerOwnerObjList[1].type = 1;
    permissions.numItems = 1;
    permissions.permissionList =
        static_cast<QZPermissionStruct *>(std::calloc(1, sizeof(QZPermissionStruct)));
    permissions.permissionList[0] = {3, QZ_PERMISSION_VIEW};
    BuildEveryValueProps(&properties);
  }
  ~ContainerFixture() override {
    FreeQZReferenceList(&references, 0);
    FreeQZContainerOwnerObjList(&owners, 0);
    FreeQZPermissionList(&permissions, 0);
    // `subAdmins` is never filled in this fixture, so it stands for an empty list on both writes.
    FreeQZInternalIdList(&subAdmins, 0);
    FreeQZPropList(&properties, 0);
  }
  const char *Name() const override { return "container"; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    return SetContainerToXML(d, whole, name, &permissions, &subAdmins, &owners, label,
                             description, &type, &references, owner, lastChanged, &modified, help,
                             diary, &properties, version, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    QZPermissionList gotPermissions{};
    QZInternalIdList gotSubAdmins{};
    QZContainerOwnerObjList gotOwners{};
    char *gotLabel = nullptr, *gotDescription = nullptr, *gotHelp = nullptr, *gotDiary = nullptr;
    QZULong32 gotType = 0, gotVersion = 0;
    QZReferenceList gotReferences{};
    QZAccessNameType gotOwner = "", gotLast = "";
    QZTimestamp gotModified = 0;
    QZPropList gotProps{};
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetContainerFromXML(stream, name, nullptr, &gotPermissions, &gotSubAdmins,
                                  &gotOwners, &gotLabel, &gotDescription, &gotType,
                                  &gotReferences, gotOwner, gotLast, &gotModified, &gotHelp,
                                  &gotDiary, &gotProps, &gotVersion, &own),
              0)
        << StatusText(own);
    EXPECT_EQ(gotType, type);
    EXPECT_STREQ(gotLabel, label);
    EXPECT_STREQ(gotDescription, description);
    // Asserted because the next four checks index both owners.
    ASSERT_EQ(gotOwners.numItems, 2u);
    EXPECT_EQ(gotOwners.containerOwnerObjList[0].type, 2u);
    EXPECT_STREQ(gotOwners.containerOwnerObjList[0].ownerName, "HelpDesk");
    EXPECT_EQ(gotOwners.containerOwnerObjList[1].type, 1u);
    EXPECT_STREQ(gotOwners.containerOwnerObjList[1].ownerName, "");
    ASSERT_EQ(gotReferences.numItems, 3u);
    EXPECT_STREQ(gotReferences.referenceList[0].reference.u.name, "HelpDesk");
    EXPECT_EQ(gotReferences.referenceList[0].type, 2u);
    EXPECT_EQ(gotReferences.referenceList[1].reference.u.extRef.groupList.numItems, 3u);
    EXPECT_EQ(gotReferences.referenceList[2].type, 8u);
    EXPECT_EQ(SetContainerToXML(d, 1, name, &gotPermissions, &gotSubAdmins, &gotOwners, gotLabel,
                                gotDescription, &gotType, &gotReferences, gotOwner, gotLast,
                                &gotModified, gotHelp, gotDiary, &gotProps, version, s),
              0);
    FreeQZPermissionList(&gotPermissions, 0);
    FreeQZInternalIdList(&gotSubAdmins, 0);
    FreeQZContainerOwnerObjList(&gotOwners, 0);
    FreeQZReferenceList(&gotReferences, 0);
    FreeQZPropList(&gotProps, 0);
    // The four texts are separate heap blocks from the reader. Those that stayed null are harmless
    // to std::free.
    for (char *text : {gotLabel, gotDescription, gotHelp, gotDiary}) std::free(text);
    FreeQZStatusList(&own, 0);
  }

  char name[16] = "Service Desk";
  QZPermissionList permissions{};
  QZInternalIdList subAdmins{};
  QZContainerOwnerObjList owners{};
  char label[16] = "Desk";
  char description[32] = "the desk <application>";
  QZULong32 type = 2;
  QZReferenceList references{};
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  QZTimestamp modified = 1700000300;
  char help[8] = "help";
  char diary[32] = "1700000000\x04" "Demo\x04" "made\x03";
  QZPropList properties{};
};

TEST(ContainerRoundTrips, OwnersAndReferencesOfBothKinds) {
  ContainerFixture container;
  RunKind(container, true);
  RunKindAtOlderVersions(container);
}

// ---- distributed mappings and pools ----

struct MappingFixture : KindFixture {
  // Holds its data in plain arrays and numbers, so it needs neither constructor nor destructor;
  // just the results of ReadBack are on the heap.
  const char *Name() const override { return "distributed_mapping"; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    return SetDSOMappingToXML(d, whole, name, fromForm, fromServer, toForm, toServer, &enabled,
                              &updateCode, &transferMode, &mapType, &returnMapType, &defaultMap,
                              &duplicateAction, &patternMatch, &requiredFields, &retryTime,
                              mapping, returnMapping, matchQual, owner, lastChanged, &modified,
                              help, nullptr, nullptr, version, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    QZNameType gotFromForm = "", gotToForm = "";
    QZServerNameType gotFromServer = "", gotToServer = "";
    // The numbers are read into one array in the order of the reader's parameters, from `enabled`
    // in n[0] to `retryTime` in n[9]. The `expected` table must keep that order.
    QZULong32 n[10] = {};
    // In order: the mapping, the return mapping, the match qualification and the help text. The
    // second write and the free loop depend on these positions.
    char *texts[4] = {};
    QZAccessNameType gotOwner = "", gotLast = "";
    QZTimestamp gotModified = 0;
    QZULong32 gotVersion = 0;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetDSOMappingFromXML(stream, name, nullptr, gotFromForm, gotFromServer, gotToForm,
                                   gotToServer, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6],
                                   &n[7], &n[8], &n[9], &texts[0], &texts[1], &texts[2],
                                   gotOwner, gotLast, &gotModified, &texts[3], nullptr, nullptr,
                                   &gotVersion, &own),
              0)
        << StatusText(own);
    const QZULong32 expected[10] = {enabled,         updateCode,   transferMode, mapType,
                                    returnMapType,   defaultMap,   duplicateAction,
                                    patternMatch,    requiredFields,
                                    static_cast<QZULong32>(retryTime)};
    // The check has no condition on the version, so all ten numbers must also come back from the
    // older documents. The index in the message tells which one differs.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(n[i], expected[i]) << "member " << i;
    EXPECT_STREQ(gotFromServer, fromServer);
    EXPECT_STREQ(gotToForm, toForm);
    EXPECT_STREQ(texts[2], matchQual);
    // The reader gives the retry time as an unsigned number while the writer takes a signed one,
    // so it goes through a signed variable instead of a cast pointer.
    int32_t gotRetry = static_cast<int32_t>(n[9]);
    EXPECT_EQ(SetDSOMappingToXML(d, 1, name, gotFromForm, gotFromServer, gotToForm, gotToServer,
                                 &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8],
                                 &gotRetry, texts[0], texts[1], texts[2], gotOwner, gotLast,
                                 &gotModified, texts[3], nullptr, nullptr, version, s),
              0);
    for (char *text : texts) std::free(text);
    FreeQZStatusList(&own, 0);
  }

  char name[16] = "Sync";
  char fromForm[16] = "Requests";
  char fromServer[16] = "east";
  char toForm[16] = "Requests Copy";
  char toServer[16] = "west";
  QZULong32 enabled = 1, updateCode = 3, transferMode = 3, mapType = 2, returnMapType = 1,
            defaultMap = 0, duplicateAction = 2, patternMatch = 1, requiredFields = 1;
  int32_t retryTime = 300;
  char mapping[32] = "1=1;8=8";
  char returnMapping[8] = "";
  // The quotes of both kinds in the qualification must come back as they were, whatever the writer
  // does to put them into XML.
  char matchQual[32] = "'1' = \"x\"";
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  QZTimestamp modified = 1700000400;
  char help[8] = "help";
};

// A pool written without the last changer and the help text: ReadBack passes null in the same
// places, so the second write leaves out the same members as the first.
struct PoolFixture : KindFixture {
  const char *Name() const override { return "distributed_pool"; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    return SetDSOPoolToXML(d, whole, name, &enabled, &defaultPool, &threads, connection, &polling,
                           &interval, owner, nullptr, &modified, nullptr, diary, nullptr, version,
                           s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    QZULong32 gotEnabled = 0, gotDefault = 0, gotThreads = 0, gotPolling = 0, gotInterval = 0;
    QZULong32 gotVersion = 0;
    char *gotConnection = nullptr, *gotDiary = nullptr;
    QZAccessNameType gotOwner = "";
    QZTimestamp gotModified = 0;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetDSOPoolFromXML(stream, name, nullptr, &gotEnabled, &gotDefault, &gotThreads,
                                &gotConnection, &gotPolling, &gotInterval, gotOwner, nullptr,
                                &gotModified, nullptr, &gotDiary, nullptr, &gotVersion, &own),
              0)
        << StatusText(own);
    // Compared at the current version only. At an older version these members are judged by the
    // second text, which still has to equal the first.
    if (version == nullptr) {
      EXPECT_EQ(gotDefault, 1u);
      EXPECT_EQ(gotThreads, 4u);
      EXPECT_EQ(static_cast<int32_t>(gotInterval), -5);  // a negative interval stays negative
      EXPECT_STREQ(gotConnection, connection);
    }
    // Read as unsigned but written through a signed pointer, as with the retry time of the
    // mapping.
    int32_t threadsAgain = static_cast<int32_t>(gotThreads);
    EXPECT_EQ(SetDSOPoolToXML(d, 1, name, &gotEnabled, &gotDefault, &threadsAgain, gotConnection,
                              &gotPolling, &gotInterval, gotOwner, nullptr, &gotModified, nullptr,
                              gotDiary, nullptr, version, s),
              0);
    std::free(gotConnection);
    std::free(gotDiary);
    FreeQZStatusList(&own, 0);
  }

  char name[16] = "Pool 1";
  QZULong32 enabled = 1, defaultPool = 1, polling = 0;
  // Stored unsigned, -5 is 4294967295 - 4 = 4294967291. ReadBack casts it to a signed 32-bit
  // number to get -5 again, so a reader that stopped at the minus sign or clamped to 0 would fail.
  QZULong32 interval = static_cast<QZULong32>(-5);
  int32_t threads = 4;
  char connection[32] = "host=127.0.0.1;port=1";
  char owner[8] = "Demo";
  QZTimestamp modified = 1700000500;
  char diary[32] = "1700000000\x04" "Demo\x04" "made\x03";
};

TEST(DistributedRoundTrips, MappingAndPool) {
  MappingFixture mapping;
  PoolFixture pool;
  // A vector of base pointers lets one loop drive fixtures of different types; the fixtures are
  // locals of the test and outlive it.
  for (KindFixture *f : std::vector<KindFixture *>{&mapping, &pool}) {
    RunKind(*f, true);
    RunKindAtOlderVersions(*f);
  }
}

// ---- form data and lock blocks ----

struct FormDataFixture : KindFixture {
  // Has two texts and no members to compare one by one, so ReadBack relies on the second write: a
  // text that was changed while reading gives a different document.
  const char *Name() const override { return "form_data"; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    return SetSchemaDataToXML(d, whole, name, mapping, block, version, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    char *gotMapping = nullptr, *gotBlock = nullptr;
    QZULong32 gotVersion = 0;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetSchemaDataFromXML(stream, name, nullptr, &gotMapping, &gotBlock, &gotVersion, &own),
              0)
        << StatusText(own);
    EXPECT_EQ(SetSchemaDataToXML(d, 1, name, gotMapping, gotBlock, version, s), 0);
    std::free(gotMapping);
    std::free(gotBlock);
    FreeQZStatusList(&own, 0);
  }

  char name[16] = "Requests";
  // The text is markup itself and already has entities in it. One level of escaping too many or
  // too few would turn "&amp;" into "&" or "&amp;amp;" and show in the second document. The empty
  // element and the attribute must survive too.
  char mapping[128] = "<map a=\"1 &amp; 2\"><field id=\"8\">Short &lt;text&gt;</field><field id=\"1\"/></map>";
  char block[64] = "<rows><row>it's \"quoted\"</row></rows>";
};

/* A lock block whose definition is a file of bytes with zeros among them. */
struct LockBlockFixture : KindFixture {
  // The writer takes the definition as a file path, not as bytes, so the constructor puts the
  // pattern into a temporary file and keeps `bytes` for the comparison.
  LockBlockFixture() {
    // Every seventh byte is zero: 0, 7, 14 and so on up to 196, 29 of the 200. The first byte is
    // one of them, so code that treated the definition as a C string would see a length of 0. The
    // others equal their index, at most 199, so a shifted byte is noticed.
    for (size_t i = 0; i < sizeof(bytes); ++i) bytes[i] = static_cast<unsigned char>(i % 7 == 0 ? 0 : i);
    path = TempPath("lock_block_definition.bin");
    FILE *file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes, 1, sizeof(bytes), file);
    std::fclose(file);
    objects.numItems = 3;
    objects.objectInfoList = static_cast<QZObjectInfoStruct *>(std::calloc(3, sizeof(QZObjectInfoStruct)));
    // Each type is a kind number with XML_ITEM_FLAG set in addition. The kinds 1, 12 and 5 are not
    // in ascending order, so sorting the list would change the text.
    const QZULong32 types[3] = {XML_ITEM_FLAG | 1, XML_ITEM_FLAG | 0x0C, XML_ITEM_FLAG | 5};
    for (QZULong32 i = 0; i < 3; ++i) {
      objects.objectInfoList[i].type = types[i];
      // Gives "object 0" to "object 2", limited to the size of the name array.
      std::snprintf(objects.objectInfoList[i].name, sizeof(QZNameType), "object %u", i);
    }
    // Only the second entry has a subtype; the other two keep the zero from calloc, so both cases
    // are written.
    objects.objectInfoList[1].subType = 2;
  }
  ~LockBlockFixture() override {
    FreeQZObjectInfoList(&objects, 0);
    // The file has to last as long as the fixture, because every Write opens it again by its path.
    std::remove(path.c_str());
  }
  const char *Name() const override { return "lock_block"; }
  int Write(QZXMLOutputDoc *d, unsigned char whole, QZULong32 *version, QZStatusList *s) override {
    return SetLockBlockToXML(d, whole, name, &objects, const_cast<char *>(path.c_str()), version, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZULong32 *version,
                QZStatusList *s) override {
    QZObjectInfoList got{};
    char *definition = nullptr;
    QZULong32 gotVersion = 0, size = 0;
    int encoding = 0;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetLockBlockFromXML(stream, name, &got, &definition, &gotVersion, &encoding, &size, &own),
              0)
        << StatusText(own);
    ASSERT_EQ(got.numItems, 3u);
    EXPECT_EQ(got.objectInfoList[1].subType, 2u);
    EXPECT_STREQ(got.objectInfoList[2].name, "object 2");
    EXPECT_GT(encoding, 0);
    // Every byte, zeros included, and the count of them; the document
    // version is the one written.
    EXPECT_EQ(gotVersion, version != nullptr ? *version : 0u);
    // Asserted first, since memcmp and the check after it would read past a definition that came
    // back shorter than 200 bytes.
    ASSERT_EQ(size, sizeof(bytes));
    EXPECT_EQ(std::memcmp(definition, bytes, sizeof(bytes)), 0);
    // The reader puts a zero behind the last byte, outside the reported size, so the buffer has at
    // least 201 bytes for 200 bytes of data.
    EXPECT_EQ(definition[sizeof(bytes)], '\0');
    // The second write needs a file too, so the bytes just read are saved under another name. That
    // way the text comes from what was read and not from the fixture's own file, and the copy is
    // removed once it is written.
    std::string again = TempPath("lock_block_again.bin");
    FILE *file = std::fopen(again.c_str(), "wb");
    std::fwrite(definition, 1, size, file);
    std::fclose(file);
    EXPECT_EQ(SetLockBlockToXML(d, 1, name, &got, const_cast<char *>(again.c_str()), version, s), 0);
    std::remove(again.c_str());
    FreeQZObjectInfoList(&got, 0);
    FreeQZStatusList(&own, 0);
  }

  char name[16] = "Locked";
  unsigned char bytes[200];
  std::string path;
  QZObjectInfoList objects{};
};

TEST(DataRoundTrips, FormDataAndLockBlock) {
  FormDataFixture formData;
  LockBlockFixture lockBlock;
  for (KindFixture *f : std::vector<KindFixture *>{&formData, &lockBlock}) {
    RunKind(*f, true);
    RunKindAtOlderVersions(*f);
  }
}

// ---- several objects in application blocks ----

/* Header, a form and a menu in block "A", a container and a pool in block
 * "B", a mapping outside any block, footer; read whole and by subsets. */
TEST(MultiObjectDocuments, ApplicationBlocksAndRequestedSubsets) {
  // This test drives Parser itself instead of going through RunRoundTrip, so it initialises the
  // XML library before the first parse.
  QZStatusList init = {0, nullptr};
  ASSERT_EQ(InitXMLParser(&init), 0);
  FreeQZStatusList(&init, 0);
  FormFixture form(QZ_SCHEMA_JOIN, true);
  MenuFixture menu("list_menu", ListMenu());
  ContainerFixture container;
  PoolFixture pool;
  MappingFixture mapping;
  std::string text;
  // Appends one object as a piece without header and footer. The ASSERT leaves only this lambda,
  // so after a failure the test goes on with that piece missing, and the count of 5 below fails.
  auto add = [&](KindFixture *f) {
    Written piece;
    ASSERT_EQ(f->Write(&piece.document, 0, nullptr, &piece.status), 0) << StatusText(piece.status);
    text += piece.Text();
  };
  // The header and footer are written to outputs of their own, so that the pieces and the
  // hand-written application tags can be put between them.
  Written header, footer;
  ASSERT_EQ(SetDocHeaderToXML(&header.document, 1, &header.status), 0);
  ASSERT_EQ(SetDocFooterToXML(&footer.document, 1, &footer.status), 0);
  text = header.Text() + "<application name=\"A\">";
  add(&form);
  add(&menu);
  text += "</application><application name=\"B\">";
  add(&container);
  add(&pool);
  text += "</application>";
  // Added after block "B" is closed, so the mapping is a direct child of the document and shows
  // that objects inside and outside blocks can be mixed.
  add(&mapping);
  text += footer.Text();
  EXPECT_EQ(XmllintProblems(text), "") << text;

  Parser parser;
  ASSERT_EQ(parser.ParseText(text), 0) << StatusText(parser.status);
  // Form, menu, container, pool and mapping; the two application elements are not items
  // themselves.
  ASSERT_EQ(parser.parsed.numItems, 5u);
  // Each object is found in its own block only.
  Written out;
  QZStatusList own = {0, nullptr};
  // The menu is in block "A". Asking for it in "B" must give the result 2 with 8945 as the first
  // status number, although an object of that kind and name is in the document.
  EXPECT_EQ(GetMenuFromXML(&parser.stream, menu.name, const_cast<char *>("B"), nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &own),
            2);
  EXPECT_EQ(FirstNumber(own), 8945);
  // The list is used again for the next calls, so its messages are released first.
  FreeQZStatusList(&own, 0);
  QZCharMenuStruct got{};
  // The same request with the right block. Only the definition is asked for; the null results are
  // skipped.
  EXPECT_EQ(GetMenuFromXML(&parser.stream, menu.name, const_cast<char *>("A"), nullptr, &got,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &own),
            0);
  EXPECT_TRUE(defst::Equal(got, menu.menu));
  FreeQZCharMenuStruct(&got, 0);

  // Subsets: the form and the pool; then the mapping alone.
  QZStructItemStruct wanted[2] = {};
  wanted[0].type = QZXML_KIND_FORM;
  std::strcpy(wanted[0].name, form.name);
  wanted[1].type = QZXML_KIND_DSO_POOL;
  std::strcpy(wanted[1].name, pool.name);
  // The list points at the local array `wanted` and owns nothing, so the array must live through
  // the parse and there is nothing to free.
  QZStructItemList requested = {2, wanted};
  // The same parser reads the same text again, this time limited to the request. The result must
  // hold 2 items, not 5 or the earlier ones plus 2.
  ASSERT_EQ(parser.ParseText(text, &requested), 0) << StatusText(parser.status);
  ASSERT_EQ(parser.parsed.numItems, 2u);
  EXPECT_EQ(parser.parsed.structItemList[0].type, QZXML_KIND_FORM);
  EXPECT_EQ(parser.parsed.structItemList[1].type, QZXML_KIND_DSO_POOL);
  // Reads the form with no block name, although it sits in block "A", so a null block finds
  // objects inside blocks. The checks within ReadBack do the work; the text in `out` is not
  // compared.
  form.ReadBack(&parser.stream, &out.document, nullptr, &out.status);
  // The container is in the text but was not requested, so after the limited parse it must be
  // reported with the result 2, as the menu was in the wrong block.
  EXPECT_EQ(GetContainerFromXML(&parser.stream, container.name, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &own),
            2);
  FreeQZStatusList(&own, 0);
  // The request still points at `wanted`, so filling entry 0 again below changes it. The count of
  // 1 hides entry 1, which still names the pool.
  requested = {1, wanted};
  wanted[0].type = QZXML_KIND_DSO_MAPPING;
  std::strcpy(wanted[0].name, mapping.name);
  ASSERT_EQ(parser.ParseText(text, &requested), 0) << StatusText(parser.status);
  ASSERT_EQ(parser.parsed.numItems, 1u);
  EXPECT_STREQ(parser.parsed.structItemList[0].name, mapping.name);
}

}  // namespace
}  // namespace xmltest
