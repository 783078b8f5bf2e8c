/*
 * Requests from version 10 down to version 9. Version 9 reads the
 * authentication string in its own form (rewritten in place in the
 * version-10 record, which the step to version 10 built). Its form,
 * field, menu and workflow records lack the members version 10 added
 * (inheritance, archive, lock, locale use), and hold the older index
 * lists, field mappings, limits, menus and actions. The four procedures
 * version 10 added that matter to callers are refused (288). The group
 * list's password goes scrambled, or not at all when the session refuses
 * that form (9023).
 */
#include <cstdlib>

#include "apisrv/convert_old.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "apisrv/apisrv.h"
#include "mapping/steps_old_internal.h"
#include "qzapi_session.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_call_defs10.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

void Lost(bool lost, const char *member) {
  if (lost) qz::apisrv::NoteCut(member, 0);
}

/* ---- entries ---- */

uint32_t ListEntry(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListEntry10In *>(source);
  auto *t = static_cast<QzGetListEntry8In *>(target);
  CopyListEntry9(*s, t);
  Lost(s->useLocale != 0, "locale use");
  return 0;
}

/* ---- forms ---- */

template <class S, class T>
uint32_t Schema(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *t = static_cast<T *>(target);
  if constexpr (std::is_same_v<T, QzSetSchema8In>) {
    CopyFormSet(*s, t);
    Lost(s->setOption != 0, "set option");
  } else {
    CopyFormCreate(*s, t);
  }
  Lost(s->schemaInheritanceList.QzSchemaInheritanceList_len != 0, "form inheritance");
  Lost(s->archiveInfo.enable != 0, "archive settings");
  return V10ToV1QzIndexList(&s->indexList, &t->indexList);
}
template <class T>
void ReleaseSchema(void *target) {
  Free(xdr_QzIndexList, &static_cast<T *>(target)->indexList);
}

uint32_t DeleteSchema(const void *source, void *target) {
  const auto *s = static_cast<const QzDeleteObjectIn *>(source);
  CopyDeleteSchema(*s, static_cast<QzDeleteSchema8In *>(target));
  return 0;
}
uint32_t DeleteByName(const void *source, void *target) {
  const auto *s = static_cast<const QzDeleteObjectIn *>(source);
  CopyDeleteByName(*s, static_cast<QzNameOnly8In *>(target));
  Lost(s->deleteOption != 0, "delete option");
  return 0;
}

/* ---- fields ---- */

template <class S, class T>
uint32_t Field(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *t = static_cast<T *>(target);
  if constexpr (std::is_same_v<T, QzSetField8In>) {
    CopyFieldSet9(*s, t);
  } else {
    CopyFieldCreate9(*s, t);
  }
  if (uint32_t rc = V10ToV8QzFieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  if (uint32_t rc = V10ToV8QzFieldLimitStruct(&s->limit, &t->limit); rc != 0) {
    Free(xdr_QzFieldMappingStruct8, &t->fieldMap);
    return rc;
  }
  return 0;
}
template <class T>
void ReleaseField(void *target) {
  auto *t = static_cast<T *>(target);
  Free(xdr_QzFieldMappingStruct8, &t->fieldMap);
  Free(xdr_QzFieldLimitStruct8, &t->limit);
}

/* ---- character menus ---- */

template <class S, class T>
uint32_t Menu(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *t = static_cast<T *>(target);
  if constexpr (std::is_same_v<T, QzSetCharMenu8In>) {
    CopyMenuSet9(*s, t);
  } else {
    CopyMenuCreate9(*s, t);
  }
  return V10ToV8QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
template <class T>
void ReleaseMenu(void *target) {
  Free(xdr_QzCharMenuStruct8, &static_cast<T *>(target)->menuDefn);
}

uint32_t ListMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListCharMenu10In *>(source);
  auto *t = static_cast<QzGetListTimeOnly6In *>(target);
  CopyMenuList(*s, t);
  Lost(s->formNameList.QzNameList8_len != 0, "form name list");
  Lost(s->actLinkNameList.QzNameList8_len != 0, "active link name list");
  return 0;
}

/* The menu to expand goes in the version-8 form; the request's status
 * list goes empty. */
uint32_t ExpandMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzExpandMenuOnly10In *>(source);
  auto *t = static_cast<QzExpandMenuOnly *>(target);
  t->control = s->control;
  return V10ToV8QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
void ReleaseExpandMenu(void *target) {
  Free(xdr_QzCharMenuStruct8, &static_cast<QzExpandMenuOnly *>(target)->menuDefn);
}

uint32_t QueryMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzExpandQueryMenu10In *>(source);
  auto *t = static_cast<QzExpandQueryMenu8In *>(target);
  t->control = s->control;
  return V10ToV8QzCharMenuQueryStruct(&s->queryMenu, &t->queryMenu);
}
void ReleaseQueryMenu(void *target) {
  Free(xdr_QzCharMenuQueryStruct8, &static_cast<QzExpandQueryMenu8In *>(target)->queryMenu);
}

/* ---- filters, escalations, active links ---- */

