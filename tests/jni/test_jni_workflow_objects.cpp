/*
 * Active links, filters, escalations and support files through their
 * peers both ways, and their object-style natives against the recording
 * fake of the API calls.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "fake/fake_calls.h"
#include "object_cases.h"
#include "session_objects.h"
#include "container_peers.h"
#include "support_file_peers.h"
#include "workflow_items.h"
#include "workflow_peers.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateActiveLink(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetActiveLink(JNIEnv *, jobject, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteActiveLink(JNIEnv *, jobject, jobject, jstring, jint);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(JNIEnv *, jobject, jobject,
                                                                                        jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLink(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListEscalationObjects(JNIEnv *, jobject, jobject,
                                                                                        jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListFilterObjects(JNIEnv *, jobject, jobject,
                                                                                    jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateFilter(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetFilter(JNIEnv *, jobject, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteFilter(JNIEnv *, jobject, jobject, jstring, jint);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateEscalation(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetEscalation(JNIEnv *, jobject, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteEscalation(JNIEnv *, jobject, jobject, jstring, jint);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateSupportFile(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetSupportFile(JNIEnv *, jobject, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteSupportFile(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListSupportFile(JNIEnv *, jobject, jobject, jobject);
}

namespace {

using namespace qzjni;
using qzjni_test::Checked;
using qzjni_test::Dup;

// The comma depends on the text gathered so far, not on the position. The expected call texts show
// an empty string argument as two quotes, so such an argument still gets its comma.
std::string Join(const std::vector<std::string> &parts) {
  std::string out;
  for (const std::string &p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

/* The calls the fake saw, as "name(arg,...)" lines. */
std::string CallsText() {
  // Calls appear in the order they were recorded, and the last one ends with a newline too. No
  // calls give an empty text, which tests compare with "" to show that the API was not reached.
  std::string out;
  for (const qzfake::Call &c : qzfake::Calls()) out += c.name + "(" + Join(c.args) + ")\n";
  return out;
}

// The caller owns the array and releases it with FreeQZNameList(&list, QZ_FALSE), which leaves the
// structure itself alone. A name must fit into QZNameType with its closing zero, since strcpy
// checks no length.
QZNameList Names(std::initializer_list<const char *> names) {
  QZNameList list{};
  list.numItems = static_cast<QZULong32>(names.size());
  list.nameList = static_cast<QZNameType *>(calloc(names.size(), sizeof(QZNameType)));
  int i = 0;
  for (const char *n : names) strcpy(list.nameList[i++], n);
  return list;
}

// Opens a session on a new proxy for a test and leaves the fake's record empty, so the body can
// compare CallsText with an exact text. The container tests derive from it and use the same proxy
// and user.
class WorkflowObjects : public qzjni_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Drops what an earlier test may have left in the fake, such as a failing return code, before
    // the session is opened.
    qzfake::Reset();
    proxy = NewProxy();
    jclass cls = env->FindClass("com/vexo/qzsys/api/QZServerUser");
    jmethodID ctor = env->GetMethodID(
        cls, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    user = env->NewObject(cls, ctor, Str("Demo"), Str("pw"), Str("localhost"), Str("en_US"));
    env->DeleteLocalRef(cls);
    /* A session on the proxy, so that the fake answers the calls. */
    jclass proxyClass = env->GetObjectClass(proxy);
    jmethodID eval = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    Checked(env, env->CallObjectMethod(proxy, eval, Arr({Str("QZInitialization"), user})));
    // A session id of 0 would mean that no session was opened, and the natives under test would
    // then not reach the fake.
    ASSERT_NE(GetLong(proxy, "m_sessionId"), 0);
    // Removes the calls made by QZInitialization from the record. The session itself lives in the
    // proxy object and is not touched by this.
    qzfake::Reset();
  }
  void TearDown() override {
    qzfake::Reset();
    SessionTest::TearDown();
  }

  jobject Flags(std::initializer_list<int> on) {
    jobject flags = NewApi("CriteriaFlags");
    jmethodID set = env->GetMethodID(env->GetObjectClass(flags), "setParameter", "(JZ)V");
    for (int i : on) {
      env->CallVoidMethod(flags, set, static_cast<jlong>(i), JNI_TRUE);
      Checked(env, 0);
    }
    return flags;
  }
  jobject ListCriteria(const char *form, std::initializer_list<const char *> names) {
    jobject c = NewApi("WorkflowObjectListCriteria");
    SetText(c, "m_schema", form);
    std::vector<jobject> strings;
    for (const char *n : names) strings.push_back(Str(n));
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(strings.size()), stringClass, nullptr);
    for (size_t i = 0; i < strings.size(); ++i) env->SetObjectArrayElement(array, static_cast<jsize>(i), strings[i]);
    // Without names the field is set to null rather than to the empty array built above, so the
    // criteria then carry the form alone.
    SetObject(c, "m_workflowNames", "[Ljava/lang/String;", names.size() ? array : nullptr);
    return c;
  }
  std::string Name(jobject o) { return GetText(o, "m_name"); }
  bool Present(jobject o) { return env->GetBooleanField(o, env->GetFieldID(env->GetObjectClass(o), "m_exist", "Z")); }
  // Returns -1 when the object holds no Timestamp, which keeps that case apart from a stored time
  // of 0.
  long long Seconds(jobject o) {
    jobject t = GetObject(o, "m_lastUpdateTime", "Lcom/vexo/qzsys/api/Timestamp;");
    return t == nullptr ? -1 : GetLong(t, "m_timestamp");
  }

  jobject proxy = nullptr;
  jobject user = nullptr;
};

/* ---- sub-records ---- */

