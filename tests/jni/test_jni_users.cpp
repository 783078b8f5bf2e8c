/*
 * Users, groups, roles, localized values and requests, alerts, external
 * field candidates, export items, references and reference types through
 * the object peers in a live virtual machine (-Xcheck:jni).
 */
#include <string>

#include "limit_peers.h"
#include "local_refs.h"
#include "object_cases.h"
#include "user_peers.h"

namespace {

using namespace qzjni;
using qzjni_test::ClassOf;
using qzjni_test::Dup;
using qzjni_test::JniTest;
using qzjni_test::Mid;
using qzjni_test::TextOf;

// The helpers read Java fields by their exact name and type signature on the object's own class.
// Renaming a field in Java, or changing its type, makes GetFieldID return null with an exception
// pending, so the names used in the tests must follow the Java classes.
class Results : public JniTest {
 protected:
  // The arguments travel through the C variable argument list of NewObject, where nothing converts
  // them to the constructor's signature. A Java int needs a 32-bit argument here; a nullptr
  // arrives as a null reference.
  template <class... A>
  jobject Make(int cls, int ctor, A... args) {
    return qzjni_test::Checked(env, env->NewObject(ClassOf(cls), Mid(cls, ctor), args...));
  }
  // The array starts out filled with null, and a null item is stored like any other, which is how
  // the tests place gaps in the middle of a list.
  jobjectArray ArrayOf(int cls, std::initializer_list<jobject> items) {
    jobjectArray a = env->NewObjectArray(static_cast<jsize>(items.size()), ClassOf(cls), nullptr);
    jsize i = 0;
    for (jobject item : items) {
      env->SetObjectArrayElement(a, i++, item);
    }
    return a;
  }
  jobject Field(jobject o, const char *name, const char *sig) {
    return env->GetObjectField(o, env->GetFieldID(env->GetObjectClass(o), name, sig));
  }
  // A null String reads as "(null)", so that it can be told from an empty one: a missing e-mail
  // address is expected as "(null)", a missing group name as "".
  std::string StrField(jobject o, const char *name) {
    jobject s = Field(o, name, "Ljava/lang/String;");
    return s == nullptr ? "(null)" : AsStr(s);
  }
  int IntField(jobject o, const char *name) {
    return env->GetIntField(o, env->GetFieldID(env->GetObjectClass(o), name, "I"));
  }
  long long LongField(jobject o, const char *name) {
    return env->GetLongField(o, env->GetFieldID(env->GetObjectClass(o), name, "J"));
  }
  // A null timestamp gives -1, the same as a timestamp of -1. Where absence itself matters, the
  // tests compare the field with nullptr instead.
  long long Seconds(jobject timestamp) {
    return timestamp == nullptr ? -1 : LongField(timestamp, "m_timestamp");
  }
};

TEST_F(Results, UsersGroupsAndRoles) {
  QZUserInfoStruct users[2] = {};
  // The negative connect time checks that times stay signed on their way into the Java long. The
  // e-mail address is a heap copy; the rest of the list lies on the stack.
  users[0] = {"Demo", -5, 2000000000, 2, Dup("demo@example.org")};
  users[1] = {"Guest", 0, 1, 0, nullptr};
  QZUserInfoList userList = {2, users};
  jobjectArray u = JUserInfo::NewObjects(&userList);
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(Length(u), 2);
  jobject first = At(u, 0);
  EXPECT_EQ(StrField(first, "m_userName"), "Demo");
  EXPECT_EQ(LongField(first, "m_connectTime"), -5);
  EXPECT_EQ(LongField(first, "m_lastAccess"), 2000000000);
  EXPECT_EQ(IntField(first, "m_defaultNotifyMech"), 2);
  EXPECT_EQ(StrField(first, "m_emailAddress"), "demo@example.org");
  EXPECT_EQ(StrField(At(u, 1), "m_emailAddress"), "(null)");
  // The one heap block of this list is released by hand, since the array and the list around it
  // are locals that a list free function must not touch.
  free(users[0].emailAddr);

  QZAccessNameType names[2] = {"Admins", "Alias"};
  // The first id does not fit a signed 32-bit int: Java sees the same bits as 4000000000 -
  // 4294967296 = -294967296. This group has two names, of which the first becomes m_groupName; the
  // second group has none and gets "".
  QZGroupInfoStruct groups[2] = {{4000000000u, 2, {2, names}, 1}, {3, 1, {0, nullptr}, 0}};
  QZGroupInfoList groupList = {2, groups};
  jobjectArray g = JGroupInfo::NewObjects(&groupList);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(IntField(At(g, 0), "m_groupID"), -294967296);
  EXPECT_EQ(StrField(At(g, 0), "m_groupName"), "Admins");
  EXPECT_EQ(IntField(At(g, 0), "m_groupCategory"), 1);
  EXPECT_EQ(StrField(At(g, 1), "m_groupName"), "");

  QZRoleInfoStruct roles[3] = {{1, "Manager", 2}, {2, "Clerk", 1}, {3000000000u, "", 0}};
  QZRoleInfoList roleList = {3, roles};
  jobjectArray r = JRoleInfo::NewObjects(&roleList);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(Length(r), 3);
  EXPECT_EQ(StrField(At(r, 0), "m_roleName"), "Manager");
  EXPECT_EQ(IntField(At(r, 0), "m_roleType"), 2);
  EXPECT_EQ(IntField(At(r, 2), "m_roleID"), static_cast<int>(3000000000u));

  /* Empty lists: no users, no groups, but a role array of length 0. */
  QZUserInfoList noUsers{};
  QZGroupInfoList noGroups{};
  QZRoleInfoList noRoles{};
  EXPECT_EQ(JUserInfo::NewObjects(&noUsers), nullptr);
  EXPECT_EQ(JGroupInfo::NewObjects(&noGroups), nullptr);
  jobjectArray none = JRoleInfo::NewObjects(&noRoles);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(Length(none), 0);
  // For roles a null list pointer and an empty list differ: the pointer gives null, the empty list
  // an array of length 0.
  EXPECT_EQ(JRoleInfo::NewObjects(nullptr), nullptr);
}

/* The numbers a request carries follow its message type. */
TEST_F(Results, LocalizedRequestsByMessageType) {
  // The expected pair per type: 1 and 2 carry the two small numbers 3 and 4, types 5, 8 and 15
  // carry 536870913 followed by 0, and types 3 and 0 carry nothing.
  struct Case {
    int type;
    QZLong32 first, second;
  } cases[] = {{1, 3, 4}, {2, 3, 4}, {5, 536870913, 0}, {8, 536870913, 0}, {15, 536870913, 0}, {3, 0, 0}, {0, 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    // The same three numbers go into each request, so the differences in the result come from the
    // message type alone.
    jobject request = Make(objc::JLocalizedRequestInfo, objm::JLocalizedRequestInfo::init_8, Str("Msg"), c.type, 3,
                           4, 536870913);
    QZLocalizedRequestStruct out;
    // The fill pattern makes an unwritten member visible. For type 3 both numbers must read 0,
    // which holds only if the conversion clears them itself.
    memset(&out, 0x5a, sizeof out);
    JLocalizedRequestInfo::GetQZStruct(request, &out);
    EXPECT_STREQ(out.name, "Msg");
    EXPECT_EQ(out.messageType, static_cast<QZULong32>(c.type));
    // The pair is read through u.workflow whatever the type, so for 5, 8 and 15 the check relies
    // on 536870913 lying where ifElse does.
    EXPECT_EQ(out.u.workflow.ifElse, c.first);
    EXPECT_EQ(out.u.workflow.action, c.second);
  }
  jobject one = Make(objc::JLocalizedRequestInfo, objm::JLocalizedRequestInfo::init_6, Str("Help"), 5);
  // The null element must still take up its place: the list has two entries, the second with
  // message type 0.
  jobjectArray array = ArrayOf(objc::JLocalizedRequestInfo, {one, nullptr});
  QZLocalizedRequestList list{};
  JLocalizedRequestInfo::GetQZList(array, &list);
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_STREQ(list.localizedRequestList[0].name, "Help");
  EXPECT_EQ(list.localizedRequestList[1].messageType, 0u);
  // A null array leaves the target as it was. The count stays 2 and the list still owns its
  // entries, so the single free below releases them.
  JLocalizedRequestInfo::GetQZList(nullptr, &list);
  EXPECT_EQ(list.numItems, 2u);
  FreeQZLocalizedRequestList(&list, 0);
}

TEST_F(Results, LocalizedValuesPairValuesAndTimestamps) {
  QZTimestamp stamps[3] = {100, -1, 2000000000};
  QZTimestampList timestamps = {3, stamps};
  // Without a value list the timestamps set the length: three stamps give three objects, each with
  // a null m_value.
  jobjectArray only = JLocalizedValueInfo::NewObjects(nullptr, &timestamps);
  ASSERT_NE(only, nullptr);
  ASSERT_EQ(Length(only), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Field(At(only, i), "m_value", "Lcom/vexo/qzsys/api/Value;"), nullptr);
    EXPECT_EQ(Seconds(Field(At(only, i), "m_timestamp", "Lcom/vexo/qzsys/api/Timestamp;")), stamps[i]);
  }
  QZValueStruct values[2] = {};
  values[0].dataType = QZ_DATA_TYPE_CHAR;
  values[0].u.charVal = Dup("Hallo");
  values[1].dataType = QZ_DATA_TYPE_INTEGER;
  values[1].u.intVal = 7;
  QZValueList valueList = {2, values};
  // With both lists present the values set the length. Two values against three stamps give two
  // objects, and the stamp 2000000000 is dropped.
  jobjectArray both = JLocalizedValueInfo::NewObjects(&valueList, &timestamps);
  ASSERT_EQ(Length(both), 2);
  // The value read back holds its own copy of the text, so it and values[0] are freed separately
  // below; the integer in values[1] owns nothing.
  QZValueStruct back{};
  JValue::GetValue(Field(At(both, 0), "m_value", "Lcom/vexo/qzsys/api/Value;"), &back);
  EXPECT_EQ(TextOf(back), TextOf(values[0]));
  EXPECT_EQ(Seconds(Field(At(both, 1), "m_timestamp", "Lcom/vexo/qzsys/api/Timestamp;")), -1);
  /* Values without timestamps. */
  jobjectArray untimed = JLocalizedValueInfo::NewObjects(&valueList, nullptr);
  EXPECT_EQ(Field(At(untimed, 1), "m_timestamp", "Lcom/vexo/qzsys/api/Timestamp;"), nullptr);
  EXPECT_EQ(JLocalizedValueInfo::NewObjects(nullptr, nullptr), nullptr);
  /* A timestamp list shorter than the values is never read past its end. */
  QZTimestampList shorter = {1, static_cast<QZTimestamp *>(calloc(1, sizeof(QZTimestamp)))};
  // The block holds exactly one stamp, so fetching a second one for the second value would leave
  // the allocation. That value has to end up with a null timestamp.
  shorter.timestampList[0] = 100;
  jobjectArray partly = JLocalizedValueInfo::NewObjects(&valueList, &shorter);
  ASSERT_EQ(Length(partly), 2);
  EXPECT_EQ(Seconds(Field(At(partly, 0), "m_timestamp", "Lcom/vexo/qzsys/api/Timestamp;")), 100);
  EXPECT_EQ(Field(At(partly, 1), "m_timestamp", "Lcom/vexo/qzsys/api/Timestamp;"), nullptr);
  FreeQZTimestampList(&shorter, 0);
  FreeQZValueStruct(&back, 0);
  FreeQZValueStruct(&values[0], 0);
}

TEST_F(Results, AlertMessages) {
  // The timestamp and both numbers are passed by pointer so that null can mean absent. An absent
  // number becomes 0 and an absent text "", while an absent timestamp stays null.
  jobject empty = JAlertMessageInfo::NewObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Field(empty, "timestamp", "Lcom/vexo/qzsys/api/Timestamp;"), nullptr);
  EXPECT_EQ(IntField(empty, "sourceType"), 0);
  EXPECT_EQ(IntField(empty, "priority"), 0);
  for (const char *name : {"alertText", "sourceTag", "serverName", "serverAddr", "formName", "objectId"}) {
    EXPECT_EQ(StrField(empty, name), "") << name;
  }
  QZTimestamp when = 1700000000;
  QZULong32 source = 1, priority = 5;
  jobject full = JAlertMessageInfo::NewObject(&when, &source, &priority, "text", "tag", "srv", "10.0.0.1", "Form",
                                              "000000000000001");
  EXPECT_EQ(Seconds(Field(full, "timestamp", "Lcom/vexo/qzsys/api/Timestamp;")), when);
  EXPECT_EQ(IntField(full, "sourceType"), 1);
  EXPECT_EQ(IntField(full, "priority"), 5);
  EXPECT_EQ(StrField(full, "alertText"), "text");
  EXPECT_EQ(StrField(full, "serverAddr"), "10.0.0.1");
  EXPECT_EQ(StrField(full, "objectId"), "000000000000001");
}