/* All but the action lists is the same in both records; the lists share their actions' members with the
 * version-10 request, so only their arrays are the buffer's. */
template <class S, class T, class AS, class AT>
uint32_t Workflow(const void *source, void *target, uint32_t (*actions)(const AS *, AT *)) {
  const auto *s = static_cast<const S *>(source);
  auto *t = static_cast<T *>(target);
  CopyWorkflowRequest(*s, t);
  uint32_t rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  if (rc != 0) {
    FreeArray(&t->actionList);
    FreeArray(&t->elseList);
  }
  return rc;
}
template <class S, class T>
uint32_t FilterLike(const void *source, void *target) {
  return Workflow<S, T>(source, target, V10ToV9FilterActionList);
}
template <class S, class T>
uint32_t ActiveLink(const void *source, void *target) {
  return Workflow<S, T>(source, target, V10ToV8ActiveLinkActionList);
}
template <class T>
void ReleaseActions(void *target) {
  auto *t = static_cast<T *>(target);
  FreeArray(&t->actionList);
  FreeArray(&t->elseList);
}

/* ---- groups, export, import ---- */

/* The password of the group list in the form of protocols before 12: a
 * text of more than 30 bytes is the version-10 protected form, opened
 * under the password key; the clear text is scrambled under the
 * operation time and cut to 30 bytes. False when memory runs out for the
 * key or the opening: the call must not go with the protected text
 * scrambled as it is, nor with an empty password. */
bool OldPassword(const char *password, QzTimestamp operationTime, char *out) {
  char clear[kProtectedMax + 1] = {};
  std::strncpy(clear, password, kProtectedMax);
  if (std::strlen(clear) > sizeof(QzNameType) - 1) {
    QZBufStruct key = {0, nullptr};
    const bool keyMade = qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) == 0;
    const int opened = keyMade ? DecryptCharPasswordEx(&key, clear) : QZ_ENC_ERR_NO_MEMORY;
    qz::crypto::FreeCryptoKey(&key);
    /* A text that does not open is never sent as it is. */
    if (opened != 0) explicit_bzero(clear, sizeof clear);
    if (opened == QZ_ENC_ERR_NO_MEMORY) return false;
  }
  char old[sizeof(QzNameType) + 1] = {};
  qz::apisrv::CutName(clear, old, sizeof(QzNameType) - 1);
  EncryptPassword(static_cast<int>(operationTime), old);
  qz::apisrv::CutName(old, out, sizeof(QzNameType) - 1);
  explicit_bzero(clear, sizeof clear);
  explicit_bzero(old, sizeof old);
  return true;
}
struct GroupBuffer {
  QzGetListGroup8In record;
  char password[sizeof(QzNameType)];
};
uint32_t ListGroup(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListGroup10In *>(source);
  auto *b = static_cast<GroupBuffer *>(target);
  CopyListGroup(*s, &b->record);
  if (s->password != nullptr && s->password[0] != '\0' &&
      !OldPassword(s->password, s->control.operationTime, b->password)) {
    return QZ_MSG_NO_MEMORY;
  }
  b->record.password = b->password;
  return 0;
}
void ReleaseGroup(void *target) {
  auto *b = static_cast<GroupBuffer *>(target);
  explicit_bzero(b->password, sizeof b->password);
}

uint32_t Export(const void *source, void *target) {
  const auto *s = static_cast<const QzExport10In *>(source);
  if (s->lockInfo.lockType != 0) return QZ_MSG_EXPORT_LOCK_NOT_SUPPORTED;
  CopyExport9(*s, static_cast<QzExport8In *>(target));
  return 0;
}

uint32_t Import(const void *source, void *target) {
  const auto *s = static_cast<const QzImport8In *>(source);
  auto *t = static_cast<QzImport8In *>(target);
  *t = *s;
  t->importOption = s->importOption & 15u;
  Lost(t->importOption != s->importOption, "import option");
  return 0;
}

/* ---- the step ---- */

/* Requests without a control record. */
bool WithoutControl(uint32_t procedure) {
  constexpr uint32_t kNone[] = {90, 91, 92, 93, 98};
  for (uint32_t p : kNone) {
    if (p == procedure) return true;
  }
  return false;
}

/* The group list's password would go in the scrambled form: a session
 * that refuses that form ends the call before anything is rewritten. */
bool GroupPasswordRefused(uint32_t procedure, const void *record) {
  if (procedure != kGetListGroup) return false;
  const auto *s = static_cast<const QzGetListGroup10In *>(record);
  return s->password != nullptr && s->password[0] != '\0' &&
         qz::crypto::OldPasswordFormRefused(9, OldPasswordFormOf(CurrentSession()));
}

HookResult Hook(uint32_t procedure, QzStubFn *, void *record) {
  if (GroupPasswordRefused(procedure, record)) return {false, QZ_MSG_OLD_PASSWORD_FORM_REFUSED, nullptr};
  if (!WithoutControl(procedure)) QZMapV10ControlToV9(record);
  /* The version-9 answer is wire entry lists, whose texts are converted
   * like any other. */
  if (procedure == kGetListEntryWithFields) {
    if (SessionControlBlock *session = CurrentSession()) session->codec.byteGuard = 0;
  }
  return {false, 0, nullptr};
}