TEST_F(WorkflowObjects, WorkflowConnectionBothWays) {
  QZWorkflowConnectStruct c{1, {nullptr}};
  QZNameList names = Names({"Orders", "Items", "Parts"});
  c.u.schemaList = &names;
  jobject o = JWorkflowConnectInfo::NewObject(&c);
  ASSERT_NE(o, nullptr);
  // Freed before the object is read back, so "Parts" can be found below only if the Java object
  // took its own copies of the names.
  FreeQZNameList(&names, QZ_FALSE);

  QZWorkflowConnectStruct back{};
  // GetQZStruct returns its second argument. The list it puts into back is allocated for the
  // caller, who frees it through the connect structure.
  ASSERT_EQ(JWorkflowConnectInfo::GetQZStruct(o, &back), &back);
  EXPECT_EQ(back.type, 1u);
  ASSERT_NE(back.u.schemaList, nullptr);
  ASSERT_EQ(back.u.schemaList->numItems, 3u);
  EXPECT_STREQ(back.u.schemaList->nameList[2], "Parts");
  FreeQZWorkflowConnectStruct(&back, QZ_FALSE);

  /* A null object leaves the structure as it was. */
  QZWorkflowConnectStruct kept{7, {nullptr}};
  // The type starts at 7 rather than 0, so even a write of zeros would be noticed.
  EXPECT_EQ(JWorkflowConnectInfo::GetQZStruct(nullptr, &kept), &kept);
  EXPECT_EQ(kept.type, 7u);

  /* A type that carries no form names gets no list, so nothing leaks that
   * the structure's release would not free. */
  SetInt(o, "m_type", 2);
  // The Java object still holds its three form names and only m_type went from 1 to 2, so the null
  // list checked below follows from the type and not from a lack of names.
  QZWorkflowConnectStruct other{};
  JWorkflowConnectInfo::GetQZStruct(o, &other);
  EXPECT_EQ(other.type, 2u);
  EXPECT_EQ(other.u.schemaList, nullptr);
  FreeQZWorkflowConnectStruct(&other, QZ_FALSE);
}

TEST_F(WorkflowObjects, EscalationTimeBothWays) {
  QZEscalationTmStruct interval{};
  interval.escalationTmType = 1;
  // A negative interval shows that the sign survives the trip through the Java object.
  interval.u.interval = -300;
  QZEscalationTmStruct date{};
  date.escalationTmType = 2;
  date.u.date = {5, 3, 0x00ff00, 30};
  for (const QZEscalationTmStruct &in : {interval, date}) {
    jobject o = JEscalationTmInfo::NewObject(&in);
    ASSERT_NE(o, nullptr);
    QZEscalationTmStruct out{};
    ASSERT_NE(JEscalationTmInfo::GetQZStruct(o, &out), nullptr);
    // memcmp also compares bytes of the union that the chosen type does not use. This works
    // because all these structures start zeroed; without the {} the unused bytes could differ by
    // chance.
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0) << in.escalationTmType;
  }
}

/* ---- definitions from one fetch and back ---- */

