/*
 * The records of the workflow actions that carry field assignments: set
 * fields, push fields with their pairs, open window and call guide. The
 * assignments themselves go through the assignment peers.
 */
#include <cstring>

#include "action_common.h"
#include "action_peers.h"
#include "assign_peers.h"
#include "base_item_peers.h"

QZJNI_BEGIN

using actions::Begin;
using actions::FixedText;
using actions::OwnedText;

namespace {

/* A FieldAssignInfo[] member read into `list`. */
void ReadPairs(const ObjPeer &p, jobject object, int row, QZFieldAssignList &list) {
  jobject pairs = p.ObjField(object, row);
  JFieldAssignInfo::GetQZList(pairs, &list);
  DropLocal(p.env, pairs);
}

/* The sort list as the java.util.List the class declares, of SortInfo
 * objects in list order. */
jobject SortListToJava(JNIEnv *env, const QZSortList &sorts) {
  jobjectArray array = JSortInfo::NewObjects(&sorts);
  jobject list = ArrayToList(env, array);
  DropLocal(env, array);
  return list;
}

/* The sort list back from a java.util.List (or an array) of SortInfo,
 * element by element: the list is never taken for an array. */
void SortListFromJava(jobject items, QZSortList &sorts) {
  actions::ReadList(items, &sorts, &QZSortList::numItems, &QZSortList::sortList,
                    [](jobject item, QZSortStruct *sort) { JSortInfo::GetQZStruct(item, sort); });
}

/* Set fields and push fields share their table's layout: server, form and
 * the pairs at rows 0 to 2, the constructor (form, server, pairs) at 4. */
namespace sf = objm::JSetFieldsActionInfo;
namespace pf = objm::JPushFieldsActionInfo;
constexpr int Row(int row) { return row; }
static_assert(Row(sf::m_sampleServer) == Row(pf::m_sampleServer) &&
                  Row(sf::m_sampleSchema) == Row(pf::m_sampleSchema) &&
                  Row(sf::m_fieldList) == Row(pf::m_pushFieldsList) && Row(sf::init_4) == Row(pf::init_4),
              "set and push fields have one layout");

template <class T, class Pairs>
jobject FormActionToJava(int cls, const T *record, Pairs pairsOf) {
  ObjPeer p(cls);
  if (!p) {
    return nullptr;
  }
  /* The form name comes first. */
  jobject form = CharToJString(record->schemaName);
  jobject server = CharToJString(record->serverName);
  jobject pairs = pairsOf(record);
  jobject o = p.New(sf::init_4, form, server, pairs);
  DropLocals(p.env, {form, server, pairs});
  return o;
}

template <class T, class Pairs>
T *FormActionFromJava(int cls, jobject object, T *record, Pairs readPairs) {
  ObjPeer p(cls);
  if (!Begin(p, object, record)) {
    return nullptr;
  }
  FixedText(p, object, sf::m_sampleServer, record->serverName, sizeof record->serverName);
  FixedText(p, object, sf::m_sampleSchema, record->schemaName, sizeof record->schemaName);
  jobject pairs = p.ObjField(object, sf::m_fieldList);
  readPairs(pairs, record);
  DropLocal(p.env, pairs);
  ReportJNIException();
  return record;
}

}  // namespace

/* ---- set fields and push fields ---- */

jobject JSetFieldsActionInfo::NewObject(const QZSetFieldsActionStruct *setFields) {
  return setFields != nullptr
             ? FormActionToJava(objc::JSetFieldsActionInfo, setFields,
                                [](const QZSetFieldsActionStruct *r) -> jobject {
                                  return JFieldAssignInfo::NewObjects(&r->fieldList);
                                })
             : nullptr;
}

QZSetFieldsActionStruct *JSetFieldsActionInfo::GetQZStruct(jobject object, QZSetFieldsActionStruct *setFields) {
  return FormActionFromJava(objc::JSetFieldsActionInfo, object, setFields,
                            [](jobject pairs, QZSetFieldsActionStruct *r) {
                              JFieldAssignInfo::GetQZList(pairs, &r->fieldList);
                            });
}