const Lowering kRows[] = {
    {kGetListEntry, sizeof(QzGetListEntry8In), ListEntry, nullptr},
    {kGetListEntryWithFields, sizeof(QzGetListEntry8In), ListEntry, nullptr},
    {kSetSchema, sizeof(QzSetSchema8In), Schema<QzSetSchema10In, QzSetSchema8In>, ReleaseSchema<QzSetSchema8In>},
    {kCreateSchema, sizeof(QzCreateSchema8In), Schema<QzCreateSchema10In, QzCreateSchema8In>,
     ReleaseSchema<QzCreateSchema8In>},
    {kDeleteSchema, sizeof(QzDeleteSchema8In), DeleteSchema, nullptr},
    {kDeleteCharMenu, sizeof(QzNameOnly8In), DeleteByName, nullptr},
    {kDeleteFilter, sizeof(QzNameOnly8In), DeleteByName, nullptr},
    {kDeleteEscalation, sizeof(QzNameOnly8In), DeleteByName, nullptr},
    {kDeleteActiveLink, sizeof(QzNameOnly8In), DeleteByName, nullptr},
    {kDeleteContainer, sizeof(QzNameOnly8In), DeleteByName, nullptr},
    {kSetField, sizeof(QzSetField8In), Field<QzSetField10In, QzSetField8In>, ReleaseField<QzSetField8In>},
    {kCreateField, sizeof(QzCreateField8In), Field<QzCreateField10In, QzCreateField8In>,
     ReleaseField<QzCreateField8In>},
    {kSetCharMenu, sizeof(QzSetCharMenu8In), Menu<QzSetCharMenu10In, QzSetCharMenu8In>,
     ReleaseMenu<QzSetCharMenu8In>},
    {kCreateCharMenu, sizeof(QzCreateCharMenu8In), Menu<QzCreateCharMenu10In, QzCreateCharMenu8In>,
     ReleaseMenu<QzCreateCharMenu8In>},
    {kGetListCharMenu, sizeof(QzGetListTimeOnly6In), ListMenu, nullptr},
    {kExpandQueryMenu, sizeof(QzExpandQueryMenu8In), QueryMenu, ReleaseQueryMenu},
    {kExpandDDMenu, sizeof(QzExpandMenuOnly), ExpandMenu, ReleaseExpandMenu},
    {kSetFilter, sizeof(QzSetFilter9In), FilterLike<QzSetFilter10In, QzSetFilter9In>, ReleaseActions<QzSetFilter9In>},
    {kCreateFilter, sizeof(QzCreateFilter9In), FilterLike<QzCreateFilter10In, QzCreateFilter9In>,
     ReleaseActions<QzCreateFilter9In>},
    {kSetEscalation, sizeof(QzSetEscalation9In), FilterLike<QzSetEscalation10In, QzSetEscalation9In>,
     ReleaseActions<QzSetEscalation9In>},
    {kCreateEscalation, sizeof(QzCreateEscalation9In), FilterLike<QzCreateEscalation10In, QzCreateEscalation9In>,
     ReleaseActions<QzCreateEscalation9In>},
    {kSetActiveLink, sizeof(QzSetActiveLink8In), ActiveLink<QzSetActiveLink10In, QzSetActiveLink8In>,
     ReleaseActions<QzSetActiveLink8In>},
    {kCreateActiveLink, sizeof(QzCreateActiveLink8In), ActiveLink<QzCreateActiveLink10In, QzCreateActiveLink8In>,
     ReleaseActions<QzCreateActiveLink8In>},
    {kGetListGroup, sizeof(GroupBuffer), ListGroup, ReleaseGroup},
    {kExport, sizeof(QzExport8In), Export, nullptr},
    {kImport, sizeof(QzImport8In), Import, nullptr},
};
static_assert(sizeof kRows / sizeof kRows[0] <= kSlotsRequest8 - kSlotsRequest9, "slots of the step");

/* The version-9 record is the leading part of the version-10 one. */
const uint32_t kLeading[] = {kGetListSchema,      kGetListSchemaWithAlias, kGetListFilter, kGetListEscalation,
                             kGetListActiveLink,  kGetListContainer,       kCreateUser,    kCreateGroup};

/* Unimport, entry points, roles and bulk entry; and the get-multiple
 * views, whose version-9 request names no view ids (sending it would
 * answer with other views than those asked for). */
const uint32_t kRefused[] = {124, 125, 126, 134, kGetMultipleVUIs};

}  // namespace

const RequestStep kRequest9 = {10, 9, kSlotsRequest9, kRows, sizeof kRows / sizeof kRows[0], kRefused,
                               sizeof kRefused / sizeof kRefused[0], kLeading,
                               sizeof kLeading / sizeof kLeading[0], Hook};

}  // namespace qz::mapping::old

void *QZMapArgumentToVersion9(QzStubFn *stub, void *request) {
  return qz::mapping::old::RunRequestStep(qz::mapping::old::kRequest9, stub, request);
}