TEST_F(WorkflowObjects, ActiveLinkBothWays) {
  // Parts takes the address of a value, so that null can stand for an attribute that is absent;
  // hence the plain locals. The mask has its top bit set on purpose: widened with zeros it is
  // 2147483649 in the Java long, widened with the sign it would be -2147483647.
  QZULong32 order = 4, mask = 0x80000001u, enable = 1;
  QZInternalId control = 536870913, focus = 7;
  // The list arrays come from calloc because the FreeQZ calls at the end release them. The list
  // structures are on the stack, which is why those calls pass QZ_FALSE.
  QZInternalIdList groups{2, static_cast<QZInternalId *>(calloc(2, sizeof(QZInternalId)))};
  groups.internalIdList[0] = 3;
  groups.internalIdList[1] = 4000;
  QZWorkflowConnectStruct connect{1, {nullptr}};
  QZNameList forms = Names({"Orders"});
  connect.u.schemaList = &forms;
  QZPropList props{1, static_cast<QZPropStruct *>(calloc(1, sizeof(QZPropStruct)))};
  props.propList[0].prop = 90;
  props.propList[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  props.propList[0].value.u.intVal = 12;
  // diary is a text that is given but null: its address goes into Parts. That is a different case
  // from a null pointer in Parts, where the attribute is not given at all.
  char *help = Dup("Help me"), *diary = nullptr;
  QZTimestamp stamp = 1600000000;
  QZActiveLinkActionList elses{1, static_cast<QZActiveLinkActionStruct *>(calloc(1, sizeof(QZActiveLinkActionStruct)))};
  elses.activeLinkActionList[0].action = QZ_ACTIVE_LINK_ACTION_PROCESS;
  // Copied to the heap because the release of the action list takes this text along; no separate
  // free follows.
  elses.activeLinkActionList[0].u.process = Dup("run me");
  // The values are positional, so they must stay in the order in which Parts declares its members.
  // The inner braces fill the part common to the object kinds, with the name first; "Demo" there
  // comes back as m_owner.
  JActiveLink::Parts parts{&order, &connect, &groups, &mask, &control, &focus, &enable, nullptr, nullptr,
                           &elses, &props, {"Open Order", &help, &stamp, "Demo", "Admin", &diary}};
  jobject o = JActiveLink::NewObject(parts);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Name(o), "Open Order");
  EXPECT_EQ(Seconds(o), 1600000000);
  EXPECT_EQ(GetText(o, "m_owner"), "Demo");
  EXPECT_EQ(GetLong(o, "m_executeMask"), 0x80000001LL) << "widened with zeros";

  // Only a wrapper round the same Java object. The getters below read its fields again, which
  // makes the test cover both directions.
  JActiveLink back(o);
  EXPECT_EQ(back.getOrder(), 4u);
  EXPECT_EQ(back.getExecuteMask(), 0x80000001u);
  EXPECT_EQ(back.getControlField(), 536870913u);
  EXPECT_EQ(back.getFocusField(), 7u);
  EXPECT_EQ(back.getEnable(), 1u);
  // The getters that fill a list allocate its contents for the caller, so the four lists and
  // structures read here each have a matching release below, apart from the releases of the input.
  QZInternalIdList g{};
  back.getGroupList(&g);
  ASSERT_EQ(g.numItems, 2u);
  EXPECT_EQ(g.internalIdList[1], 4000u);
  QZWorkflowConnectStruct c{};
  back.getWorkflowConnect(&c);
  ASSERT_NE(c.u.schemaList, nullptr);
  EXPECT_STREQ(c.u.schemaList->nameList[0], "Orders");
  QZPropList p{};
  back.getObjPropList(&p);
  ASSERT_EQ(p.numItems, 1u);
  EXPECT_EQ(p.propList[0].prop, 90u);
  EXPECT_EQ(p.propList[0].value.u.intVal, 12);
  QZActiveLinkActionList e{};
  back.getElseList(&e);
  ASSERT_EQ(e.numItems, 1u);
  EXPECT_EQ(e.activeLinkActionList[0].action, static_cast<QZULong32>(QZ_ACTIVE_LINK_ACTION_PROCESS));
  EXPECT_STREQ(e.activeLinkActionList[0].u.process, "run me");
  FreeQZActiveLinkActionList(&e, QZ_FALSE);
  FreeQZActiveLinkActionList(&elses, QZ_FALSE);
  FreeQZInternalIdList(&g, QZ_FALSE);
  FreeQZWorkflowConnectStruct(&c, QZ_FALSE);
  FreeQZPropList(&p, QZ_FALSE);
  FreeQZInternalIdList(&groups, QZ_FALSE);
  // connect only borrows this list through schemaList, so the list is released here and connect
  // gets no release of its own. Releasing both would free the names twice.
  FreeQZNameList(&forms, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  free(help);
}

TEST_F(WorkflowObjects, FilterAndEscalationBothWays) {
  // 0xfffffffe checks the widening again: the long field must hold 4294967294 and not -2, and the
  // getter must cut it back to the same 32 bits.
  QZULong32 order = 9, opSet = 0x0f, enable = 0xfffffffeu;
  // Two actions of different kinds, because the action number decides which union member is valid:
  // logFile for the first and process for the second. Reading the wrong one would use a pointer
  // for another purpose.
  QZFilterActionList actions{2, static_cast<QZFilterActionStruct *>(calloc(2, sizeof(QZFilterActionStruct)))};
  actions.filterActionList[0].action = QZ_FILTER_ACTION_LOG;
  actions.filterActionList[0].u.logFile = Dup("log.txt");
  actions.filterActionList[1].action = QZ_FILTER_ACTION_PROCESS;
  actions.filterActionList[1].u.process = Dup("run");
  JFilter::Parts fp{&order, nullptr, &opSet, &enable, nullptr, &actions, nullptr, nullptr, {"F1", nullptr, nullptr}};
  jobject f = JFilter::NewObject(fp);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Name(f), "F1");
  EXPECT_EQ(JFilter(f).getOrder(), 9u);
  EXPECT_EQ(JFilter(f).getOpSet(), 0x0fu);
  EXPECT_EQ(GetLong(f, "m_enable"), 0xfffffffeLL);
  EXPECT_EQ(JFilter(f).getEnable(), 0xfffffffeu);
  QZFilterActionList back{};
  JFilter(f).getActionList(&back);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_STREQ(back.filterActionList[0].u.logFile, "log.txt");
  EXPECT_STREQ(back.filterActionList[1].u.process, "run");
  FreeQZFilterActionList(&back, QZ_FALSE);
  FreeQZFilterActionList(&actions, QZ_FALSE);
  EXPECT_TRUE(Present(f));
  // A new object starts as present. setPresent changes m_exist in the Java object, where Present
  // reads it directly.
  JFilter::setPresent(f, false);
  EXPECT_FALSE(Present(f));

  QZEscalationTmStruct time{};
  time.escalationTmType = 1;
  time.u.interval = 3600;
  QZULong32 on = 1;
  // Only the time, the enable value and the name are given. The null pointers stand for attributes
  // that the new object is to leave alone.
  JEscalation::Parts ep{&time, nullptr, &on, nullptr, nullptr, nullptr, nullptr, {"E1", nullptr, nullptr}};
  jobject e = JEscalation::NewObject(ep);
  ASSERT_NE(e, nullptr);
  QZEscalationTmStruct tm{};
  JEscalation(e).getEscalationTm(&tm);
  EXPECT_EQ(tm.escalationTmType, 1u);
  EXPECT_EQ(tm.u.interval, 3600);
  EXPECT_EQ(JEscalation(e).getEnable(), 1u);
}

/* ---- the array of a multiple fetch ---- */

TEST_F(WorkflowObjects, MultipleFetchArrayKeepsOneElementPerName) {
  // The lists run in parallel: position i in every list set here belongs to the same object. Their
  // storage is on the stack, so nothing is released afterwards, and the lists not set stay empty
  // through the {}.
  JActiveLink::Lists l{};
  // The middle object does not exist, yet it keeps its position. So the orders 10 and 30 must land
  // in elements 0 and 2, without the values moving up.
  QZBoolean exist[] = {1, 0, 1};
  l.base.exist = {3, exist};
  QZNameType names[3] = {"A", "", "C"};
  l.base.names = {3, names};
  QZULong32 orders[] = {10, 0, 30};
  l.orders = {3, orders};
  QZTimestamp stamps[] = {100, 0, 300};
  l.base.timestamps = {3, stamps};
  QZULong32 masks[] = {5, 5, 5};
  l.executeMasks = {3, masks};
  /* Name, order and timestamp selected, the execute mask not. */
  unsigned char flags[JActiveLink::OBJPROPLIST + 1] = {};
  // The flag array is indexed by attribute number, so it needs OBJPROPLIST + 1 bytes for the
  // highest number used here to have a place. Masks are supplied but not flagged, to show that the
  // flag decides and not the presence of data.
  flags[JActiveLink::NEW_NAME] = flags[JActiveLink::ORDER] = flags[JActiveLink::TIMESTAMP] = 1;
  jobjectArray array = JActiveLink::NewObjects(flags, JActiveLink::OBJPROPLIST + 1, l);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(Length(array), 3);
  jobject a = At(array, 0), b = At(array, 1), c = At(array, 2);
  EXPECT_EQ(Name(a), "A");
  EXPECT_EQ(Name(c), "C");
  EXPECT_EQ(GetLong(a, "m_order"), 10);
  EXPECT_EQ(GetLong(c, "m_order"), 30);
  EXPECT_EQ(GetLong(a, "m_executeMask"), 0) << "not selected";
  EXPECT_EQ(Seconds(a), 100);
  EXPECT_EQ(Seconds(c), 300) << "each element its own time";
  EXPECT_TRUE(Present(a));
  EXPECT_FALSE(Present(b));
  // GetText shows a null Java string as "null". The name list holds an empty text at this
  // position, so the result shows that nothing was written to the absent element.
  EXPECT_EQ(Name(b), "null");

  /* A flag array shorter than an attribute's number leaves it out. */
  jobjectArray shorter = JActiveLink::NewObjects(flags, JActiveLink::ORDER, l);
  // The length passed is ORDER, so the last index looked at is ORDER - 1. The name flag lies below
  // that and still counts; the order flag is set in the array but outside the length, so m_order
  // stays 0.
  EXPECT_EQ(Name(At(shorter, 0)), "A");
  EXPECT_EQ(GetLong(At(shorter, 0), "m_order"), 0);

  /* No exist flags: no array. */
  JActiveLink::Lists none{};
  EXPECT_EQ(JActiveLink::NewObjects(flags, 1, none), nullptr);
}

