/*
 * The criteria, key and list-descriptor peers in a live virtual machine
 * (-Xcheck:jni): each class resolves, every criteria kind into the
 * arguments of its call (and a null criteria into what each leaves),
 * selection flags of every width as a copy the caller frees, container
 * owners both ways and the list results to Java.
 */
#include <functional>
#include <string>
#include <vector>

#include "criteria_cases.h"
#include "criteria_peers.h"
#include "entry_peers.h"
#include "local_refs.h"
#include "base_item_peers.h"

namespace {

using namespace qzjni;
using qzjni_test::Names;

class Criteria : public qzjni_test::PeerTest {};

std::vector<std::string> NamesOf(const QZNameList &list) {
  std::vector<std::string> out;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    out.emplace_back(list.nameList[i]);
  }
  return out;
}

TEST_F(Criteria, EveryClassOfTheFamiliesResolves) {
  ASSERT_TRUE(ResolveObjectPeers());
  size_t count = 0;
  JPeerClass *classes = ObjectPeerClasses(&count);
  for (int cls = objc::JListCriteriaBase; cls <= objc::JStatisticsResultInfo; ++cls) {
    SCOPED_TRACE(classes[cls].peer);
    EXPECT_TRUE(ObjectPeerReady(cls));
    EXPECT_NE(classes[cls].classRef, nullptr);
  }
}

/* One criteria kind: a Java object filled from known values, converted,
 * the arguments compared; and a null criteria. */
struct CriteriaCase {
  const char *name;
  std::function<void(Criteria &)> run;
};

const std::string kLong(300, 'x');