TEST_F(Results, ExternalFieldCandidates) {
  QZFieldMappingStruct mappings[2] = {};
  mappings[0].fieldType = 1;
  mappings[1].fieldType = 1;
  QZFieldLimitStruct limits[2] = {};
  limits[0].dataType = QZ_DATA_TYPE_INTEGER;
  limits[0].u.intLimits = {1, 9};
  limits[1].dataType = QZ_DATA_TYPE_REAL;
  // The three lists run in parallel: mapping, limit and data type with the same index make up one
  // candidate. The types here match limits[i].dataType.
  QZULong32 types[2] = {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_REAL};
  QZFieldMappingList mappingList = {2, mappings};
  QZFieldLimitList limitList = {2, limits};
  QZUnsignedIntList typeList = {2, types};
  jobjectArray a = JExtFieldCandidatesInfo::NewObjects(&mappingList, &limitList, &typeList);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Length(a), 2);
  QZFieldLimitStruct back{};
  JFieldLimitInfo::GetValue(Field(At(a, 0), "fieldLimit", "Lcom/vexo/qzsys/api/FieldLimit;"), &back);
  EXPECT_EQ(back.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  EXPECT_EQ(back.u.intLimits.rangeHigh, 9);
  EXPECT_NE(Field(At(a, 1), "mapping", "Lcom/vexo/qzsys/api/FieldMapping;"), nullptr);
  // A missing limit list makes the whole result null, and so does a missing limit for a single
  // candidate. A list that is merely too short, as below, costs just the elements it lacks.
  EXPECT_EQ(JExtFieldCandidatesInfo::NewObjects(&mappingList, nullptr, &typeList), nullptr);
  EXPECT_EQ(JExtFieldCandidatesInfo::NewObject(&mappings[0], nullptr, 2), nullptr);
  /* A shorter limit list leaves the later element null, never read past. */
  limitList.numItems = 1;
  // The count alone was lowered; the mapping list still has two entries and sets the length of 2.
  jobjectArray shorter = JExtFieldCandidatesInfo::NewObjects(&mappingList, &limitList, &typeList);
  ASSERT_EQ(Length(shorter), 2);
  EXPECT_EQ(At(shorter, 1), nullptr);
}

