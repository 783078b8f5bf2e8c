/*
 * Golden variants of the rows that the row files leave to hand-written
 * code: group names, archive targets, display-instance lists, menus and
 * their items, localized requests, server events, the unions of
 * definitions, workflow attachments, support files, XML documents and
 * handles, complex-entry records, bulk results and entry blocks.
 */
#include <string>

/* Before the round trips of variant_cases.h, which name these overloads. */
#include "variant_layouts_admin.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using namespace std::string_literals;
using qzjni_test::Dup;
using qzjni_test::New;
using qzjni_test::VariantTest;

class AdminLayouts : public VariantTest {};

template <class T>
T Zero() {
  T value;
  std::memset(&value, 0, sizeof value);
  return value;
}
template <class T>
void Nothing(T *, QZBoolean) {}

/* ---- groups, permissions, users, locks ---- */

void FreeGroup(QZGroupInfoStruct *group, QZBoolean) { FreeQZAccessNameList(&group->groupName, QZ_FALSE); }

QZGroupInfoStruct Group(std::initializer_list<const char *> names) {
  auto group = Zero<QZGroupInfoStruct>();
  group.groupId = 7;
  group.groupType = 1;
  group.groupCategory = 2;
  group.groupName.numItems = static_cast<uint32_t>(names.size());
  group.groupName.accessNameList =
      names.size() == 0 ? nullptr : static_cast<QZAccessNameType *>(std::calloc(names.size(), sizeof(QZAccessNameType)));
  int i = 0;
  for (const char *name : names) std::strcpy(group.groupName.accessNameList[i++], name);
  return group;
}

TEST_F(AdminLayouts, EveryGroupNameTravels) {
  /* The first name where a reader of one name looks, the others after the
   * category. */
  QZGroupInfoStruct three = Group({"Admin", "Support", "Sales"});
  RoundTrip(three, "{7,1,\"Admin\",2,{\"Support\",\"Sales\"}}", FreeGroup);
  FreeGroup(&three, QZ_FALSE);
  QZGroupInfoStruct one = Group({"Admin"});
  RoundTrip(one, "{7,1,\"Admin\",2,null}", FreeGroup);
  FreeGroup(&one, QZ_FALSE);
  QZGroupInfoStruct none = Group({});
  RoundTrip(none, "{7,1,null,2,null}", FreeGroup);
  /* A variant of four elements gives one name, cut to the slot. */
  QZGroupInfoStruct read;
  Read("{7,1,\"" + std::string(300, 'g') + "\",2}", read);
  ASSERT_EQ(read.groupName.numItems, 1u);
  EXPECT_EQ(std::strlen(read.groupName.accessNameList[0]), size_t{QZ_MAX_ACCESS_NAME_SIZE});
  EXPECT_EQ(read.groupCategory, 2u);
  FreeGroup(&read, QZ_FALSE);
}

TEST_F(AdminLayouts, PermissionsUsersAndLocks) {
  QZPermissionList permissions;
  Read("{{3,2}}", permissions);
  ASSERT_EQ(permissions.numItems, 1u);
  EXPECT_EQ(permissions.permissionList[0].groupId, 3u);
  EXPECT_EQ(permissions.permissionList[0].permissions, static_cast<uint32_t>(QZ_PERMISSION_CHANGE));
  FreeQZPermissionList(&permissions, QZ_FALSE);

  QZPermissionListList lists;
  Read("{{}}", lists);
  ASSERT_EQ(lists.numItems, 1u);
  EXPECT_EQ(lists.permissionListList[0].numItems, 0u);
  EXPECT_EQ(lists.permissionListList[0].permissionList, nullptr);
  FreeQZPermissionListList(&lists, QZ_FALSE);

  QZUserInfoList users;
  Read("{{\"a\",1,2,3,\"a@x\"},{\"b\",4,5,6,null},{\"c\",7,8,9,\"c@x\"}}", users);
  RoundTrip(users, "{{\"a\",1,2,3,\"a@x\"},{\"b\",4,5,6,null},{\"c\",7,8,9,\"c@x\"}}", FreeQZUserInfoList);
  FreeQZUserInfoList(&users, QZ_FALSE);

  QZWorkflowLockStruct lock;
  Read("{2,\"" + std::string(40, 'k') + "\"}", lock);
  EXPECT_EQ(lock.lockType, 2);
  EXPECT_EQ(std::string(lock.lockKey), std::string(QZ_MAX_PASSWORD_SIZE, 'k'));
}