TEST_F(Criteria, EachKindBecomesTheArgumentsOfItsCall) {
  const CriteriaCase kCases[] = {
      {"workflow object list",
       [](Criteria &t) {
         jobject c = t.Make("WorkflowObjectListCriteria");
         t.SetObj(c, "m_workflowNames", "[Ljava/lang/String;", t.Strings({"Approve", "Route"}));
         t.SetText(c, "m_schema", kLong.c_str());
         t.SetObj(c, "m_changedSince", "Lcom/vexo/qzsys/api/Timestamp;", t.Stamp(1700000000));
         QZNameList names{};
         char form[255] = "stale";
         QZTimestamp time = 9;
         JWorkflowObjectListCriteria::ConvertParameters(c, &names, form, &time);
         EXPECT_EQ(NamesOf(names), (std::vector<std::string>{"Approve", "Route"}));
         EXPECT_EQ(std::string(form), kLong.substr(0, 254));
         EXPECT_EQ(time, 1700000000);
         FreeQZNameList(&names, 0);
         /* A null criteria: empty name, time 0, the list untouched. */
         QZNameList kept = Names({"keep"});
         JWorkflowObjectListCriteria::ConvertParameters(nullptr, &kept, form, &time);
         EXPECT_STREQ(form, "");
         EXPECT_EQ(time, 0);
         EXPECT_EQ(NamesOf(kept), std::vector<std::string>{"keep"});
         FreeQZNameList(&kept, 0);
       }},
      {"menu list",
       [](Criteria &t) {
         jobject c = t.Make("MenuListCriteria");
         t.SetObj(c, "m_schemaKeys", "[Ljava/lang/String;", t.Strings({"Orders"}));
         t.SetObj(c, "m_activeLinkKeys", "[Ljava/lang/String;", t.Strings({"AL:1", "AL:2"}));
         QZTimestamp time = 5;
         QZNameList forms{}, links{};
         /* No Timestamp: every menu (time 0). */
         JMenuListCriteria::ConvertParameters(c, &time, &forms, &links);
         EXPECT_EQ(time, 0);
         EXPECT_EQ(NamesOf(forms), std::vector<std::string>{"Orders"});
         EXPECT_EQ(NamesOf(links), (std::vector<std::string>{"AL:1", "AL:2"}));
         FreeQZNameList(&forms, 0);
         FreeQZNameList(&links, 0);
         time = 5;
         JMenuListCriteria::ConvertParameters(nullptr, &time, &forms, &links);
         EXPECT_EQ(time, 5);
         EXPECT_EQ(forms.numItems, 0u);
       }},
      {"form list and aliases",
       [](Criteria &t) {
         jobject c = t.Make("SchemaAliasesCriteria");
         t.SetInt(c, "m_schemaType", 4);
         t.SetText(c, "m_schemaName", "Orders");
         t.SetObj(c, "m_fieldIds", "[I", t.Ints({1, 7, 536870913}));
         t.SetObj(c, "m_changedSince", "Lcom/vexo/qzsys/api/Timestamp;", t.Stamp(0x100000005LL));
         t.SetText(c, "m_vuiLabel", "Default Admin View");
         QZTimestamp time = 0;
         QZULong32 type = 0;
         char form[255] = "";
         char label[255] = "";
         QZInternalIdList ids{};
         JSchemaAliasesCriteria::ConvertParameters(c, &time, &type, form, &ids, label);
         EXPECT_EQ(time, 5) << "the low 32 bits of the Java long";
         EXPECT_EQ(type, 4u);
         EXPECT_STREQ(form, "Orders");
         EXPECT_STREQ(label, "Default Admin View");
         ASSERT_EQ(ids.numItems, 3u);
         EXPECT_EQ(ids.internalIdList[2], 536870913u);
         FreeQZInternalIdList(&ids, 0);
         /* No field ids: an empty id list; no label: the label as it was. */
         t.SetObj(c, "m_fieldIds", "[I", nullptr);
         t.SetText(c, "m_vuiLabel", nullptr);
         JSchemaAliasesCriteria::ConvertParameters(c, &time, &type, form, &ids, label);
         EXPECT_EQ(ids.numItems, 0u);
         EXPECT_EQ(ids.internalIdList, nullptr);
         EXPECT_STREQ(label, "Default Admin View");
         strcpy(form, "stale");
         JSchemaListCriteria::ConvertParameters(nullptr, &time, &type, form, &ids);
         EXPECT_STREQ(form, "");
       }},
      {"view key and view list",
       [](Criteria &t) {
         jobject key = t.Make("ViewKey", "(Ljava/lang/String;I)V", t.Str("Orders"), static_cast<jint>(536870912));
         char form[255] = "stale";
         QZInternalId vui = 0;
         JViewKey::ConvertParameters(key, form, &vui);
         EXPECT_STREQ(form, "Orders");
         EXPECT_EQ(vui, 536870912u);
         strcpy(form, "stale");
         JViewKey::ConvertParameters(nullptr, form, &vui);
         EXPECT_STREQ(form, "");
         jobject list = t.Make("ViewListCriteria", "(Ljava/lang/String;J)V", t.Str("Orders"),
                               static_cast<jlong>(-1LL));
         QZTimestamp time = 0;
         JViewListCriteria::ConvertParameters(list, &time, form);
         EXPECT_EQ(time, -1);
         strcpy(form, "kept");
         time = 3;
         JViewListCriteria::ConvertParameters(nullptr, &time, form);
         EXPECT_STREQ(form, "kept");
         EXPECT_EQ(time, 3);
       }},
      {"field list, both forms",
       [](Criteria &t) {
         jobject c = t.Make("FieldListCriteria", "(Ljava/lang/String;JJ[I)V", t.Str("Orders"),
                            static_cast<jlong>(1700000000), static_cast<jlong>(0x1FFFFFFFFLL), t.Ints({8, 536870913}));
         QZTimestamp time = 0;
         QZULong32 type = 0;
         char form[255] = "";
         JFieldListCriteria::ConvertParameters(c, &time, &type, form);
         EXPECT_EQ(time, 1700000000);
         EXPECT_EQ(type, 0xFFFFFFFFu);
         EXPECT_STREQ(form, "Orders");
         QZInternalIdList ids{};
         JFieldListCriteria::ConvertParameters(c, form, ids);
         ASSERT_EQ(ids.numItems, 2u);
         EXPECT_EQ(ids.internalIdList[0], 8u);
         FreeQZInternalIdList(&ids, 0);
       }},
      {"support file list",
       [](Criteria &t) {
         jobject c = t.Make("SupportFileListCriteria");
         JSupportFileListCriteria peer(c);
         peer.setFileType(0x80000001LL);
         peer.setFieldId(536870913);
         t.SetText(c, "m_name", "Orders");
         t.SetObj(c, "m_changedSince", "Lcom/vexo/qzsys/api/Timestamp;", t.Stamp(77));
         char name[255] = "";
         peer.getName(name);
         EXPECT_STREQ(name, "Orders");
         EXPECT_EQ(peer.getFileType(), 0x80000001u);
         EXPECT_EQ(peer.getFieldId(), 536870913u);
         EXPECT_EQ(peer.getTimestamp(), 77);
         jmethodID get = t.Method(c, "getFileType", "()J");
         EXPECT_EQ(qzjni_test::Checked(t.env, t.env->CallLongMethod(c, get)), 0x80000001LL) << "widened with zeros";
         JSupportFileListCriteria none(nullptr);
         EXPECT_EQ(none.getFileType(), 0u);
         EXPECT_EQ(none.getTimestamp(), 0);
       }},
      {"container list and multi",
       [](Criteria &t) {
         for (const char *kind : {"ContainerListCriteria", "ContainerMultiCriteria"}) {
           SCOPED_TRACE(kind);
           bool multi = std::string(kind) == "ContainerMultiCriteria";
           jobject c = t.Make(kind);
           jobject types = t.ListOf({t.Make("ContainerType", "(I)V", 1), t.Make("ContainerType", "(I)V", 2),
                                     t.Make("ContainerType", "(I)V", 4)});
           t.SetObj(c, "m_containerTypes", "Ljava/util/List;", types);
           jobject owners = t.ListOf({t.Make("ContainerOwner", "(ILjava/lang/String;)V", 1, t.Str("Orders")),
                                      t.Make("ContainerOwner", "(ILjava/lang/String;)V", 2, t.Str("Helpdesk"))});
           t.SetObj(c, "m_containerOwner", "Ljava/util/List;", owners);
           t.SetBool(c, "m_attribute", true);
           t.SetObj(c, "m_changedSince", "Lcom/vexo/qzsys/api/Timestamp;", t.Stamp(42));
           QZTimestamp time = 0;
           QZContainerTypeList typeList{};
           QZContainerOwnerObjList ownerList{};
           QZULong32 attribute;
           if (multi) {
             t.SetObj(c, "m_containerKeys", "[Ljava/lang/String;", t.Strings({"Guide A"}));
             JContainerMultiCriteria::GetModifiedAfter(c, &time);
             JContainerMultiCriteria::GetContainerTypes(c, typeList);
             JContainerMultiCriteria::GetContainerOwnerObjList(c, ownerList);
             attribute = JContainerMultiCriteria::GetAttribute(c);
             QZNameList keys{};
             JContainerMultiCriteria::GetNameList(c, keys);
             EXPECT_EQ(NamesOf(keys), std::vector<std::string>{"Guide A"});
             FreeQZNameList(&keys, 0);
           } else {
             JContainerListCriteria::GetModifiedAfter(c, &time);
             JContainerListCriteria::GetContainerTypes(c, typeList);
             JContainerListCriteria::GetContainerOwnerObjList(c, ownerList);
             attribute = JContainerListCriteria::GetAttribute(c);
           }
           EXPECT_EQ(time, 42);
           ASSERT_EQ(typeList.numItems, 3u);
           EXPECT_EQ(typeList.containerTypeList[2], 4);
           ASSERT_EQ(ownerList.numItems, 2u);
           EXPECT_EQ(ownerList.containerOwnerObjList[1].type, 2u);
           EXPECT_STREQ(ownerList.containerOwnerObjList[1].ownerName, "Helpdesk");
           EXPECT_EQ(attribute, 1u);
           FreeQZContainerTypeList(&typeList, 0);
           FreeQZContainerOwnerObjList(&ownerList, 0);
         }
         EXPECT_EQ(JContainerListCriteria::GetAttribute(nullptr), 0u);
       }},
      {"reference types of a container and an entry-point fetch",
       [](Criteria &t) {
         auto ref = [&t](int type) {
           jobject r = t.Make("ReferenceType");
           t.SetInt(r, "type", type);
           return r;
         };
         jobject refs = t.Typed("com/vexo/qzsys/api/ReferenceType", {ref(32793), nullptr, ref(2)});
         jobject container = t.Make("ContainerCriteria");
         t.env->CallVoidMethod(container,
                               t.Method(container, "setReferenceTypes", "([Lcom/vexo/qzsys/api/ReferenceType;)V"),
                               refs);
         qzjni_test::Checked(t.env, 0);
         QZReferenceTypeList types{};
         JContainerCriteria::GetReferenceTypes(container, types);
         ASSERT_EQ(types.numItems, 3u);
         EXPECT_EQ(types.referenceTypeList[0], 32793);
         EXPECT_EQ(types.referenceTypeList[1], 0) << "a null element leaves its number 0";
         EXPECT_EQ(types.referenceTypeList[2], 2);
         FreeQZReferenceTypeList(&types, 0);
         jobject entryPoint = t.Make("EntryPointMultiCriteria");
         t.SetObj(entryPoint, "m_referenceTypes", "[Lcom/vexo/qzsys/api/ReferenceType;", refs);
         JEntryPointMultiCriteria::GetReferenceTypes(entryPoint, types);
         EXPECT_EQ(types.numItems, 3u);
         FreeQZReferenceTypeList(&types, 0);
         /* Without an array the list stays as it was. */
         JContainerCriteria::GetReferenceTypes(t.Make("ContainerCriteria"), types);
         EXPECT_EQ(types.numItems, 0u);
       }},
  };
  for (const CriteriaCase &c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(env->PushLocalFrame(64), 0);
    c.run(*this);
    env->PopLocalFrame(nullptr);
  }
}

