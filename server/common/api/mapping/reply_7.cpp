/*
 * Replies from version 7 up to version 8. A lifted reply takes the raw
 * reply's members over and rebuilds those whose layout version 8 changed;
 * the raw members it replaced are released once every rebuild has worked.
 * The local stub's answer to get-list-schema-with-alias gets its aliases
 * here: one empty text per name.
 */
#include <cstdlib>

#include "apisrv/convert_old.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "mapping/steps_old_internal.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

// The raw struct has the version-6 layout, the one this call still uses at version 7. The entry
// list is converted before anything is copied, so a failure returns with the raw reply still sole
// owner of its members.
uint32_t ListEntry(void *raw, void *target) {
  auto *s = static_cast<QzGetListEntry6Out *>(raw);
  auto *t = static_cast<QzGetListEntry8Out *>(target);
  if (uint32_t rc = V4ToV8EntryListList(&s->entryList, &t->entryList); rc != 0) return rc;
  CopyListEntryOut(*s, t);
  Free(xdr_QzEntryListList4, &s->entryList);
  return 0;
}

// CopyFormGet7 carries over the index list but no default view, which version 7 lacks, so
// t->defaultVui keeps the value the target came with.
uint32_t GetSchema(void *raw, void *target) {
  auto *s = static_cast<QzGetSchema7Out *>(raw);
  auto *t = static_cast<QzGetSchema8Out *>(target);
  if (uint32_t rc = V1ToV8CompoundSchema(&s->schema, &t->schema); rc != 0) return rc;
  CopyFormGet7(*s, t);
  Free(xdr_QzCompoundSchema, &s->schema);
  return 0;
}