TEST_F(Results, ExportItems) {
  jobjectArray selected = env->NewObjectArray(3, env->FindClass("java/lang/String"), nullptr);
  for (int i = 0; i < 3; ++i) {
    env->SetObjectArrayElement(selected, i, Str(("Field " + std::to_string(i)).c_str()));
  }
  jobjectArray emptySelection = env->NewObjectArray(0, env->FindClass("java/lang/String"), nullptr);
  jobject form = Make(objc::JStructItemInfo, objm::JStructItemInfo::init_4, 2, Str("Orders"), selected);
  // The selection is an empty array, not null. It is expected back as count 0 with a null
  // nameList, so readers must go by the count before touching the pointer.
  jobject menu = Make(objc::JStructItemInfo, objm::JStructItemInfo::init_4, 5, Str("Menu"), emptySelection);
  QZStructItemList list{};
  // The null in the middle must not shift what follows: entry 1 comes out with type 0 and an empty
  // name, and "Menu" stays at index 2.
  JStructItemInfo::GetQZList(ArrayOf(objc::JStructItemInfo, {form, nullptr, menu}), list);
  ASSERT_EQ(list.numItems, 3u);
  const QZStructItemStruct *items = list.structItemList;
  EXPECT_EQ(items[0].type, 2u);
  EXPECT_STREQ(items[0].name, "Orders");
  ASSERT_EQ(items[0].selectedElements.numItems, 3u);
  EXPECT_STREQ(items[0].selectedElements.nameList[2], "Field 2");
  EXPECT_EQ(items[1].type, 0u);
  EXPECT_EQ(items[1].name[0], '\0');
  EXPECT_STREQ(items[2].name, "Menu");
  EXPECT_EQ(items[2].selectedElements.numItems, 0u);
  EXPECT_EQ(items[2].selectedElements.nameList, nullptr);
  FreeQZStructItemList(&list, 0);
}