/* The selection flags come out as a copy of any width, one byte per flag;
 * each criteria class hands them out the same way, and so does the
 * runtime's CriteriaFlags peer on the same object. */
TEST_F(Criteria, SelectionFlagsOfEveryWidth) {
  using Convert = void (*)(jobject, unsigned char **, int *);
  const std::pair<const char *, Convert> kClasses[] = {
      {"ContainerCriteria", &JContainerCriteria::ConvertParameters},
      {"MenuCriteria", &JMenuCriteria::ConvertParameters},
      {"SchemaCriteria", &JSchemaCriteria::ConvertParameters},
      {"ViewCriteria", &JViewCriteria::ConvertParameters},
      {"EntryPointMultiCriteria", &JEntryPointMultiCriteria::ConvertParameters},
  };
  const int kWidths[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1000};
  for (const auto &cls : kClasses) {
    for (int width : kWidths) {
      SCOPED_TRACE(std::string(cls.first) + " width " + std::to_string(width));
      ASSERT_EQ(env->PushLocalFrame(16), 0);
      jobject criteria = Make(cls.first);
      jmethodID set = Method(criteria, "setParameter", "(JZ)V");
      std::vector<unsigned char> want(static_cast<size_t>(width));
      for (int i = 0; i < width; ++i) {
        want[static_cast<size_t>(i)] = (i % 3 == 0 || i == width - 1) ? 1 : 0;
        env->CallVoidMethod(criteria, set, static_cast<jlong>(i), static_cast<jboolean>(want[static_cast<size_t>(i)]));
        qzjni_test::Checked(env, 0);
      }
      unsigned char *flags = nullptr;
      int count = -1;
      cls.second(criteria, &flags, &count);
      ASSERT_NE(flags, nullptr);
      EXPECT_EQ(count, width);
      EXPECT_EQ(std::vector<unsigned char>(flags, flags + width), want);
      /* The block is the caller's own copy: the Java array changing later
       * leaves it as it was, and free() releases it (nothing of the
       * virtual machine stays handed out). */
      env->CallVoidMethod(criteria, set, static_cast<jlong>(0), static_cast<jboolean>(!want[0]));
      qzjni_test::Checked(env, 0);
      EXPECT_EQ(flags[0], want[0]);
      free(flags);
      want[0] = !want[0];
      unsigned char *same = nullptr;
      JCriteriaFlags::getParameters(criteria, &same, &count);
      ASSERT_NE(same, nullptr);
      EXPECT_EQ(std::vector<unsigned char>(same, same + width), want);
      free(same);
      env->PopLocalFrame(nullptr);
    }
    /* No flags, or no criteria: no block. */
    jobject empty = Make(cls.first);
    unsigned char *flags = reinterpret_cast<unsigned char *>(1);
    int count = -1;
    cls.second(empty, &flags, &count);
    EXPECT_EQ(flags, nullptr);
    EXPECT_EQ(count, 0);
    cls.second(nullptr, &flags, nullptr);
    EXPECT_EQ(flags, nullptr);
    env->DeleteLocalRef(empty);
  }
}