TEST_F(WorkflowObjects, EscalationsOfAMultipleFetchCarryTheirOwnTimes) {
  JEscalation::Lists l{};
  QZBoolean exist[] = {1, 1};
  l.base.exist = {2, exist};
  // Zeroed as a whole, because the comparison below covers all bytes of the union. The two entries
  // use different types, so an element that got its neighbour's time would fail.
  QZEscalationTmStruct times[2] = {};
  times[0].escalationTmType = 1;
  times[0].u.interval = 60;
  times[1].escalationTmType = 2;
  times[1].u.date = {1, 2, 4, 8};
  l.times = {2, times};
  // Index 5 is the flag that selects the time. The other five are 0, which fits the lists left
  // empty in l.
  unsigned char flags[] = {0, 0, 0, 0, 0, 1};
  jobjectArray array = JEscalation::NewObjects(flags, 6, l);
  ASSERT_EQ(Length(array), 2);
  for (int i = 0; i < 2; ++i) {
    QZEscalationTmStruct back{};
    JEscalation(At(array, i)).getEscalationTm(&back);
    EXPECT_EQ(std::memcmp(&back, &times[i], sizeof back), 0) << i;
  }
}

/* ---- natives against the fake ---- */

TEST_F(WorkflowObjects, GetAndSetNativesPassTheSelectedAttributes) {
  jobject target = JActiveLink::NewObject();
  Java_com_vexo_qzsys_api_Proxy_QZGetActiveLink(env, proxy, user, Str("AL 1"),
                                                Flags({JActiveLink::NEW_NAME, JActiveLink::ORDER}), target);
  // The exact text also shows that one get makes one API call and nothing besides it.
  EXPECT_EQ(CallsText(), "QZGetActiveLink(\"AL 1\")\n");
  EXPECT_EQ(Name(target), "AL 1");
  EXPECT_EQ(TakeException(), "");

  qzfake::Reset();
  jobject al = JActiveLink::NewObject();
  SetText(al, "m_name", "AL 1");
  SetText(al, "m_newName", "AL 2");
  // m_name tells the server which link to change, m_newName is the name it is to get, and the
  // order shows up as *7 in the recorded call.
  SetLong(al, "m_order", 7);
  Java_com_vexo_qzsys_api_Proxy_QZSetActiveLink(env, proxy, user, al,
                                                Flags({JActiveLink::NEW_NAME, JActiveLink::ORDER}));
  // The fake writes a pointer argument as * and its value, and a null pointer as null. Only the
  // two flagged attributes are sent; the nulls say that an attribute is to stay as it is on the
  // server.
  EXPECT_EQ(CallsText(),
            "QZSetActiveLink(\"AL 1\",\"AL 2\",*7,null,null,null,null,null,null,null,null,null,null,null,null,null,"
            "null,null)\n");
  EXPECT_EQ(TakeException(), "");

  qzfake::Reset();
  jobject filter = JFilter::NewObject();
  SetText(filter, "m_name", "F");
  // Eight calls follow without a Reset between them, so the record must show them in this order. A
  // call that throws would leave its exception pending for the next, but the check at the end
  // expects none.
  Java_com_vexo_qzsys_api_Proxy_QZCreateFilter(env, proxy, user, filter);
  Java_com_vexo_qzsys_api_Proxy_QZSetFilter(env, proxy, user, filter, Flags({JFilter::OPSET}));
  Java_com_vexo_qzsys_api_Proxy_QZDeleteEscalation(env, proxy, user, Str("E"), 2);
  Java_com_vexo_qzsys_api_Proxy_QZDeleteActiveLink(env, proxy, user, Str("A"), 1);
  Java_com_vexo_qzsys_api_Proxy_QZDeleteFilter(env, proxy, user, Str("F"), 0);
  jobject esc = JEscalation::NewObject();
  SetText(esc, "m_name", "E");
  Java_com_vexo_qzsys_api_Proxy_QZCreateEscalation(env, proxy, user, esc);
  Java_com_vexo_qzsys_api_Proxy_QZSetEscalation(env, proxy, user, esc, Flags({JEscalation::ENABLE}));
  // al is the object from the set call above. Its m_name is still "AL 1", as the expected text
  // shows: setting an active link does not put the new name into the object, unlike
  // QZSetContainer.
  Java_com_vexo_qzsys_api_Proxy_QZCreateActiveLink(env, proxy, user, al);
  std::istringstream lines(CallsText());
  std::vector<std::string> got;
  // getline yields no extra entry for the newline that ends the last call, so eight calls give
  // eight entries. The ASSERT on the size guards the indexing that follows.
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 8u);
  /* A created filter names no error filter: an empty text, not null. */
  EXPECT_EQ(got[0], "QZCreateFilter(\"F\",0,null,0,0,null,null,null,null,\"\",null,null,0,\"\")");
  // A flagged attribute is sent even when its value is 0: *0 is a pointer to zero, while null
  // would mean not selected. m_name is the one text sent, as the object's key.
  EXPECT_EQ(got[1], "QZSetFilter(\"F\",null,null,null,*0,null,null,null,null,null,null,null,null,null,null)");
  EXPECT_EQ(got[2], "QZDeleteEscalation(\"E\",2)");
  EXPECT_EQ(got[3], "QZDeleteActiveLink(\"A\",1)");
  EXPECT_EQ(got[4], "QZDeleteFilter(\"F\",0)");
  EXPECT_EQ(got[5], "QZCreateEscalation(\"E\",null,null,0,null,null,null,null,\"\",null,null)");
  EXPECT_EQ(got[6], "QZSetEscalation(\"E\",null,null,null,*0,null,null,null,null,null,null,null)");
  // rfind with start position 0 tests only whether the text begins this way, so the remaining
  // arguments are left open.
  EXPECT_EQ(got[7].rfind("QZCreateActiveLink(\"AL 1\",7,", 0), 0u) << got[7];
  EXPECT_EQ(TakeException(), "");
}