/* ---- archive and audit settings, schedules, display instances ---- */

TEST_F(AdminLayouts, ArchiveTargetFollowsTheArchiveType) {
  auto toForm = Zero<QZArchiveInfoStruct>();
  toForm.enable = 1;
  toForm.archiveType = 1;
  std::strcpy(toForm.archiveDest.formName, "Archive form");
  toForm.archiveTime = {1, 2, 3, 4};
  std::strcpy(toForm.archiveFrom, "Source");
  RoundTrip(toForm, "{1,1,\"Archive form\",{1,2,3,4},{0,null},\"Source\"}", FreeQZArchiveInfoStruct);
  for (uint32_t type : {4u, 8u, 9u}) {
    auto toDirectory = Zero<QZArchiveInfoStruct>();
    toDirectory.archiveType = type;
    toDirectory.archiveDest.dirPath = Dup("/var/archive");
    RoundTrip(toDirectory, "{0," + std::to_string(type) + ",\"/var/archive\",{0,0,0,0},{0,null},\"\"}",
              FreeQZArchiveInfoStruct);
    FreeQZArchiveInfoStruct(&toDirectory, QZ_FALSE);
  }
  /* A null type keeps the present one, which decides how the target is
   * read. */
  auto kept = Zero<QZArchiveInfoStruct>();
  kept.archiveType = 8;
  jobject variant = Parse("{1,null,\"/dir\"}");
  fromVariant(nullptr, kept, variant);
  env->DeleteLocalRef(variant);
  ASSERT_NE(kept.archiveDest.dirPath, nullptr);
  EXPECT_STREQ(kept.archiveDest.dirPath, "/dir");
  /* A new type of another kind lets the old path go: the release routine
   * then reads a form name. */
  variant = Parse("{1,1,\"Form\"}");
  fromVariant(nullptr, kept, variant);
  env->DeleteLocalRef(variant);
  EXPECT_STREQ(kept.archiveDest.formName, "Form");
  FreeQZArchiveInfoStruct(&kept, QZ_FALSE);
}

TEST_F(AdminLayouts, SchedulesAuditsAndDisplayInstances) {
  QZDayStruct day = {static_cast<int32_t>(0x80000001u), 2, 3, 4};
  RoundTrip(day, "{-2147483647,2,3,4}", Nothing<QZDayStruct>);

  auto audit = Zero<QZAuditInfoStruct>();
  audit.enable = 1;
  audit.style = 2;
  std::strcpy(audit.formName, "Audit");
  audit.auditOnlyChangedFields = 1;
  RoundTrip(audit, "{1,2,\"Audit\",{0,null},1}", FreeQZAuditInfoStruct);
  QZAuditInfoStruct four;
  Read("{1,2,\"Audit\",{0,null}}", four);
  EXPECT_EQ(four.auditOnlyChangedFields, 0u);

  /* Two views; the common properties stay on the C side. */
  auto instances = Zero<QZDisplayInstanceList>();
  instances.commonProps.numItems = 1;
  instances.commonProps.propList = New<QZPropStruct>();
  instances.commonProps.propList->prop = 9;
  instances.numItems = 2;
  instances.dInstanceList = static_cast<QZDisplayInstanceStruct *>(std::calloc(2, sizeof(QZDisplayInstanceStruct)));
  instances.dInstanceList[0].vui = 1;
  instances.dInstanceList[0].props.numItems = 1;
  instances.dInstanceList[0].props.propList = New<QZPropStruct>();
  instances.dInstanceList[0].props.propList->prop = 5;
  instances.dInstanceList[0].props.propList->value.dataType = QZ_DATA_TYPE_INTEGER;
  instances.dInstanceList[0].props.propList->value.u.intVal = 3;
  instances.dInstanceList[1].vui = 2;
  RoundTrip(instances, "{{{1,{{5,{2,3}}}},{2,{}}}}", FreeQZDisplayInstanceList);
  FreeQZDisplayInstanceList(&instances, QZ_FALSE);

  QZPropListList props;
  Read("{{}}", props);
  RoundTrip(props, "{{}}", FreeQZPropListList);
  FreeQZPropListList(&props, QZ_FALSE);
}