QZContainerOwnerObjList Owners(int n) {
  QZContainerOwnerObjList list{static_cast<QZULong32>(n),
                               static_cast<QZContainerOwnerObj *>(calloc(static_cast<size_t>(n), sizeof(QZContainerOwnerObj)))};
  for (int i = 0; i < n; ++i) {
    list.containerOwnerObjList[i].type = static_cast<QZULong32>(i % 3);
    snprintf(list.containerOwnerObjList[i].ownerName, sizeof(QZNameType), "owner %d", i);
  }
  return list;
}

TEST_F(Criteria, ContainerOwnersBothWaysAndTheListResults) {
  QZContainerOwnerObjList owners = Owners(3);
  jobjectArray array = JContainerOwner::NewObjects(&owners);
  ASSERT_NE(array, nullptr);
  QZContainerOwnerObjList back{};
  ASSERT_EQ(JContainerOwner::GetQZList(array, &back), &back);
  ASSERT_EQ(back.numItems, 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.containerOwnerObjList[i].type, owners.containerOwnerObjList[i].type);
    EXPECT_STREQ(back.containerOwnerObjList[i].ownerName, owners.containerOwnerObjList[i].ownerName);
  }
  FreeQZContainerOwnerObjList(&back, 0);
  /* A null owner: type 0, the name as it was. */
  QZContainerOwnerObj one{7, "kept"};
  JContainerOwner::GetQZStruct(nullptr, one);
  EXPECT_EQ(one.type, 0u);
  EXPECT_STREQ(one.ownerName, "kept");

  /* A container list result: name, type and owners (as a List). */
  QZContainerInfoList infos{2, static_cast<QZContainerInfo *>(calloc(2, sizeof(QZContainerInfo)))};
  strcpy(infos.containerInfoList[0].name, "Guide A");
  infos.containerInfoList[0].type = 1;
  infos.containerInfoList[0].ownerObjList = owners;
  strcpy(infos.containerInfoList[1].name, "App B");
  infos.containerInfoList[1].type = 4;
  jobjectArray listInfos = JContainerListInfo::NewObjects(infos);
  ASSERT_NE(listInfos, nullptr);
  ASSERT_EQ(Length(listInfos), 2);
  jobject first = At(listInfos, 0);
  EXPECT_EQ(GetText(first, "m_containerKey"), "Guide A");
  jobject type = GetObj(first, "m_containerType", "Lcom/vexo/qzsys/api/ContainerType;");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(qzjni_test::Checked(env, env->CallIntMethod(type, Method(type, "toInt", "()I"))), 1);
  jobject ownerList = GetObj(first, "m_containerOwner", "Ljava/util/List;");
  QZContainerOwnerObjList fromList{};
  JContainerOwner::GetQZList(ownerList, &fromList);
  EXPECT_EQ(fromList.numItems, 3u);
  FreeQZContainerOwnerObjList(&fromList, 0);
  FreeQZContainerInfoList(&infos, 0);
  QZContainerInfoList none{};
  EXPECT_EQ(JContainerListInfo::NewObjects(none), nullptr);

  /* Forms with their aliases, in list order; a null alias gives null. */
  QZNameList forms = Names({"Orders", "Items"});
  QZNameList aliases = Names({"Bestellungen", "Artikel"});
  jobjectArray pairs = JSchemaAliasInfo::NewObjects(&forms, &aliases);
  ASSERT_EQ(Length(pairs), 2);
  jobject second = At(pairs, 1);
  EXPECT_EQ(GetText(second, "m_schemaKey"), "Items");
  EXPECT_EQ(GetText(second, "m_aliasName"), "Artikel");
  EXPECT_EQ(JSchemaAliasInfo::NewObject("Orders", nullptr), nullptr);
  EXPECT_EQ(JSchemaAliasInfo::NewObjects(&forms, nullptr), nullptr);
  FreeQZNameList(&forms, 0);
  FreeQZNameList(&aliases, 0);
}