uint32_t GetField(void *raw, void *target) {
  auto *s = static_cast<QzGetField7Out *>(raw);
  auto *t = static_cast<QzGetField8Out *>(target);
  if (uint32_t rc = V1ToV8FieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  if (uint32_t rc = V7ToV8FieldLimitStruct(&s->limit, &t->limit); rc != 0) {
    // The mapping is already built when the limit fails, so it is released here. Nothing of the
    // raw reply has been shared or freed yet.
    Free(xdr_QzFieldMappingStruct8, &t->fieldMap);
    return rc;
  }
  CopyFieldGet7(*s, t);
  // The field name is not in the table behind CopyFieldGet7, because its width differs between the
  // layouts and a table member of another size would not compile. It is therefore widened on its
  // own.
  V1ToV8NameType(s->fieldName, t->fieldName);
  Free(xdr_QzFieldMappingStruct, &s->fieldMap);
  Free(xdr_QzFieldLimitStruct7, &s->limit);
  return 0;
}

uint32_t GetMenu(void *raw, void *target) {
  auto *s = static_cast<QzGetCharMenu7Out *>(raw);
  auto *t = static_cast<QzGetCharMenu8Out *>(target);
  if (uint32_t rc = V2ToV8CharMenuStruct(&s->menuDefn, &t->menuDefn); rc != 0) return rc;
  CopyMenuGet(*s, t);
  Free(xdr_QzCharMenuStruct2, &s->menuDefn);
  return 0;
}

/* Workflow connection, qualification, then both action lists; on a
 * failure what was built goes and the raw reply is whole. */
template <class S, class T, class AS, class AT>
uint32_t LiftWorkflow(S &s, T *t, uint32_t (*actions)(const AS *, AT *), XdrBool (*freeNew)(XdrStream *, AT *),
                      XdrBool (*freeOld)(XdrStream *, AS *)) {
  // Each conversion runs only if the one before it worked, and rc keeps the first failure. The
  // four target members must be empty on entry, because the failure path releases all of them,
  // however far the chain got.
  uint32_t rc = V1ToV8WorkflowConnectStruct(&s.workflowConnect, &t->workflowConnect);
  if (rc == 0) rc = V1ToV8QualifierStruct(&s.query, &t->query);
  if (rc == 0) rc = actions(&s.actionList, &t->actionList);
  if (rc == 0) rc = actions(&s.elseList, &t->elseList);
  if (rc != 0) {
    // If the qualification fails, for example, the connection is built and both action lists are
    // still untouched. Releasing the untouched ones relies on their being empty.
    Free(xdr_QzWorkflowConnectStruct8, &t->workflowConnect);
    Free(xdr_QzQualifierStruct8, &t->query);
    Free(freeNew, &t->actionList);
    Free(freeNew, &t->elseList);
    return rc;
  }
  // The target type picks the members here: order and opSet for a filter, escalationTm for an
  // escalation, and the order, groups, execute mask and the two fields for an active link. The
  // copies share, so they wait until nothing can fail any more.
  CopyWorkflowKind(s, t);
  CopyWorkflowGet7(s, t);
  Free(xdr_QzWorkflowConnectStruct, &s.workflowConnect);
  Free(xdr_QzQualifierStruct, &s.query);
  // The old action lists go with their contents, not just their arrays, so the version-8 lists
  // must not point into them. The steps from versions 8 and 9 differ: there the contents move over
  // and only the arrays are freed.
  Free(freeOld, &s.actionList);
  Free(freeOld, &s.elseList);
  return 0;
}
uint32_t GetFilter(void *raw, void *target) {
  return LiftWorkflow(*static_cast<QzGetFilter7Out *>(raw), static_cast<QzGetFilter8Out *>(target),
                      V6ToV8FilterActionList, xdr_QzFilterActionList8, xdr_QzFilterActionList6);
}
// Escalations hold the same action type as filters, so the converter and both release routines are
// the same. Only the reply types differ, and through them the members CopyWorkflowKind takes.
uint32_t GetEscalation(void *raw, void *target) {
  return LiftWorkflow(*static_cast<QzGetEscalation7Out *>(raw), static_cast<QzGetEscalation8Out *>(target),
                      V6ToV8FilterActionList, xdr_QzFilterActionList8, xdr_QzFilterActionList6);
}
uint32_t GetActiveLink(void *raw, void *target) {
  return LiftWorkflow(*static_cast<QzGetActiveLink7Out *>(raw), static_cast<QzGetActiveLink8Out *>(target),
                      V6ToV8ActiveLinkActionList, xdr_QzActiveLinkActionList8, xdr_QzActiveLinkActionList6);
}

// ListUp makes a lifting for a reply in which one list changes its layout. It is given both reply
// types, both list types, the member holding the list in each reply, the converter and the routine
// that releases the old list.
constexpr auto ListUser =
    ListUp<QzGetListUser6Out, QzGetListUser8Out, QzUserInfoList3, QzUserInfoList8,
           &QzGetListUser6Out::userList, &QzGetListUser8Out::userList,
           V3ToV8UserInfoList, xdr_QzUserInfoList3>;

constexpr auto QueryMenu =
    ListUp<QzExpandQueryMenu6Out, QzExpandQueryMenu8Out, QzCharMenuItemList2, QzCharMenuItemList8,
           &QzExpandQueryMenu6Out::charMenuList, &QzExpandQueryMenu8Out::charMenuList,
           V2ToV8CharMenuItemList, xdr_QzCharMenuItemList2>;

constexpr auto ListContainer =
    ListUp<QzGetListContainerOut, QzGetListContainer8Out, QzContainerInfoList, QzContainerInfoList8,
           &QzGetListContainerOut::conList, &QzGetListContainer8Out::conList,
           V1ToV8ContainerInfoList, xdr_QzContainerInfoList>;

/* The single owner becomes a one-item list of its own, which belongs to
 * the reply like every other list of it (whoever releases the reply
 * releases it). */
uint32_t GetContainer(void *raw, void *target) {
  auto *s = static_cast<QzGetContainer7Out *>(raw);
  auto *t = static_cast<QzGetContainer8Out *>(target);
  // The owner item is allocated before the references are converted. Once they are converted
  // nothing else can fail, so the only cleanup needed is to free this one block.
  auto *owner = static_cast<QzContainerOwnerObj8 *>(qz::Calloc(1, sizeof(QzContainerOwnerObj8)));
  if (owner == nullptr) return QZ_MSG_NO_MEMORY;
  if (uint32_t rc = V1ToV8ReferenceList(&s->references, &t->references); rc != 0) {
    std::free(owner);
    return rc;
  }
  CopyContainerGet(*s, t);
  // The owner is left out of CopyContainerGet, since it is a single struct in one layout and a
  // counted list in the other. The list gets length 1 whatever the raw owner holds.
  owner->type = s->ownerObjList.type;
  V1ToV8NameType(s->ownerObjList.ownerName, owner->ownerName);
  t->ownerObjList.QzContainerOwnerObjList8_len = 1;
  t->ownerObjList.QzContainerOwnerObjList8_val = owner;
  Free(xdr_QzReferenceList, &s->references);
  return 0;
}

// Only the menu names change form, from a name list to counted texts. The form time, the
// active-link counts and the group and user change times are copied as they are.
uint32_t FormCache(void *raw, void *target) {
  auto *s = static_cast<QzValidateFormCacheOut *>(raw);
  auto *t = static_cast<QzValidateFormCache8Out *>(target);
  if (uint32_t rc = V1NameListToV8TextStringList(&s->menuSinceList, &t->menuSinceList); rc != 0) return rc;
  CopyFormCacheOut(*s, t);
  Free(xdr_QzNameList, &s->menuSinceList);
  return 0;
}

/* The names of the list calls become counted texts. */
constexpr auto Names =
    ListUp<QzGetListOfNames6Out, QzGetListOfNames8Out, QzNameList, QzTextStringList,
           &QzGetListOfNames6Out::nameList, &QzGetListOfNames8Out::nameList,
           V1NameListToV8TextStringList, xdr_QzNameList>;

// Unlike the lists lifted by Names, field names do not become counted texts here. They stay a name
// list, in its version-8 layout.
constexpr auto ListFieldNames =
    ListUp<QzGetListFieldName6Out, QzGetListFieldName8Out, QzNameList, QzNameList8,
           &QzGetListFieldName6Out::fieldList, &QzGetListFieldName8Out::fieldList,
           V1ToV8NameList, xdr_QzNameList>;

/* The view name widens; locale and type, which version 7 lacks, stay
 * empty. */
uint32_t GetView(void *raw, void *target) {
  // Nothing here allocates or converts a list, so this lifting cannot fail and has no raw member
  // to release. Whatever the raw reply points to is shared with the new one.
  auto *s = static_cast<QzGetVUI6Out *>(raw);
  auto *t = static_cast<QzGetVUI8Out *>(target);
  CopyViewGet(*s, t);
  V1ToV8NameType(s->vuiName, t->vuiName);
  return 0;
}

/* Names, field mappings and limits, in that order; the lists of the same
 * members as version 8 move over whole. */
uint32_t MultipleFields(void *raw, void *target) {
  auto *s = static_cast<QzGetMultipleFieldsOut *>(raw);
  auto *t = static_cast<QzGetMultipleFields8Out *>(target);
  // The lists are built in locals, not in the target, because MoveOver fills the target later.
  // They start empty, so the failure path can release all three even if only the first was
  // reached.
  QzNameList8 names = {};
  QzFieldMappingList8 maps = {};
  QzFieldLimitList8 limits = {};
  uint32_t rc = V1ToV8NameList(&s->fieldNameList, &names);
  if (rc == 0) rc = V1ToV8FieldMappingList(&s->fieldMapList, &maps);
  if (rc == 0) rc = V1ToV8FieldLimitList(&s->limitList, &limits);
  if (rc != 0) {
    Free(xdr_QzNameList8, &names);
    Free(xdr_QzFieldMappingList8, &maps);
    Free(xdr_QzFieldLimitList8, &limits);
    return rc;
  }
  Free(xdr_QzNameList, &s->fieldNameList);
  Free(xdr_QzFieldMappingList, &s->fieldMapList);
  Free(xdr_QzFieldLimitList, &s->limitList);
  MoveOver(s, t);
  // These assignments must follow MoveOver. The raw lists were released above, and the rebuilt
  // ones have to be what the target finally holds in these three members.
  t->fieldNameList = names;
  t->fieldMapList = maps;
  t->limitList = limits;
  return 0;
}

/* The local stub's answer: one empty alias per name, in a new array that
 * belongs to the reply. */
HookResult Hook(uint32_t, QzStubFn *, void *) { return {false, 0, nullptr}; }

// Each size must be that of the struct its lifting writes, since the lifting sees the target only
// as void * and cannot check it. The five definition lists share Names because their replies have
// one layout.
const Lifting kRows[] = {
    {kGetListEntry, sizeof(QzGetListEntry8Out), ListEntry},
    {kGetListSchema, sizeof(QzGetListOfNames8Out), Names},
    {kGetListCharMenu, sizeof(QzGetListOfNames8Out), Names},
    {kGetListFilter, sizeof(QzGetListOfNames8Out), Names},
    {kGetListActiveLink, sizeof(QzGetListOfNames8Out), Names},
    {kGetListEscalation, sizeof(QzGetListOfNames8Out), Names},
    {kGetSchema, sizeof(QzGetSchema8Out), GetSchema},
    {kGetField, sizeof(QzGetField8Out), GetField},
    {kGetCharMenu, sizeof(QzGetCharMenu8Out), GetMenu},
    {kGetFilter, sizeof(QzGetFilter8Out), GetFilter},
    {kGetEscalation, sizeof(QzGetEscalation8Out), GetEscalation},
    {kGetActiveLink, sizeof(QzGetActiveLink8Out), GetActiveLink},
    {kGetListUser, sizeof(QzGetListUser8Out), ListUser},
    {kExpandQueryMenu, sizeof(QzExpandQueryMenu8Out), QueryMenu},
    {kGetListContainer, sizeof(QzGetListContainer8Out), ListContainer},
    {kGetContainer, sizeof(QzGetContainer8Out), GetContainer},
    {kValidateFormCache, sizeof(QzValidateFormCache8Out), FormCache},
    {kGetListFieldName, sizeof(QzGetListFieldName8Out), ListFieldNames},
    {kGetVUI, sizeof(QzGetVUI8Out), GetView},
    {kGetMultipleFields, sizeof(QzGetMultipleFields8Out), MultipleFields},
};
// The 20 rows must fit between this step's first slot and that of the step from version 8, so the
// two slot constants must differ by at least 20. A new row may need the later constants moved.
static_assert(sizeof kRows / sizeof kRows[0] <= kSlotsReply8 - kSlotsReply7, "slots of the step");

}  // namespace