/* ---- character menus ---- */

TEST_F(AdminLayouts, MenusOfEveryKind) {
  auto none = Zero<QZCharMenuStruct>();
  RoundTrip(none, "{0,null}", FreeQZCharMenuStruct);
  QZCharMenuStruct unknown;
  Read("{7,\"x\"}", unknown);
  EXPECT_EQ(unknown.menuType, 7u);
  EXPECT_EQ(unknown.u.menuList.charMenuList, nullptr);

  /* A list of a value and a child menu, which nests. */
  const std::string list = "{1,{{\"A\",1,\"a\"},{\"B\",2,{1,{{\"C\",1,\"c\"}}}},{\"D\",0,null}}}";
  QZCharMenuStruct menu;
  Read(list, menu);
  ASSERT_EQ(menu.u.menuList.numItems, 3u);
  ASSERT_NE(menu.u.menuList.charMenuList[1].u.childMenu, nullptr);
  RoundTrip(menu, list, FreeQZCharMenuStruct);
  FreeQZCharMenuStruct(&menu, QZ_FALSE);

  /* Query: the five label slots always travel; more ids are ignored. */
  const std::string query = "{2,{\"F\",\"srv\",{0,null},{11,12,0,0,0},8,true,\"S\",\"srv2\"}}";
  RoundTrip(menu = [&] {
    QZCharMenuStruct m;
    Read(query, m);
    return m;
  }(), query, FreeQZCharMenuStruct);
  FreeQZCharMenuStruct(&menu, QZ_FALSE);
  Read("{2,{\"F\",\"srv\",null,{1,2,3,4,5,6,7}}}", menu);
  EXPECT_EQ(menu.u.menuQuery.labelField[4], 5u);
  FreeQZCharMenuStruct(&menu, QZ_FALSE);

  const std::string sql = "{4,{\"srv\",\"select 1\",{1,-2,0,0,0},3}}";
  Read(sql, menu);
  EXPECT_EQ(menu.u.menuSQL.labelIndex[1], -2);
  RoundTrip(menu, sql, FreeQZCharMenuStruct);
  FreeQZCharMenuStruct(&menu, QZ_FALSE);

  for (const char *golden : {"{3,{1,\"menu.txt\"}}", "{5,{\"M\",{},{},{},\"srv\",\"F\"}}",
                             "{6,{\"srv\",1,2,1,{3,true}}}", "{6,{\"srv\",1,2,2,{4,\"F\"}}}",
                             "{6,{\"srv\",1,2,3,null}}"}) {
    Read(golden, menu);
    RoundTrip(menu, golden, FreeQZCharMenuStruct);
    FreeQZCharMenuStruct(&menu, QZ_FALSE);
  }
}

TEST_F(AdminLayouts, ADeepMenuEndsWithAFaultNotAStackOverflow) {
  std::string deep = "{1,{{\"x\",1,\"leaf\"}}}";
  for (int i = 0; i < kMaxVariantDepth + 10; ++i) deep = "{1,{{\"x\",2," + deep + "}}}";
  ClearVariantFault();
  QZCharMenuStruct menu;
  Read(deep, menu);
  EXPECT_EQ(VariantFault(), kVariantTooDeep);
  ClearVariantFault();
  FreeQZCharMenuStruct(&menu, QZ_FALSE);
}

/* ---- localized requests, server information, events, dates ---- */

TEST_F(AdminLayouts, LocalizedRequestsCarryTheirWorkflowPosition) {
  /* Both numbers of a message's position travel both ways. */
  QZLocalizedRequestStruct request;
  Read("{\"Link\",1,4,5}", request);
  EXPECT_EQ(request.u.workflow.ifElse, 4);
  EXPECT_EQ(request.u.workflow.action, 5);
  RoundTrip(request, "{\"Link\",1,4,5}", Nothing<QZLocalizedRequestStruct>);
  RoundTrip(request = Zero<QZLocalizedRequestStruct>(), "{\"\",0,null,null}", Nothing<QZLocalizedRequestStruct>);
  for (const char *golden : {"{\"Filter\",2,0,1}", "{\"Help\",5,536870913,null}", "{\"Report\",8,7,null}",
                             "{\"Other\",15,7,null}", "{\"Plain\",3,null,null}"}) {
    Read(golden, request);
    RoundTrip(request, golden, Nothing<QZLocalizedRequestStruct>);
  }
}