/* ---- references ---- */

std::string RefText(const QZReferenceStruct &r) {
  // Quotes mark a present text, so a null pointer, an empty text and the literal text (null) all
  // print differently. Comparing such strings avoids comparing pointers, which differ between a
  // list and its copy.
  auto text = [](const char *t) { return t == nullptr ? std::string("(null)") : "'" + std::string(t) + "'"; };
  std::string s = text(r.label) + " " + text(r.description) + " " + std::to_string(r.type) + " " +
                  std::to_string(r.reference.dataType) + " ";
  // The data type decides which union member may be read: reading the name of an external
  // reference would show the bytes of its group list and value.
  if (r.reference.dataType == QZ_REF_DATA_TYPE_NAME) {
    return s + r.reference.u.name;
  }
  if (r.reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
    const QZExtReferenceStruct &e = r.reference.u.extRef;
    s += "groups";
    for (QZULong32 i = 0; i < e.groupList.numItems; ++i) {
      s += " " + std::to_string(e.groupList.internalIdList[i]);
    }
    return s + " value " + TextOf(e.value);
  }
  // For another data type the union is left alone and the text ends after the number and a blank,
  // as in "'L' (null) 7 2 ".
  return s;
}

/* A list of references: by name, external with groups and a value,
 * external without groups, and one of an unknown data type. */
