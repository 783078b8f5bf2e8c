/*
 * The object-style natives of Proxy for active links, filters and
 * escalations: create, delete, get, list, list as objects and set. They
 * are not in the bridge's export list; the list natives and the per-name
 * fetchers of the peers call them.
 */
#include <cstdlib>
#include <cstring>

#include "jni_lists.h"
#include "object_native_call.h"
#include "base_item_peers.h"
#include "criteria_peers.h"
#include "workflow_items.h"
#include "workflow_peers.h"

QZJNI_BEGIN

namespace {

/* The members every workflow definition shares, read from Java for a
 * create or set call and released when the reader leaves scope. */
struct CommonInputs {
  NameBuffer name;
  NameBuffer newName;
  QZAccessNameType owner = "";
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZWorkflowConnectStruct connect{};
  QZQualifierStruct query{};
  QZPropList props{};
  QZULong32 enable = 0;
  bool all = false;     /* a create: every attribute is read */
  const SelectionFlags *flags = nullptr;

  ~CommonInputs() {
    std::free(helpText);
    std::free(changeDiary);
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
  }
  bool Read(int number) const { return all || (flags != nullptr && (*flags)[number]); }
  /* The address of an input that was read, else null (unchanged). */
  template <class T>
  T *Given(int number, T &value) const {
    return Read(number) ? &value : nullptr;
  }
  const char *GivenText(int number, const char *text) const { return Read(number) ? text : nullptr; }

  /* The ObjectBase members, in the order of a set: help text, owner,
   * change diary; the new name only when NEW_NAME is selected. */
  void ReadBase(jobject object) {
    JObjectBase base(object);
    base.getName(name.text);
    if (Read(2)) base.getHelpText(&helpText);
    if (Read(3)) base.getOwner(owner);
    if (Read(4)) base.getDiaryStr(&changeDiary);
    if (!all && Read(0)) base.getNewName(newName.text);
  }
};

/* A structure read for a create: null when Java gave nothing (it stayed
 * zeroed), else its address. */
template <class T>
T *OrNull(T &value) {
  static const T zero{};
  return std::memcmp(&value, &zero, sizeof value) == 0 ? nullptr : &value;
}

struct ActiveLinkInputs : CommonInputs {
  using A = JActiveLink;
  QZULong32 order = 0, executeMask = 0;
  QZInternalId controlField = 0, focusField = 0;
  QZInternalIdList groups{};
  QZActiveLinkActionList actions{}, elses{};

  ~ActiveLinkInputs() {
    FreeQZInternalIdList(&groups, QZ_FALSE);
    FreeQZActiveLinkActionList(&actions, QZ_FALSE);
    FreeQZActiveLinkActionList(&elses, QZ_FALSE);
  }
  void ReadFrom(jobject object) {
    A al(object);
    if (Read(A::ORDER)) order = al.getOrder();
    if (Read(A::WORKFLOWCONNECT)) al.getWorkflowConnect(&connect);
    if (Read(A::GROUPLIST)) al.getGroupList(&groups);
    if (Read(A::EXECUTEMASK)) executeMask = al.getExecuteMask();
    if (Read(A::CONTROLFIELD)) controlField = al.getControlField();
    if (Read(A::FOCUSFIELD)) focusField = al.getFocusField();
    if (Read(A::ENABLE)) enable = al.getEnable();
    if (Read(A::QUERY)) al.getQualifier(&query);
    if (Read(A::ACTIONLIST)) al.getActionList(&actions);
    if (Read(A::ELSELIST)) al.getElseList(&elses);
    ReadBase(object);
    if (Read(A::OBJPROPLIST)) al.getObjPropList(&props);
    ReportJNIException();
  }
};

struct FilterInputs : CommonInputs {
  using F = JFilter;
  QZULong32 order = 0, opSet = 0;
  QZFilterActionList actions{}, elses{};