TEST_F(AdminLayouts, RequestListsEventsAndDates) {
  jintArray ints = env->NewIntArray(3);
  const jint values[] = {1, -1, 3};
  env->SetIntArrayRegion(ints, 0, 3, values);
  QZServerInfoRequestList fromInts = Zero<QZServerInfoRequestList>();
  fromVariant(nullptr, fromInts, ints);
  QZServerInfoRequestList fromBoxes;
  Read("{1,null,3}", fromBoxes);
  ASSERT_EQ(fromInts.numItems, 3u);
  ASSERT_EQ(fromBoxes.numItems, 3u);
  EXPECT_EQ(fromInts.serverInfoRequestList[1], 4294967295u);
  EXPECT_EQ(fromBoxes.serverInfoRequestList[1], 0u);
  EXPECT_EQ(fromInts.serverInfoRequestList[2], fromBoxes.serverInfoRequestList[2]);
  FreeQZServerInfoRequestList(&fromInts, QZ_FALSE);
  FreeQZServerInfoRequestList(&fromBoxes, QZ_FALSE);

  auto events = Zero<QZConfigSvrEvents>();
  events.events[0] = 1;
  events.events[15] = 7;
  RoundTrip(events, "{{true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,true}}",
            Nothing<QZConfigSvrEvents>);
  /* A shorter boolean[] sets the leading flags only. */
  jbooleanArray flags = env->NewBooleanArray(2);
  const jboolean set[] = {JNI_FALSE, JNI_TRUE};
  env->SetBooleanArrayRegion(flags, 0, 2, set);
  jobjectArray holder = Arr({flags});
  fromVariant(nullptr, events, holder);
  EXPECT_EQ(events.events[0], 0);
  EXPECT_EQ(events.events[1], 1);
  EXPECT_EQ(events.events[15], 7);

  QZDateStruct date = {1582, 10, 15};
  RoundTrip(date, "{1582,10,15}", Nothing<QZDateStruct>);
}

/* ---- definitions ---- */

TEST_F(AdminLayouts, UnionsOfDefinitions) {
  const struct {
    const char *golden;
  } kMappings[] = {{"{1,null}"}, {"{2,{3,536870913}}"}, {"{3,{\"col\"}}"}, {"{4,{\"vcol\"}}"},
                   {"{5,{\"Src\",1,2}}"}, {"{6,null}"}};
  for (const auto &c : kMappings) {
    QZFieldMappingStruct mapping;
    Read(c.golden, mapping);
    RoundTrip(mapping, c.golden, Nothing<QZFieldMappingStruct>);
  }
  for (const char *golden : {"{0,null}", "{1,null}", "{4,null}", "{3,{\"T\",\"K\"}}", "{5,{\"V\",\"T\"}}",
                             "{2,{\"A\",\"B\",{5,{9}},1}}"}) {
    QZCompoundSchema form;
    Read(golden, form);
    EXPECT_EQ(ShowAndDrop(toVariant(nullptr, form)), std::string(golden) == "{2,{\"A\",\"B\",{5,{9}},1}}"
                                                             ? "{2,{\"A\",\"B\",{5,9},1}}"
                                                             : golden);
    FreeQZCompoundSchema(&form, QZ_FALSE);
  }
  QZCompoundSchema view;
  Read("{3,{\"" + std::string(2100, 't') + "\",\"K\"}}", view);
  EXPECT_EQ(std::strlen(view.u.view.tableName), 2047u);

  for (const char *golden : {"{\"L\",\"D\",3,{0,\"Obj\"}}", "{\"L\",null,3,{1,{{1,2},{2,5}}}}", "{null,null,3,{2,null}}"}) {
    QZReferenceStruct reference;
    Read(golden, reference);
    RoundTrip(reference, golden, FreeQZReferenceStruct);
    FreeQZReferenceStruct(&reference, QZ_FALSE);
  }
  for (const char *golden : {"{1,300}", "{2,{1,2,3,4}}", "{3,null}"}) {
    QZEscalationTmStruct time;
    Read(golden, time);
    RoundTrip(time, golden, Nothing<QZEscalationTmStruct>);
  }
}