TEST_F(WorkflowObjects, FailedGetLeavesTheTargetAndThrows) {
  // Makes the API call below fail, which has to show in three places: an exception, an untouched
  // target and a status list in the user object.
  qzfake::SetReturnCode(2);
  jobject target = JFilter::NewObject();
  Java_com_vexo_qzsys_api_Proxy_QZGetEscalation(env, proxy, user, Str("E"), Flags({0}), target);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(Name(target), "null");
  EXPECT_NE(ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;")), "null");
}

TEST_F(WorkflowObjects, ListWithoutSelectionGivesTheNames) {
  jobject names = Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLink(env, proxy, user, ListCriteria("Orders", {}));
  ASSERT_NE(names, nullptr) << "an empty list is an empty array";
  EXPECT_EQ(Length(names), 0);
  // The form from the criteria reaches the call. The other two arguments stay 0 and null, as the
  // criteria set nothing else.
  EXPECT_EQ(CallsText(), "QZGetListActiveLink(\"Orders\",0,null)\n");
}

TEST_F(WorkflowObjects, MultiplePathFetchesTheWantedNamesOnce) {
  // Must come before the first list call in the test: the version is asked for once, and what
  // follows from it is then kept in the user object.
  qzfake::SetServerVersion("7.1");
  jobject result = Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(
      env, proxy, user, ListCriteria(nullptr, {"one", "missing two"}),
      Flags({JActiveLink::NEW_NAME, JActiveLink::ORDER}));
  ASSERT_NE(result, nullptr);
  // The fake treats a name beginning with "missing" as unknown. The result still has two elements,
  // so callers can match it to their names by position.
  ASSERT_EQ(Length(result), 2);
  EXPECT_EQ(Name(At(result, 0)), "one");
  EXPECT_EQ(GetLong(At(result, 0), "m_order"), 1);
  EXPECT_FALSE(Present(At(result, 1)));
  EXPECT_EQ(GetInt(user, "m_isGetMultipleActlinkSupported"), 1);
  std::string calls = CallsText();
  // n=2 shows that both names travelled in one call.
  EXPECT_NE(calls.find("QZGetMultipleActiveLinks(0,n=2)"), std::string::npos) << calls;
  /* The version was asked exactly once. */
  EXPECT_EQ(calls.find("QZGetServerInfo"), calls.rfind("QZGetServerInfo"));
  // Equal positions from find and rfind rule out a second occurrence, but they are also equal when
  // nothing is found. So the presence of the call has to be checked separately.
  EXPECT_NE(calls.find("QZGetServerInfo"), std::string::npos);

  /* A form without the wanted names: null, no multiple call; the version
   * is not asked again. */
  qzfake::Reset();
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListEscalationObjects(env, proxy, user, ListCriteria("F", {"x"}),
                                                                     Flags({0})),
            nullptr);
  // Reset emptied the fake, but the user object still carries the version from the first list
  // call. That is why a list of another object kind asks for no version either.
  EXPECT_EQ(CallsText().find("QZGetMultiple"), std::string::npos);
  EXPECT_EQ(CallsText().find("QZGetServerInfo"), std::string::npos) << "the version is kept in the context";
  // Worked out for escalations from the version kept earlier; 1 means that the multiple call may
  // be used.
  EXPECT_EQ(GetInt(user, "m_isGetMultipleEscalationsSupported"), 1);
  EXPECT_EQ(TakeException(), "");
}

TEST_F(WorkflowObjects, PerNameFetcherCallsTheGetNativeForEachName) {
  QZNameList names = Names({"A", "B"});
  // This overload goes through the get native for one name after another, so it needs the env,
  // proxy and user that the native takes. The record shows the two calls in the order of the list.
  jobjectArray array = JFilter::NewObjects(&names, env, proxy, user, Flags({JFilter::NEW_NAME}));
  ASSERT_EQ(Length(array), 2);
  EXPECT_EQ(Name(At(array, 1)), "B");
  EXPECT_EQ(CallsText(), "QZGetFilter(\"A\")\nQZGetFilter(\"B\")\n");
  /* On an old server the list native takes this path. */
  qzfake::Reset();
  // Set after Reset and before the first list call. The direct NewObjects call above asked for no
  // version, so the user object does not hold one yet and 4.0 takes effect.
  qzfake::SetServerVersion("4.0");
  jobject none = Java_com_vexo_qzsys_api_Proxy_QZGetListFilterObjects(env, proxy, user, ListCriteria("F", {}),
                                                                      Flags({0}));
  ASSERT_NE(none, nullptr);
  // The fake lists no filters, so there is nothing to fetch and the result is an empty array
  // rather than null.
  EXPECT_EQ(Length(none), 0);
  EXPECT_EQ(GetInt(user, "m_isGetMultipleFiltersSupported"), 0);
  // The array fetched above holds its own copies, and the native calls made since do not use this
  // list.
  FreeQZNameList(&names, QZ_FALSE);
}

/* ---- support files ---- */