  ~FilterInputs() {
    FreeQZFilterActionList(&actions, QZ_FALSE);
    FreeQZFilterActionList(&elses, QZ_FALSE);
  }
  void ReadFrom(jobject object) {
    F f(object);
    if (Read(F::ORDER)) order = f.getOrder();
    if (Read(F::WORKFLOWCONNECT)) f.getWorkflowConnect(&connect);
    if (Read(F::OPSET)) opSet = f.getOpSet();
    if (Read(F::ENABLE)) enable = f.getEnable();
    if (Read(F::QUERY)) f.getQualifier(&query);
    if (Read(F::ACTIONLIST)) f.getActionList(&actions);
    if (Read(F::ELSELIST)) f.getElseList(&elses);
    ReadBase(object);
    if (Read(F::OBJPROPLIST)) f.getObjPropList(&props);
    ReportJNIException();
  }
};

struct EscalationInputs : CommonInputs {
  using E = JEscalation;
  QZEscalationTmStruct time{};
  QZFilterActionList actions{}, elses{};

  ~EscalationInputs() {
    FreeQZFilterActionList(&actions, QZ_FALSE);
    FreeQZFilterActionList(&elses, QZ_FALSE);
  }
  void ReadFrom(jobject object) {
    E e(object);
    if (Read(E::ESCALATIONTM)) e.getEscalationTm(&time);
    if (Read(E::WORKFLOWCONNECT)) e.getWorkflowConnect(&connect);
    if (Read(E::ENABLE)) enable = e.getEnable();
    if (Read(E::QUERY)) e.getQualifier(&query);
    if (Read(E::ACTIONLIST)) e.getActionList(&actions);
    if (Read(E::ELSELIST)) e.getElseList(&elses);
    ReadBase(object);
    if (Read(E::OBJPROPLIST)) e.getObjPropList(&props);
    ReportJNIException();
  }
};

/* The reader of a create (everything) or of a set (the selection). */
template <class Inputs>
void ReadInputs(Inputs &in, jobject object, const SelectionFlags *flags) {
  in.all = flags == nullptr;
  in.flags = flags;
  in.ReadFrom(object);
}

/* The outputs of one get call, cleared, and released when it ends. */
struct CommonOutputs {
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZWorkflowConnectStruct connect{};
  QZQualifierStruct query{};
  QZPropList props{};
  QZULong32 enable = 0;

  ~CommonOutputs() {
    std::free(helpText);
    std::free(changeDiary);
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
  }
  WorkflowBaseParts Base(const char *name) const {
    return {name, &helpText, &timestamp, owner, lastChanged, &changeDiary};
  }
};

/* The address of an allocated-text output when position i is set. */
char **TextOut(const SelectionFlags &f, int i, char *&text) { return f[i] ? &text : nullptr; }

/* The list and list-as-objects natives of one workflow kind. */
struct WorkflowKind {
  int (*list)(QZControlStruct *, const char *, QZTimestamp, QZPropList *, QZNameList *, QZStatusList *);
  jobjectArray (*multiple)(QZControlStruct *, QZNameList *, QZTimestamp, jobject, QZStatusList *);
  jobjectArray (*each)(const QZNameList *, JNIEnv *, jobject, jobject, jobject);
  GetMultipleKind kind;
};

jobjectArray ListObjects(JNIEnv *env, jobject proxy, jobject user, jobject criteria, jobject selection,
                         const WorkflowKind &k) {
  ObjectCall call(proxy, user);
  QZNameList wanted{};
  NameBuffer form;
  QZTimestamp since = 0;
  JWorkflowObjectListCriteria::ConvertParameters(criteria, &wanted, form, &since);
  QZNameList listed{};
  int rc = k.list(&call.control, form.OrNull(), since, nullptr, &listed, &call.status);
  call.Finish(rc);
  jobjectArray result = nullptr;
  if (!Succeeded(rc)) {
    /* nothing */
  } else if (selection == nullptr) {
    result = QZNameListToJStrings(&listed);
  } else if (call.MultipleSupported(k.kind)) {
    /* Without a form the wanted names go as they are; with one only the
     * wanted names the form has (all it has when none are wanted). */
    QZNameList *fetch = &wanted;
    if (!form.Empty()) {
      fetch = listed.numItems == 0 ? nullptr : wanted.numItems == 0 ? &listed : FindCommonNames(&wanted, listed);
    }
    if (fetch != nullptr) {
      result = k.multiple(&call.control, fetch, since, selection, &call.status);
      /* A failed multiple call becomes the last status, not an exception. */
      call.Finish(rc);
    }
  } else {
    result = k.each(&listed, env, proxy, user, selection);
  }
  FreeQZNameList(&listed, QZ_FALSE);
  FreeQZNameList(&wanted, QZ_FALSE);
  return result;
}

const WorkflowKind kActiveLinks{&QZGetListActiveLink, &JActiveLink::GetMultipleActiveLinks, &JActiveLink::NewObjects,
                                kGetMultipleActlink};
const WorkflowKind kFilters{&QZGetListFilter, &JFilter::GetMultipleFilters, &JFilter::NewObjects, kGetMultipleFilters};
const WorkflowKind kEscalations{&QZGetListEscalation, &JEscalation::GetMultipleEscalations, &JEscalation::NewObjects,
                                kGetMultipleEscalations};

/* A delete: name and option; the context is not written back. */
template <class Call>
void Delete(jobject proxy, jobject user, jstring name, jint option, Call del) {
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  call.Report(del(&call.control, n, static_cast<QZULong32>(option), &call.status));
}

}  // namespace