TEST_F(AdminLayouts, WorkflowAttachmentsAndIntegerLists) {
  QZWorkflowConnectStruct connect;
  Read("{1,null}", connect);
  EXPECT_EQ(connect.u.schemaList, nullptr);
  Read("{1,{\"A\",\"B\"}}", connect);
  ASSERT_NE(connect.u.schemaList, nullptr);
  EXPECT_EQ(connect.u.schemaList->numItems, 2u);
  RoundTrip(connect, "{1,{\"A\",\"B\"}}", FreeQZWorkflowConnectStruct);
  FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
  Read("{2,{\"A\"}}", connect);
  EXPECT_EQ(connect.u.schemaList, nullptr);

  jintArray ints = env->NewIntArray(2);
  const jint values[] = {3, 4};
  env->SetIntArrayRegion(ints, 0, 2, values);
  auto containers = Zero<QZContainerTypeList>();
  fromVariant(nullptr, containers, ints);
  RoundTrip(containers, "{3,4}", FreeQZContainerTypeList);
  FreeQZContainerTypeList(&containers, QZ_FALSE);
  QZReferenceTypeList references;
  Read("{3,4}", references);
  RoundTrip(references, "{3,4}", FreeQZReferenceTypeList);
  FreeQZReferenceTypeList(&references, QZ_FALSE);

  const std::string inheritance = "{{{\"S\",true,1,{}}},{{\"T\",false,2,{{4,\"M\",\"I\",{7},1,2,3}}}}}";
  QZSchemaInheritanceListList lists;
  Read(inheritance, lists);
  RoundTrip(lists, inheritance, FreeQZSchemaInheritanceListList);
  FreeQZSchemaInheritanceListList(&lists, QZ_FALSE);
}

TEST_F(AdminLayouts, SupportFilesCrossAsTheirBytes) {
  /* A zero byte inside the content travels with the rest. */
  const std::string bytes("GIF\0\1x", 6);
  auto file = Zero<QZSupportFileInfoStruct>();
  file.fileType = 1;
  file.fileId = 2;
  file.timestamp = 3;
  file.bufSize = 6;
  file.buffer = static_cast<unsigned char *>(std::malloc(6));
  std::memcpy(file.buffer, bytes.data(), 6);
  const std::string golden = "{1,2,3,b\"" + bytes + "\",6}";
  RoundTrip(file, golden, FreeQZSupportFileInfoStruct);
  FreeQZSupportFileInfoStruct(&file, QZ_FALSE);
  QZSupportFileInfoStruct read;
  Read(golden, read);
  ASSERT_EQ(read.bufSize, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(read.buffer), 6), bytes);
  FreeQZSupportFileInfoStruct(&read, QZ_FALSE);
  /* A text gives its bytes; a size past them is cut to what came. */
  Read("{1,2,3,\"abc\",10}", read);
  EXPECT_EQ(read.bufSize, 3u);
  EXPECT_STREQ(reinterpret_cast<char *>(read.buffer), "abc");
  FreeQZSupportFileInfoStruct(&read, QZ_FALSE);
  Read("{1,2,3,null,10}", read);
  EXPECT_EQ(read.bufSize, 0u);
}

/* ---- XML documents, complex entries, bulk results ---- */

void FreeInput(QZXMLInputDoc *doc, QZBoolean) { std::free(doc->text); }
void FreeOutput(QZXMLOutputDoc *doc, QZBoolean) {
  if (doc->docType == 1 || doc->docType == 2) std::free(doc->output.text);
}

TEST_F(AdminLayouts, DocumentsAndHandles) {
  for (const char *golden : {"{1,\"<a/>\"}", "{2,\"in.xml\"}", "{3,\"urn:x\"}", "{4,null}"}) {
    QZXMLInputDoc input;
    Read(golden, input);
    RoundTrip(input, golden, FreeInput);
    FreeInput(&input, QZ_FALSE);
  }
  QZXMLInputDoc other;
  Read("{4,\"text\"}", other);
  EXPECT_EQ(other.docType, 4u);
  EXPECT_EQ(other.text, nullptr);
  for (const char *golden : {"{4,7}", "{1,null}", "{2,\"out.xml\"}", "{3,null}"}) {
    QZXMLOutputDoc output;
    Read(golden, output);
    RoundTrip(output, golden, FreeOutput);
    FreeOutput(&output, QZ_FALSE);
  }
  QZXMLParsedStream stream = nullptr;
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, stream)), "{null}");
  Read("{5}", stream);
  EXPECT_EQ(stream, nullptr);
}