jobject JPushFieldsInfo::NewObject(const QZPushFieldsStruct *pushField) {
  ObjPeer p(objc::JPushFieldsInfo);
  if (pushField == nullptr || !p) {
    return nullptr;
  }
  jobject assign = JAssignInfo::NewObject(&pushField->assign);
  jobject field = JAssignFieldInfo::NewObject(&pushField->field);
  jobject o = p.New(objm::JPushFieldsInfo::init_3, field, assign);
  DropLocals(p.env, {field, assign});
  return o;
}

jobjectArray JPushFieldsInfo::NewObjects(const QZPushFieldsList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  return actions::MakeList(objc::JPushFieldsInfo, list->numItems, list->pushFieldsList,
                           [](const QZPushFieldsStruct *pushField) { return NewObject(pushField); });
}

QZPushFieldsStruct *JPushFieldsInfo::GetQZStruct(jobject object, QZPushFieldsStruct *pushField) {
  namespace m = objm::JPushFieldsInfo;
  ObjPeer p(objc::JPushFieldsInfo);
  if (!Begin(p, object, pushField)) {
    return nullptr;
  }
  jobject field = p.ObjField(object, m::m_field);
  JAssignFieldInfo::GetQZStruct(field, &pushField->field);
  DropLocal(p.env, field);
  jobject assign = p.ObjField(object, m::m_assign);
  JAssignInfo::GetQZStruct(assign, &pushField->assign);
  DropLocal(p.env, assign);
  ReportJNIException();
  return pushField;
}

QZPushFieldsList *JPushFieldsInfo::GetQZList(jobject items, QZPushFieldsList *list) {
  return actions::ReadList(items, list, &QZPushFieldsList::numItems, &QZPushFieldsList::pushFieldsList,
                           [](jobject item, QZPushFieldsStruct *pushField) { GetQZStruct(item, pushField); });
}

jobject JPushFieldsActionInfo::NewObject(const QZPushFieldsActionStruct *pushFields) {
  return pushFields != nullptr
             ? FormActionToJava(objc::JPushFieldsActionInfo, pushFields,
                                [](const QZPushFieldsActionStruct *r) -> jobject {
                                  return JPushFieldsInfo::NewObjects(&r->pushFieldsList);
                                })
             : nullptr;
}

QZPushFieldsActionStruct *JPushFieldsActionInfo::GetQZStruct(jobject object, QZPushFieldsActionStruct *pushFields) {
  return FormActionFromJava(objc::JPushFieldsActionInfo, object, pushFields,
                            [](jobject pairs, QZPushFieldsActionStruct *r) {
                              JPushFieldsInfo::GetQZList(pairs, &r->pushFieldsList);
                            });
}

/* ---- open window ---- */