TEST_F(WorkflowObjects, SupportFileKeyAndListNatives) {
  jobject target = JSupportFile::NewObject();
  // The four values are file type, object name, field id and file id, in the order the delete call
  // shows them further down. All four together name one file.
  JSupportFile(target).setKey(3, "Orders", 536870999, 12);
  jobject key = JSupportFile(target).getKey();
  // Reads the Java key back into a C structure, in the form that the natives hand on to the API.
  SupportFileKeyParts k = ReadSupportFileKey(key);
  EXPECT_EQ(k.fileType, 3u);
  EXPECT_STREQ(k.name, "Orders");
  EXPECT_EQ(k.fieldId, 536870999u);
  EXPECT_EQ(k.fileId, 12u);

  Java_com_vexo_qzsys_api_Proxy_QZDeleteSupportFile(env, proxy, user, key);
  jobject ids = Java_com_vexo_qzsys_api_Proxy_QZGetListSupportFile(env, proxy, user, NewApi("SupportFileListCriteria"));
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(Length(ids), 0);
  // Criteria with nothing set arrive as 0 and null, and an empty answer gives an array of length
  // 0.
  EXPECT_EQ(CallsText(), "QZDeleteSupportFile(3,\"Orders\",536870999,12)\nQZGetListSupportFile(0,null,0,0)\n");

  qzfake::Reset();
  QZInternalIdList fileIds{2, static_cast<QZInternalId *>(calloc(2, sizeof(QZInternalId)))};
  fileIds.internalIdList[0] = 4;
  fileIds.internalIdList[1] = 5;
  // Fetches one file per id. Type 1, "Orders" and field id 0 are shared by the files, and only the
  // file id changes from 4 to 5.
  jobjectArray files = JSupportFile::NewObjects(&fileIds, "Orders", 1, 0, env, proxy, user,
                                                Flags({JSupportFile::TIMESTAMP}));
  ASSERT_EQ(Length(files), 2);
  EXPECT_EQ(JSupportFile(At(files, 1)).getLastUpdateTime(), 1700000000u);
  // The last argument is null because the contents were not selected, so no file is opened for
  // them.
  EXPECT_EQ(CallsText(), "QZGetSupportFile(1,\"Orders\",0,4,null)\nQZGetSupportFile(1,\"Orders\",0,5,null)\n");
  FreeQZInternalIdList(&fileIds, QZ_FALSE);
}

TEST_F(WorkflowObjects, CreateAndSetReadTheContentFile) {
  // A writable array, since mkstemp replaces the X characters with the real name.
  char path[] = "/tmp/qzsfXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "bytes", 5), 5);
  close(fd);
  jobject sf = JSupportFile::NewObject();
  JSupportFile(sf).setFilePath(path);
  JSupportFile(sf).setKey(1, "Orders", 0, 2);
  // The native opens the file named in the object and passes it on; the record shows that as
  // "set", and as null when no file is passed.
  Java_com_vexo_qzsys_api_Proxy_QZCreateSupportFile(env, proxy, user, sf);
  EXPECT_EQ(TakeException(), "");
  /* Without FILECONTENTS the set sends no content: the fake refuses. */
  Java_com_vexo_qzsys_api_Proxy_QZSetSupportFile(env, proxy, user, sf, Flags({JSupportFile::TIMESTAMP}));
  // Taking the exception also clears it. The next native must not start with one pending, and the
  // check after it expects none.
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  Java_com_vexo_qzsys_api_Proxy_QZSetSupportFile(env, proxy, user, sf, Flags({JSupportFile::FILECONTENTS}));
  EXPECT_EQ(TakeException(), "");
  // The refused set is recorded as well, so three lines are expected although only two calls
  // succeeded.
  EXPECT_EQ(CallsText(), "QZCreateSupportFile(1,\"Orders\",0,2,set)\nQZSetSupportFile(1,\"Orders\",0,2,null)\n"
                         "QZSetSupportFile(1,\"Orders\",0,2,set)\n");
  // Removed last, because the create and the second set both read the file by its path.
  unlink(path);
}

/* A fetched content goes to a new file of its own in a private folder,
 * also when two threads fetch at once. */
TEST_F(WorkflowObjects, ParallelFetchesGetTwoPrivateFiles) {
  JavaVM *vm = nullptr;
  ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
  // Local references are valid only in the thread that got them, so the threads need global ones.
  // The same holds for env, which is why the JavaVM is captured and each thread gets a JNIEnv of
  // its own.
  jobject gProxy = env->NewGlobalRef(proxy), gUser = env->NewGlobalRef(user);
  // A thread writes only the element with its own index, so no lock is needed. The main thread
  // reads them after both joins.
  std::string paths[2];
  auto fetch = [&](int i) {
    JNIEnv *t = nullptr;
    // A thread that cannot attach returns without writing its path; the check for an empty path
    // after the joins then fails the test.
    if (vm->AttachCurrentThread(reinterpret_cast<void **>(&t), nullptr) != JNI_OK) return;
    t->PushLocalFrame(32);
    // No env is passed to NewObject, so the thread must already be attached when this runs.
    jobject target = JSupportFile::NewObject();
    jobject key = JSupportFileKey::NewObject();
    // Gives the threads file ids 1 and 2, so that they ask for different files at the same time.
    JSupportFileKey(key).setFileId(i + 1);
    jclass flagsClass = t->FindClass("com/vexo/qzsys/api/CriteriaFlags");
    jobject flags = t->NewObject(flagsClass, t->GetMethodID(flagsClass, "<init>", "()V"));
    t->CallVoidMethod(flags, t->GetMethodID(flagsClass, "setParameter", "(JZ)V"), static_cast<jlong>(0), JNI_TRUE);
    Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(t, gProxy, gUser, key, flags, target);
    char *path = nullptr;
    JSupportFile(target).getFilePath(&path, 0);
    // Copied into the string before the buffer from getFilePath is freed. A null path becomes an
    // empty text, because a std::string must not be built from null.
    paths[i] = path != nullptr ? path : "";
    free(path);
    // Drops the local references made since PushLocalFrame; null says that none is handed to the
    // outer frame. It has to happen before the detach, after which t may no longer be used.
    t->PopLocalFrame(nullptr);
    // A thread attached by hand must detach before it ends.
    vm->DetachCurrentThread();
  };
  std::thread a(fetch, 0), b(fetch, 1);
  // Both joins must come before the global references are deleted and the paths are read. The
  // closure also holds references to locals of this test, which have to outlive the threads.
  a.join();
  b.join();
  env->DeleteGlobalRef(gProxy);
  env->DeleteGlobalRef(gUser);
  ASSERT_FALSE(paths[0].empty());
  ASSERT_FALSE(paths[1].empty());
  EXPECT_NE(paths[0], paths[1]);
  for (const std::string &p : paths) {
    // Splits at the last slash: "/tmp/d/sfX" gives the folder "/tmp/d", and the two characters
    // after the slash are "sf".
    std::string folder = p.substr(0, p.rfind('/'));
    EXPECT_EQ(p.substr(p.rfind('/') + 1, 2), "sf") << p;
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask removes the file type bits from st_mode. What remains must be 0700, so nobody but
    // the owner can list or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    std::ifstream in(p);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "fake content");
    // The fetch leaves its file and folder behind for the caller, so the test removes them, the
    // file first because rmdir refuses a folder that is not empty.
    unlink(p.c_str());
    rmdir(folder.c_str());
  }
}