TEST_F(AdminLayouts, BulkResultsAndEntryBlocks) {
  const std::string bulk = "{{1,{\"000000000000001\",{}}},{3,{{2,302,\"gone\",null}}},{0,null},{8,null}}";
  QZBulkEntryReturnList results;
  Read(bulk, results);
  RoundTrip(results, bulk, FreeQZBulkEntryReturnList);
  FreeQZBulkEntryReturnList(&results, QZ_FALSE);
  for (const char *golden : {"{{2,{}}}", "{{4,{\"2\",{}}}}", "{{5,{\"<r/>\",{}}}}", "{{6,{null,{{1,1,\"w\",null}}}}}",
                             "{{7,{}}}"}) {
    Read(golden, results);
    RoundTrip(results, golden, FreeQZBulkEntryReturnList);
    FreeQZBulkEntryReturnList(&results, QZ_FALSE);
  }

  QZEntryBlockStruct block;
  Read("{5,b\"abcde\"}", block);
  ASSERT_EQ(block.numItems, 5u);
  RoundTrip(block, "{5,b\"abcde\"}", FreeQZEntryBlockStruct);
  FreeQZEntryBlockStruct(&block, QZ_FALSE);
}

TEST_F(AdminLayouts, ComplexEntryRecords) {
  /* The five mapping names after the members a reader of eight knows. */
  const std::string getIn =
      "{{0,null},\"F\",1,2,3,4,{5},{{{0,null},\"C\",0,0,0,9,{},{},\"\",\"\",\"\",\"\",\"\"}},"
      "\"Doc\",\"Port\",\"Op\",\"In\",\"Out\"}";
  QZComplexEntryGetIn in;
  Read(getIn, in);
  EXPECT_STREQ(in.docMappingName, "Doc");
  EXPECT_STREQ(in.outputMapping, "Out");
  RoundTrip(in, getIn, FreeQZComplexEntryGetIn);
  FreeQZComplexEntryGetIn(&in, QZ_FALSE);

  QZComplexEntryGetOut out = Zero<QZComplexEntryGetOut>();
  RoundTrip(out, "{{},{},{},null}", FreeQZComplexEntryGetOut);
  const std::string nested = "{{\"1\"},{{8,{4,\"v\"}}},{{{{\"2\"},{},{},null}},{}},null}";
  Read(nested, out);
  EXPECT_EQ(out.numNested, 2u);
  RoundTrip(out, nested, FreeQZComplexEntryGetOut);
  FreeQZComplexEntryGetOut(&out, QZ_FALSE);

  /* Position 2 is the foreign key; the parent link never travels. */
  auto parent = Zero<QZComplexEntryCreate>();
  QZComplexEntryCreate create;
  const std::string createGolden =
      "{\"F\",\"srv\",12,{{\"C\",\"\",13,{},{},{0,{0,null}},{0,{0,null}},\"\",null}},{{8,{4,\"v\"}}},"
      "{1,{2,5}},{3,{4,\"k\"}},\"000000000000001\",null}";
  Read(createGolden, create);
  ASSERT_EQ(create.childList.numItems, 1u);
  create.childList.complexEntryCreateList[0].parent = &create;
  create.parent = &parent;
  EXPECT_EQ(create.keyId, 12u);
  RoundTrip(create, createGolden, FreeQZComplexEntryCreate);
  FreeQZComplexEntryCreate(&create, QZ_FALSE);

  QZComplexEntrySet set;
  const std::string setGolden = "{\"F\",\"srv\",{1,{2,5}},{3,{4,\"k\"}},12,{},{{8,{4,\"v\"}}},null}";
  Read(setGolden, set);
  set.parent = reinterpret_cast<QZComplexEntrySet *>(&parent);
  RoundTrip(set, setGolden, FreeQZComplexEntrySet);
  FreeQZComplexEntrySet(&set, QZ_FALSE);
}

}  // namespace