jobject JOpenDialogInfo::NewObject(const QZOpenDlgStruct *dialog) {
  ObjPeer p(objc::JOpenDialogInfo);
  if (dialog == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(dialog->serverName);
  jobject form = CharToJString(dialog->schemaName);
  jobject view = CharToJString(dialog->vuiLabel);
  jobject in = JFieldAssignInfo::NewObjects(&dialog->inputValueFieldPairs);
  jobject out = JFieldAssignInfo::NewObjects(&dialog->outputValueFieldPairs);
  jobject query = QualifierToJava(&dialog->query);
  jobject message = JMessageInfo::NewObject(&dialog->msg);
  jobject report = CharToJString(dialog->reportString);
  jobject sorts = SortListToJava(p.env, dialog->sortOrderList);
  jobject target = CharToJString(dialog->targetLocation);
  /* The polling interval is widened with zeros, as the class has always
   * been given it. */
  jobject o = p.New(objm::JOpenDialogInfo::init_16, server, form, view,
                    static_cast<jboolean>(dialog->closeBox ? JNI_TRUE : JNI_FALSE), in, out,
                    static_cast<jint>(dialog->windowMode), query,
                    static_cast<jboolean>(dialog->noMatchContinue ? JNI_TRUE : JNI_FALSE), message,
                    static_cast<jlong>(static_cast<QZULong32>(dialog->pollinginterval)), report, sorts, target,
                    static_cast<jboolean>(dialog->suppressEmptyLst ? JNI_TRUE : JNI_FALSE));
  DropLocals(p.env, {server, form, view, in, out, query, message, report, sorts, target});
  return o;
}

QZOpenDlgStruct *JOpenDialogInfo::GetQZStruct(jobject object, QZOpenDlgStruct *dialog) {
  namespace m = objm::JOpenDialogInfo;
  ObjPeer p(objc::JOpenDialogInfo);
  if (!Begin(p, object, dialog)) {
    return nullptr;
  }
  FixedText(p, object, m::m_serverName, dialog->serverName, sizeof dialog->serverName);
  FixedText(p, object, m::m_schemaName, dialog->schemaName, sizeof dialog->schemaName);
  FixedText(p, object, m::m_vuiLabel, dialog->vuiLabel, sizeof dialog->vuiLabel);
  dialog->closeBox = p.Bool(object, m::isCloseBox) ? 1 : 0;
  ReadPairs(p, object, m::m_inputValueFieldPairs, dialog->inputValueFieldPairs);
  ReadPairs(p, object, m::m_outputValueFieldPairs, dialog->outputValueFieldPairs);
  dialog->windowMode = static_cast<QZLong32>(p.Int(object, m::getWindowMode));
  jobject query = p.ObjField(object, m::m_query);
  QualifierFromJava(query, dialog->query);
  DropLocal(p.env, query);
  dialog->noMatchContinue = p.Bool(object, m::isNoMatchContinue) ? 1 : 0;
  jobject message = p.ObjField(object, m::m_msg);
  JMessageInfo::GetQZStruct(message, &dialog->msg);
  DropLocal(p.env, message);
  dialog->pollinginterval = static_cast<QZLong32>(p.Long(object, m::getPollinginterval));
  dialog->reportString = OwnedText(p, object, m::m_reportString);
  jobject sorts = p.ObjField(object, m::m_sortOrderList);
  SortListFromJava(sorts, dialog->sortOrderList);
  DropLocal(p.env, sorts);
  dialog->targetLocation = OwnedText(p, object, m::m_targetLocation);
  dialog->suppressEmptyLst = p.Bool(object, m::isSuppressEmptyLst) ? 1 : 0;
  ReportJNIException();
  return dialog;
}

/* ---- call guide ---- */

jobject JCallGuideInfo::NewObject(const QZCallGuideStruct *guide) {
  ObjPeer p(objc::JCallGuideInfo);
  if (guide == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(guide->serverName);
  jobject name = CharToJString(guide->guideName);
  jobject in = JFieldAssignInfo::NewObjects(&guide->inputValueFieldPairs);
  jobject out = JFieldAssignInfo::NewObjects(&guide->outputValueFieldPairs);
  jobject sampleServer = CharToJString(guide->sampleServer);
  jobject sampleGuide = CharToJString(guide->sampleGuide);
  jobject o = p.New(objm::JCallGuideInfo::init_9, server, name, static_cast<jint>(guide->guideMode),
                    static_cast<jint>(guide->guideTableId), in, out, sampleServer, sampleGuide);
  DropLocals(p.env, {server, name, in, out, sampleServer, sampleGuide});
  return o;
}

QZCallGuideStruct *JCallGuideInfo::GetQZStruct(jobject object, QZCallGuideStruct *guide) {
  namespace m = objm::JCallGuideInfo;
  ObjPeer p(objc::JCallGuideInfo);
  if (!Begin(p, object, guide)) {
    return nullptr;
  }
  FixedText(p, object, m::m_serverName, guide->serverName, sizeof guide->serverName);
  FixedText(p, object, m::m_guideName, guide->guideName, sizeof guide->guideName);
  guide->guideMode = static_cast<QZLong32>(p.Int(object, m::getGuideMode));
  guide->guideTableId = static_cast<QZInternalId>(p.Int(object, m::getGuideTableId));
  ReadPairs(p, object, m::m_inputValueFieldPairs, guide->inputValueFieldPairs);
  ReadPairs(p, object, m::m_outputValueFieldPairs, guide->outputValueFieldPairs);
  FixedText(p, object, m::m_sampleServer, guide->sampleServer, sizeof guide->sampleServer);
  FixedText(p, object, m::m_sampleGuide, guide->sampleGuide, sizeof guide->sampleGuide);
  ReportJNIException();
  return guide;
}

QZJNI_END