/* Ten thousand owners and container types each way without local
 * references piling up. */
TEST_F(Criteria, LongListsKeepTheLocalReferencesFlat) {
  const int kCount = 10000;
  QZContainerOwnerObjList owners = Owners(kCount);
  jobjectArray array;
  {
    qzjni_test::LocalRefCount refs(env);
    array = JContainerOwner::NewObjects(&owners);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(refs.Live(), 1);
  }
  QZContainerOwnerObjList back{};
  {
    qzjni_test::LocalRefCount refs(env);
    JContainerOwner::GetQZList(array, &back);
    EXPECT_EQ(refs.Live(), 0);
    EXPECT_LT(refs.Peak(), 16);
  }
  ASSERT_EQ(back.numItems, static_cast<QZULong32>(kCount));
  EXPECT_STREQ(back.containerOwnerObjList[kCount - 1].ownerName, "owner 9999");
  FreeQZContainerOwnerObjList(&owners, 0);
  FreeQZContainerOwnerObjList(&back, 0);
  env->DeleteLocalRef(array);

  jclass typeClass = Class("ContainerType");
  jobjectArray types = env->NewObjectArray(kCount, typeClass, nullptr);
  jmethodID ctor = env->GetMethodID(typeClass, "<init>", "(I)V");
  for (int i = 0; i < kCount; ++i) {
    jobject t = env->NewObject(typeClass, ctor, static_cast<jint>(i));
    env->SetObjectArrayElement(types, i, t);
    env->DeleteLocalRef(t);
  }
  QZContainerTypeList typeList{};
  {
    qzjni_test::LocalRefCount refs(env);
    EXPECT_EQ(JContainerType::GetValues(types, typeList), kCount);
    EXPECT_EQ(refs.Live(), 0);
    EXPECT_LT(refs.Peak(), 16);
  }
  EXPECT_EQ(typeList.containerTypeList[kCount - 1], kCount - 1);
  FreeQZContainerTypeList(&typeList, 0);
}

}  // namespace