// Counts the entries beginning with "qzsf." in TMPDIR, or in /tmp when the variable is unset or
// empty. A directory that cannot be opened counts as 0. Names like those from the mkstemp pattern
// above lack the dot and are not counted.
int PrivateFolders() {
  int n = 0;
  const char *tmp = std::getenv("TMPDIR");
  std::string dir = tmp != nullptr && *tmp ? tmp : "/tmp";
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d)) n += std::strncmp(e->d_name, "qzsf.", 5) == 0;
    closedir(d);
  }
  return n;
}

TEST_F(WorkflowObjects, FailedFetchLeavesNoGeneratedFile) {
  // Compared as before and after rather than with 0, since the shared temporary directory may hold
  // such folders from elsewhere.
  int before = PrivateFolders();
  qzfake::SetReturnCode(2);
  jobject target = JSupportFile::NewObject();
  Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(env, proxy, user, JSupportFileKey::NewObject(),
                                                 Flags({JSupportFile::FILECONTENTS}), target);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  // The target must not keep a path to a generated file that the failed fetch has removed again.
  EXPECT_EQ(GetText(target, "m_fileNameWithPath"), "null");
  EXPECT_EQ(PrivateFolders(), before);
}

}  // namespace

/* ---- containers ---- */

extern "C" {
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetContainer(JNIEnv *, jobject, jobject, jstring, jobject,
                                                                    jobject);
// Takes no selection argument, unlike the set natives declared further up.
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetContainer(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateContainer(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteContainer(JNIEnv *, jobject, jobject, jstring, jint);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetMultipleContainerObjects(JNIEnv *, jobject, jobject,
                                                                                           jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListContainerObjects(JNIEnv *, jobject, jobject,
                                                                                       jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListContainer(JNIEnv *, jobject, jobject, jobject);
}

namespace {

// Adds the two criteria classes that only the container natives take. The session, the proxy and
// the emptied record come from the base fixture's SetUp.
class Containers : public WorkflowObjects {
 protected:
  jobject Selection(std::initializer_list<int> on) {
    jobject flags = NewApi("ContainerCriteria");
    jmethodID set = env->GetMethodID(env->GetObjectClass(flags), "setParameter", "(JZ)V");
    for (int i : on) {
      env->CallVoidMethod(flags, set, static_cast<jlong>(i), JNI_TRUE);
      Checked(env, 0);
    }
    return flags;
  }
  // The names go into m_containerKeys in the order given, and the tests find their results by the
  // same positions. An empty list would give an empty array here, not null.
  jobject Multi(std::initializer_list<const char *> names) {
    jobject c = NewApi("ContainerMultiCriteria");
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(names.size()), stringClass, nullptr);
    int i = 0;
    for (const char *n : names) env->SetObjectArrayElement(array, i++, Str(n));
    SetObject(c, "m_containerKeys", "[Ljava/lang/String;", array);
    return c;
  }
};

// The number of the criterion that selects the label, as used with Selection.
constexpr int kLabel = 3;

TEST_F(Containers, ContainerBothWays) {
  // The owner, the ids and the reference lie on the stack and parts only points at them. They must
  // outlive the Fill call, and none of these lists may be passed to a Free function.
  QZContainerOwnerObj owner{2, "App"};
  QZContainerOwnerObjList owners{1, &owner};
  QZInternalId ids[] = {3, 9};
  QZInternalIdList groups{2, ids};
  // Both texts are longer than the container keeps: 300 characters come back as 255 and 2100 as
  // 2000.
  std::string longLabel(300, 'x'), longText(2100, 'y');
  char *label = Dup(longLabel.c_str()), *description = Dup(longText.c_str());
  QZULong32 type = 2;
  ContainerParts parts{};
  parts.owners = &owners;
  parts.adminGroups = &groups;
  parts.label = &label;
  parts.description = &description;
  parts.type = &type;
  QZReferenceStruct ref{};
  ref.label = Dup("Orders");
  ref.type = 2;
  // dataType says which member of the union is in use, here the name, so it has to be set to match
  // the strcpy below.
  ref.reference.dataType = QZ_REF_DATA_TYPE_NAME;
  strcpy(ref.reference.u.name, "Order Guide");
  QZReferenceList refs{1, &ref};
  parts.references = &refs;
  jobject o = JContainer::NewObject("Box");
  ASSERT_NE(o, nullptr);
  // NewObject sets the name alone. Fill then writes the attributes whose pointers are set in
  // parts; the {} above left the others null.
  JContainer::Fill(o, parts);
  EXPECT_EQ(Name(o), "Box");
  char *l = nullptr, *d = nullptr;
  JContainer::GetLabel(o, &l);
  JContainer::GetDescription(o, &d);
  // The lengths exclude the closing zero. l and d are allocated by the getters and freed below.
  EXPECT_EQ(strlen(l), 255u);
  EXPECT_EQ(strlen(d), 2000u);
  EXPECT_EQ(JContainer::GetContainerType(o), 2);
  QZInternalIdList g{};
  JContainer::GetAdminGrpList(o, g);
  ASSERT_EQ(g.numItems, 2u);
  EXPECT_EQ(g.internalIdList[1], 9u);
  // Filled by the getter with memory of its own, unlike owners above, so it does get a release.
  QZContainerOwnerObjList back{};
  JContainer::GetContainerOwnerObjList(o, back);
  ASSERT_EQ(back.numItems, 1u);
  EXPECT_STREQ(back.containerOwnerObjList[0].ownerName, "App");
  FreeQZContainerOwnerObjList(&back, QZ_FALSE);
  QZReferenceList refsBack{};
  JContainer::GetReferences(o, refsBack);
  ASSERT_EQ(refsBack.numItems, 1u);
  EXPECT_STREQ(refsBack.referenceList[0].label, "Orders");
  EXPECT_EQ(refsBack.referenceList[0].type, 2u);
  EXPECT_STREQ(refsBack.referenceList[0].reference.u.name, "Order Guide");
  FreeQZReferenceList(&refsBack, QZ_FALSE);
  // Freed by hand because the reference list around it is on the stack; the list read back is
  // released as a whole instead.
  free(ref.label);
  FreeQZInternalIdList(&g, QZ_FALSE);
  free(l);
  free(d);
  free(label);
  free(description);
}

TEST_F(Containers, GetWritesTheTargetOnlyWithASelection) {
  jobject target = JContainer::NewObject("C1");
  // Without a selection there is nothing to write, so the native makes no API call at all. The
  // same call with the label selected follows as the contrast.
  Java_com_vexo_qzsys_api_Proxy_QZGetContainer(env, proxy, user, Str("C1"), nullptr, target);
  EXPECT_EQ(CallsText(), "");
  Java_com_vexo_qzsys_api_Proxy_QZGetContainer(env, proxy, user, Str("C1"), Selection({kLabel}), target);
  EXPECT_EQ(CallsText(), "QZGetContainer(\"C1\",null)\n");
  EXPECT_EQ(GetText(target, "m_label"), "C1 label");
  EXPECT_EQ(TakeException(), "");
}

/* On a server without the multiple call a missing container (8804) keeps
 * its place with its name only; any other failure ends the call. */
TEST_F(Containers, SeveralContainersOneByOne) {
  // At 5.5 the natives take the path with one get per container, and at 6.0, in the next test, the
  // multiple call. The version has to be set before the first call asks for it.
  qzfake::SetServerVersion("5.5");
  jobjectArray got = Java_com_vexo_qzsys_api_Proxy_QZGetMultipleContainerObjects(
      env, proxy, user, Multi({"C1", "missing C2"}), Selection({kLabel}));
  EXPECT_EQ(TakeException(), "");
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(Length(got), 2);
  EXPECT_EQ(GetText(At(got, 0), "m_label"), "C1 label");
  // The element keeps the name it was asked for, so a caller can tell which container was not
  // found; its label stays null.
  EXPECT_EQ(Name(At(got, 1)), "missing C2");
  EXPECT_EQ(GetText(At(got, 1), "m_label"), "null");
  EXPECT_EQ(GetInt(user, "m_isGetMultipleContainersSupported"), 0);
  std::string calls = CallsText();
  EXPECT_NE(calls.find("QZGetContainer(\"missing C2\",null)"), std::string::npos) << calls;

  // "broken" fails with a code other than 8804. The container before it was fetched well, yet the
  // whole result is dropped: the caller gets null and an exception, not a partial array.
  jobjectArray failed = Java_com_vexo_qzsys_api_Proxy_QZGetMultipleContainerObjects(
      env, proxy, user, Multi({"C1", "broken", "C3"}), Selection({kLabel}));
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(failed, nullptr);
}

TEST_F(Containers, SeveralContainersInOneCall) {
  qzfake::SetServerVersion("6.0");
  Java_com_vexo_qzsys_api_Proxy_QZGetMultipleContainerObjects(env, proxy, user, Multi({"C1", "C2"}),
                                                              Selection({kLabel}));
  std::string calls = CallsText();
  // Both names go out in one call, and no single get may appear next to it.
  EXPECT_NE(calls.find("QZGetMultipleContainers(0,n=2,n=0,0,n=0,null)"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("QZGetContainer("), std::string::npos);
  EXPECT_EQ(TakeException(), "");
}

TEST_F(Containers, SetRenamesOnlyOnSuccess) {
  jobject box = JContainer::NewObject("Box");
  SetText(box, "m_newName", "Crate");
  qzfake::SetReturnCode(2);
  Java_com_vexo_qzsys_api_Proxy_QZSetContainer(env, proxy, user, box);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  // After a failure the object must keep its old name, because that is still its name on the
  // server and a second attempt has to use it.
  EXPECT_EQ(Name(box), "Box");
  qzfake::SetReturnCode(0);
  Java_com_vexo_qzsys_api_Proxy_QZSetContainer(env, proxy, user, box);
  EXPECT_EQ(TakeException(), "");
  // On success the new name moves into m_name, so later calls with this object address "Crate".
  // The create below relies on it.
  EXPECT_EQ(Name(box), "Crate");

  qzfake::Reset();
  Java_com_vexo_qzsys_api_Proxy_QZCreateContainer(env, proxy, user, box);
  Java_com_vexo_qzsys_api_Proxy_QZDeleteContainer(env, proxy, user, Str("Crate"), 1);
  // Lists that were not set are sent as empty lists, n=0, and not as null pointers.
  EXPECT_EQ(CallsText(), "QZCreateContainer(\"Crate\",n=0,n=0,n=0,null,null,0,n=0,false,null,\"\",null,n=0)\n"
                         "QZDeleteContainer(\"Crate\",1)\n");
  /* The list natives ask once and find nothing in the fake. */
  qzfake::Reset();
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListContainer(env, proxy, user, nullptr), nullptr);
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListContainerObjects(env, proxy, user, nullptr, Selection({0})),
            nullptr);
  // Null criteria turn into zero and empty arguments. The second line is identical because the
  // objects native starts with the same list call and, with no names returned, makes no fetch
  // after it.
  EXPECT_EQ(CallsText(), "QZGetListContainer(0,n=0,0,n=0,null)\nQZGetListContainer(0,n=0,0,n=0,null)\n");
}

}  // namespace

namespace {

/* A content that cannot be written anywhere is an error, not a fetch that
 * silently brings only the timestamp. */
TEST_F(WorkflowObjects, FetchWithoutAWritableContentFileFails) {
  jobject target = JSupportFile::NewObject();
  // The parent folder does not exist, so the file cannot be created even by a user with full
  // rights.
  JSupportFile(target).setFilePath("/nonexistent-folder/sub/file");
  Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(env, proxy, user, JSupportFileKey::NewObject(),
                                                 Flags({JSupportFile::FILECONTENTS}), target);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  // The content file is opened before the server is asked, so the failure leaves no recorded call.
  EXPECT_EQ(CallsText(), "");
  std::string status = ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;"));
  // Only the start of the status entry is compared, which leaves the wording of its message open.
  EXPECT_NE(status.find("{2,301,"), std::string::npos) << status;
}

}  // namespace