QZReferenceList References() {
  // The list and its texts, groups and values are on the heap, because the caller hands the whole
  // of it to FreeQZReferenceList.
  QZReferenceList list = {4, static_cast<QZReferenceStruct *>(calloc(4, sizeof(QZReferenceStruct)))};
  QZReferenceStruct *r = list.referenceList;
  // The empty braces leave the data type at 0, which is the by-name kind, so only the name has to
  // be filled in.
  r[0] = {Dup("Guide"), Dup("Help guide"), 32793, {}};
  strcpy(r[0].reference.u.name, "Orders Guide");
  r[1] = {Dup("Link"), nullptr, 32795, {}};
  r[1].reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  QZExtReferenceStruct &ext = r[1].reference.u.extRef;
  ext.groupList = {2, static_cast<QZInternalId *>(calloc(2, sizeof(QZInternalId)))};
  ext.groupList.internalIdList[0] = 1;
  // This id has its top bit set, so it comes back as 4000000000 only if the conversion keeps all
  // 32 bits both ways.
  ext.groupList.internalIdList[1] = 4000000000u;
  ext.value.dataType = QZ_DATA_TYPE_CHAR;
  ext.value.u.charVal = Dup("http://example.org/");
  r[2] = {nullptr, nullptr, 32795, {}};
  r[2].reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  r[3] = {Dup("Odd"), nullptr, 1, {}};
  r[3].reference.dataType = 2;
  return list;
}

TEST_F(Results, ReferencesBothWays) {
  QZReferenceList list = References();
  // The capture must be running before the conversion starts, since the fourth reference is
  // reported on standard output while the array is built.
  testing::internal::CaptureStdout();
  jobjectArray array = JReferenceBase::NewObjects(list);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n wrong reference type");
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(Length(array), 4);
  EXPECT_EQ(At(array, 3), nullptr);
  QZReferenceList back{};
  JReferenceBase::GetValues(array, back);
  ASSERT_EQ(back.numItems, 4u);
  // The loop stops before the last entry: its unknown data type became a null element, so there is
  // nothing of it left to compare. It is checked by itself below.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RefText(back.referenceList[i]), RefText(list.referenceList[i]));
  }
  /* The null element reads back empty. */
  EXPECT_EQ(RefText(back.referenceList[3]), "(null) (null) 0 0 ");
  // An empty list gives no array at all, as with users and groups.
  EXPECT_EQ(JReferenceBase::NewObjects(QZReferenceList{}), nullptr);
  FreeQZReferenceList(&list, 0);
  FreeQZReferenceList(&back, 0);
}

/* From Java: an external reference without a group array reads back with
 * no groups; a data type of neither kind keeps label, description and
 * types and is reported on standard output. */