QZJNI_END

using namespace qzjni;

extern "C" {

/* ---- active links ---- */

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateActiveLink(JNIEnv *, jobject proxy, jobject user,
                                                                        jobject object) {
  ObjectCall call(proxy, user);
  ActiveLinkInputs in;
  ReadInputs(in, object, nullptr);
  int rc = QZCreateActiveLink(&call.control, in.name, in.order, OrNull(in.connect), OrNull(in.groups), in.executeMask,
                              &in.controlField, &in.focusField, in.enable, OrNull(in.query), OrNull(in.actions),
                              OrNull(in.elses), in.helpText, in.owner, in.changeDiary, OrNull(in.props), 0, nullptr,
                              &call.status);
  call.Finish(rc);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteActiveLink(JNIEnv *, jobject proxy, jobject user,
                                                                        jstring name, jint option) {
  Delete(proxy, user, name, option, &QZDeleteActiveLink);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetActiveLink(JNIEnv *, jobject proxy, jobject user,
                                                                     jstring name, jobject criteria, jobject target) {
  using A = JActiveLink;
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  CommonOutputs o;
  QZULong32 order = 0, executeMask = 0;
  QZInternalId controlField = 0, focusField = 0;
  QZInternalIdList groups{};
  QZActiveLinkActionList actions{}, elses{};
  int rc = QZGetActiveLink(&call.control, n, f.Want(A::ORDER, order), f.Want(A::WORKFLOWCONNECT, o.connect),
                           f.Want(A::GROUPLIST, groups), f.Want(A::EXECUTEMASK, executeMask),
                           f.Want(A::CONTROLFIELD, controlField), f.Want(A::FOCUSFIELD, focusField),
                           f.Want(A::ENABLE, o.enable), f.Want(A::QUERY, o.query), f.Want(A::ACTIONLIST, actions),
                           f.Want(A::ELSELIST, elses), TextOut(f, A::HELPTEXT, o.helpText),
                           f.Want(A::TIMESTAMP, o.timestamp), f.Buffer(A::OWNER, o.owner),
                           f.Buffer(A::LASTCHANGED, o.lastChanged), TextOut(f, A::CHANGEDIARY, o.changeDiary),
                           f.Want(A::OBJPROPLIST, o.props), nullptr, nullptr, &call.status);
  call.WriteContext();
  if (Succeeded(rc)) {
    A::Parts x{&order,    &o.connect, &groups, &executeMask, &controlField, &focusField,
               &o.enable, &o.query,   &actions, &elses,      &o.props,      o.Base(n)};
    A::Fill(target, x);
  }
  FreeQZInternalIdList(&groups, QZ_FALSE);
  FreeQZActiveLinkActionList(&actions, QZ_FALSE);
  FreeQZActiveLinkActionList(&elses, QZ_FALSE);
  call.Report(rc);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(JNIEnv *env, jobject proxy,
                                                                                        jobject user, jobject criteria,
                                                                                        jobject selection) {
  return ListObjects(env, proxy, user, criteria, selection, kActiveLinks);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLink(JNIEnv *env, jobject proxy,
                                                                                 jobject user, jobject criteria) {
  return Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(env, proxy, user, criteria, nullptr);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetActiveLink(JNIEnv *, jobject proxy, jobject user,
                                                                     jobject object, jobject criteria) {
  using A = JActiveLink;
  ObjectCall call(proxy, user);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  ActiveLinkInputs in;
  ReadInputs(in, object, &f);
  int rc = QZSetActiveLink(&call.control, in.name, in.GivenText(A::NEW_NAME, in.newName),
                           in.Given(A::ORDER, in.order), in.Given(A::WORKFLOWCONNECT, in.connect),
                           in.Given(A::GROUPLIST, in.groups), in.Given(A::EXECUTEMASK, in.executeMask),
                           in.Given(A::CONTROLFIELD, in.controlField), in.Given(A::FOCUSFIELD, in.focusField),
                           in.Given(A::ENABLE, in.enable), in.Given(A::QUERY, in.query),
                           in.Given(A::ACTIONLIST, in.actions), in.Given(A::ELSELIST, in.elses),
                           in.GivenText(A::HELPTEXT, in.helpText), in.GivenText(A::OWNER, in.owner),
                           in.GivenText(A::CHANGEDIARY, in.changeDiary), in.Given(A::OBJPROPLIST, in.props), nullptr,
                           nullptr, &call.status);
  call.Finish(rc);
}

/* ---- filters ---- */

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateFilter(JNIEnv *, jobject proxy, jobject user,
                                                                    jobject object) {
  ObjectCall call(proxy, user);
  FilterInputs in;
  ReadInputs(in, object, nullptr);
  int rc = QZCreateFilter(&call.control, in.name, in.order, OrNull(in.connect), in.opSet, in.enable, OrNull(in.query),
                          OrNull(in.actions), OrNull(in.elses), in.helpText, in.owner, in.changeDiary,
                          OrNull(in.props), 0, "", &call.status);
  call.Finish(rc);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteFilter(JNIEnv *, jobject proxy, jobject user,
                                                                    jstring name, jint option) {
  Delete(proxy, user, name, option, &QZDeleteFilter);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetFilter(JNIEnv *, jobject proxy, jobject user, jstring name,
                                                                 jobject criteria, jobject target) {
  using F = JFilter;
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  CommonOutputs o;
  QZULong32 order = 0, opSet = 0;
  QZFilterActionList actions{}, elses{};
  int rc = QZGetFilter(&call.control, n, f.Want(F::ORDER, order), f.Want(F::WORKFLOWCONNECT, o.connect),
                       f.Want(F::OPSET, opSet), f.Want(F::ENABLE, o.enable), f.Want(F::QUERY, o.query),
                       f.Want(F::ACTIONLIST, actions), f.Want(F::ELSELIST, elses), TextOut(f, F::HELPTEXT, o.helpText),
                       f.Want(F::TIMESTAMP, o.timestamp), f.Buffer(F::OWNER, o.owner),
                       f.Buffer(F::LASTCHANGED, o.lastChanged), TextOut(f, F::CHANGEDIARY, o.changeDiary),
                       f.Want(F::OBJPROPLIST, o.props), nullptr, nullptr, &call.status);
  call.WriteContext();
  if (Succeeded(rc)) {
    F::Parts x{&order, &o.connect, &opSet, &o.enable, &o.query, &actions, &elses, &o.props, o.Base(n)};
    F::Fill(target, x);
  }
  FreeQZFilterActionList(&actions, QZ_FALSE);
  FreeQZFilterActionList(&elses, QZ_FALSE);
  call.Report(rc);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListFilterObjects(JNIEnv *env, jobject proxy,
                                                                                    jobject user, jobject criteria,
                                                                                    jobject selection) {
  return ListObjects(env, proxy, user, criteria, selection, kFilters);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListFilter(JNIEnv *env, jobject proxy, jobject user,
                                                                             jobject criteria) {
  return Java_com_vexo_qzsys_api_Proxy_QZGetListFilterObjects(env, proxy, user, criteria, nullptr);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetFilter(JNIEnv *, jobject proxy, jobject user, jobject object,
                                                                 jobject criteria) {
  using F = JFilter;
  ObjectCall call(proxy, user);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  FilterInputs in;
  ReadInputs(in, object, &f);
  int rc = QZSetFilter(&call.control, in.name, in.GivenText(F::NEW_NAME, in.newName), in.Given(F::ORDER, in.order),
                       in.Given(F::WORKFLOWCONNECT, in.connect), in.Given(F::OPSET, in.opSet),
                       in.Given(F::ENABLE, in.enable), in.Given(F::QUERY, in.query), in.Given(F::ACTIONLIST, in.actions),
                       in.Given(F::ELSELIST, in.elses), in.GivenText(F::HELPTEXT, in.helpText),
                       in.GivenText(F::OWNER, in.owner), in.GivenText(F::CHANGEDIARY, in.changeDiary),
                       in.Given(F::OBJPROPLIST, in.props), nullptr, nullptr, &call.status);
  call.Finish(rc);
}

/* ---- escalations ---- */

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateEscalation(JNIEnv *, jobject proxy, jobject user,
                                                                        jobject object) {
  ObjectCall call(proxy, user);
  EscalationInputs in;
  ReadInputs(in, object, nullptr);
  int rc = QZCreateEscalation(&call.control, in.name, OrNull(in.time), OrNull(in.connect), in.enable, OrNull(in.query),
                              OrNull(in.actions), OrNull(in.elses), in.helpText, in.owner, in.changeDiary,
                              OrNull(in.props), &call.status);
  call.Finish(rc);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteEscalation(JNIEnv *, jobject proxy, jobject user,
                                                                        jstring name, jint option) {
  Delete(proxy, user, name, option, &QZDeleteEscalation);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetEscalation(JNIEnv *, jobject proxy, jobject user,
                                                                     jstring name, jobject criteria, jobject target) {
  using E = JEscalation;
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  CommonOutputs o;
  QZEscalationTmStruct time{};
  QZFilterActionList actions{}, elses{};
  int rc = QZGetEscalation(&call.control, n, f.Want(E::ESCALATIONTM, time), f.Want(E::WORKFLOWCONNECT, o.connect),
                           f.Want(E::ENABLE, o.enable), f.Want(E::QUERY, o.query), f.Want(E::ACTIONLIST, actions),
                           f.Want(E::ELSELIST, elses), TextOut(f, E::HELPTEXT, o.helpText),
                           f.Want(E::TIMESTAMP, o.timestamp), f.Buffer(E::OWNER, o.owner),
                           f.Buffer(E::LASTCHANGED, o.lastChanged), TextOut(f, E::CHANGEDIARY, o.changeDiary),
                           f.Want(E::OBJPROPLIST, o.props), &call.status);
  call.WriteContext();
  if (Succeeded(rc)) {
    E::Parts x{&time, &o.connect, &o.enable, &o.query, &actions, &elses, &o.props, o.Base(n)};
    E::Fill(target, x);
  }
  FreeQZFilterActionList(&actions, QZ_FALSE);
  FreeQZFilterActionList(&elses, QZ_FALSE);
  call.Report(rc);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListEscalationObjects(JNIEnv *env, jobject proxy,
                                                                                        jobject user, jobject criteria,
                                                                                        jobject selection) {
  return ListObjects(env, proxy, user, criteria, selection, kEscalations);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListEscalation(JNIEnv *env, jobject proxy,
                                                                                 jobject user, jobject criteria) {
  return Java_com_vexo_qzsys_api_Proxy_QZGetListEscalationObjects(env, proxy, user, criteria, nullptr);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetEscalation(JNIEnv *, jobject proxy, jobject user,
                                                                     jobject object, jobject criteria) {
  using E = JEscalation;
  ObjectCall call(proxy, user);
  SelectionFlags f = SelectionFlags::FromCriteria(criteria);
  EscalationInputs in;
  ReadInputs(in, object, &f);
  int rc = QZSetEscalation(&call.control, in.name, in.GivenText(E::NEW_NAME, in.newName),
                           in.Given(E::ESCALATIONTM, in.time), in.Given(E::WORKFLOWCONNECT, in.connect),
                           in.Given(E::ENABLE, in.enable), in.Given(E::QUERY, in.query),
                           in.Given(E::ACTIONLIST, in.actions), in.Given(E::ELSELIST, in.elses),
                           in.GivenText(E::HELPTEXT, in.helpText), in.GivenText(E::OWNER, in.owner),
                           in.GivenText(E::CHANGEDIARY, in.changeDiary), in.Given(E::OBJPROPLIST, in.props),
                           &call.status);
  call.Finish(rc);
}

}  // extern "C"