const ReplyStep kReply7 = {7, 8, kSlotsReply7, kRows, sizeof kRows / sizeof kRows[0], &kRequest7, nullptr, 0,
                           Hook};

/* Gives the local stub's answer one empty alias per name. */
void *AliasesForLocalAnswer(QzStubFn *stub, void *reply) {
  auto *r = static_cast<QzGetListSchemaWithAliasOut *>(reply);
  const uint32_t count = r->nameList.QzTextStringList_len;
  // The list is emptied first, so with no names, or when the allocation fails, the reply holds
  // length 0 and a null array. The length is set only once the array exists.
  r->aliasList = QzTextStringList{};
  if (count != 0) {
    // With 3 names this gives 3 zeroed texts, each of length 0 with a null pointer, so aliasList
    // has as many items as nameList.
    auto *aliases = static_cast<QzTextString *>(qz::Calloc(count, sizeof(QzTextString)));
    if (aliases == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
    r->aliasList.QzTextStringList_len = count;
    r->aliasList.QzTextStringList_val = aliases;
  }
  *stub = qzgetlistschemawithalias_8;
  return reply;
}

}  // namespace qz::mapping::old

void *QZMapResponseFromVersion7(QzStubFn *stub, void *reply) {
  if (qz::mapping::CurrentSession() == nullptr) return nullptr;
  // This answer is caught by its stub before the table is used. It is completed in place and its
  // stub becomes the version-8 one, so no new reply struct is made.
  if (*stub == qzgetlistschemawithalias_7) return qz::mapping::old::AliasesForLocalAnswer(stub, reply);
  return qz::mapping::old::RunReplyStep(qz::mapping::old::kReply7, stub, reply);
}