TEST_F(Results, ReferencesFromJava) {
  jobject external = Make(objc::JExternalReference, objm::JExternalReference::mIDconstructor, Str("L"), Str("D"),
                          32795, 1, nullptr, nullptr);
  QZReferenceStruct out{};
  JReferenceBase::GetValue(external, out);
  // With no groups the loop in RefText adds nothing, and a null Java value reads like a zeroed
  // QZValueStruct.
  EXPECT_EQ(RefText(out), "'L' 'D' 32795 1 groups value " + TextOf(QZValueStruct{}));
  EXPECT_EQ(out.reference.u.extRef.groupList.internalIdList, nullptr);
  // The two texts are all this result owns: the group pointer is null and the empty value holds no
  // memory.
  free(out.label);
  free(out.description);

  jobject odd = Make(objc::JReferenceInfo, objm::JReferenceInfo::mIDconstructor, Str("L"), nullptr, 7, 2,
                     Str("name"));
  QZReferenceStruct kept{};
  testing::internal::CaptureStdout();
  JReferenceBase::GetValue(odd, kept);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "invalid reference type");
  EXPECT_EQ(RefText(kept), "'L' (null) 7 2 ");
  free(kept.label);

  // AllocObject makes the object without running a constructor, so the type field is set directly.
  jobject none = env->AllocObject(ClassOf(objc::JReferenceType));
  jobject second = env->AllocObject(ClassOf(objc::JReferenceType));
  env->SetIntField(none, env->GetFieldID(ClassOf(objc::JReferenceType), "type", "I"), 32793);
  // The -1 checks that a reference type stays a signed number; the null element between the two
  // reads as 0.
  env->SetIntField(second, env->GetFieldID(ClassOf(objc::JReferenceType), "type", "I"), -1);
  QZReferenceTypeList types{};
  JReferenceType::GetValues(ArrayOf(objc::JReferenceType, {none, nullptr, second}), types);
  ASSERT_EQ(types.numItems, 3u);
  EXPECT_EQ(types.referenceTypeList[0], 32793);
  EXPECT_EQ(types.referenceTypeList[1], 0);
  EXPECT_EQ(types.referenceTypeList[2], -1);
  FreeQZReferenceTypeList(&types, 0);
}

/* Ten thousand users and references: the arrays are filled within one
 * frame each, and reading back keeps no reference. */
TEST_F(Results, TenThousandEntriesKeepLocalReferencesBounded) {
  const int n = 10000;
  QZUserInfoList users = {n, static_cast<QZUserInfoStruct *>(calloc(n, sizeof(QZUserInfoStruct)))};
  QZReferenceList refs = {n, static_cast<QZReferenceStruct *>(calloc(n, sizeof(QZReferenceStruct)))};
  for (int i = 0; i < n; ++i) {
    // The name is printed into a fixed slot of the structure, while the label below is a heap copy
    // that the free function releases.
    snprintf(users.userInfoList[i].userName, sizeof(QZAccessNameType), "user %d", i);
    refs.referenceList[i].label = Dup("label");
    snprintf(refs.referenceList[i].reference.u.name, sizeof(QZNameType), "ref %d", i);
  }
  jobjectArray userArray, refArray;
  {
    // The counter sees the references made within this block. Two may remain, the returned arrays;
    // if each of the 10,000 users kept even one object, the peak would be far beyond 32.
    qzjni_test::LocalRefCount count(env);
    userArray = JUserInfo::NewObjects(&users);
    refArray = JReferenceBase::NewObjects(refs);
    EXPECT_EQ(count.Live(), 2);
    EXPECT_LT(count.Peak(), 32);
  }
  // This check stays outside the counted blocks, because At and StrField create local references
  // of their own. Looking at the last entry shows that the arrays were filled to the end.
  EXPECT_EQ(StrField(At(userArray, n - 1), "m_userName"), "user 9999");
  QZReferenceList back{};
  {
    qzjni_test::LocalRefCount count(env);
    JReferenceBase::GetValues(refArray, back);
    // Nothing may remain here: the result is plain C memory, and no Java object is handed back.
    EXPECT_EQ(count.Live(), 0);
    EXPECT_LT(count.Peak(), 32);
  }
  ASSERT_EQ(back.numItems, static_cast<QZULong32>(n));
  EXPECT_STREQ(back.referenceList[n - 1].reference.u.name, "ref 9999");
  FreeQZUserInfoList(&users, 0);
  FreeQZReferenceList(&refs, 0);
  FreeQZReferenceList(&back, 0);
}

}  // namespace
