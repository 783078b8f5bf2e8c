/*
 * The parsed stream: release routines of the object records, the lookup of
 * one object (GetXMLObject), through the table by kind and name made when
 * the document is parsed, and the listing of a stream's objects.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/qz_messages.h"
#include "core/field_room.h"
#include "core/object_records.h"
#include "qzapi_status.h"

/* The kind and name an object is found by; the name is the record's own. */
struct QZXMLObjectKey {
  QZULong32 type;
  // A view into the record, not a copy: the name must neither change nor be freed while a table
  // holds this key.
  std::string_view name;
  bool operator==(const QZXMLObjectKey &other) const {
    return type == other.type && name == other.name;
  }
};

struct QZXMLObjectKeyHash {
  // Mixes in the kind, so a form and a filter of the same name usually fall on different hashes;
  // wrapping of the unsigned arithmetic does no harm.
  size_t operator()(const QZXMLObjectKey &key) const {
    return std::hash<std::string_view>()(key.name) * 31u + key.type;
  }
};

/* Every object of a chain by kind and name: the first node of a key, and
 * the later ones in document order (the same name may stand in several
 * application blocks), which most keys have none of. */
struct QZXMLObjectIndex {
  struct Nodes {
    QZXMLObjectList *first;
    long later;  // the list in `laterNodes`, or -1
  };
  std::unordered_map<QZXMLObjectKey, Nodes, QZXMLObjectKeyHash> nodes;
  // Three forms of one name give one entry in `nodes` whose first is the earliest, and one list
  // here with the second and third.
  std::vector<std::vector<QZXMLObjectList *>> laterNodes;
};

namespace {

// A null or empty application matches a node of any application block.
bool InApplication(const QZXMLObjectList *node, const char *application) {
  return application == nullptr || *application == '\0' ||
         std::strcmp(node->applicationName, application) == 0;
}

void FreeText(char *&text) {
  // The pointer is cleared through the reference, so releasing the same record again frees nothing
  // twice.
  std::free(text);
  text = nullptr;
}

// Works on anything with these three members: the `head` of some records, or the record itself
// where they stand directly in it, as in menus and images.
template <typename Record>
void FreeHead(Record *record) {
  FreeText(record->helpText);
  FreeText(record->changeDiary);
  FreeQZPropList(&record->objPropList, 0);
}

// Must be the last step of a release routine, since the record may be gone afterwards. freeItself
// is 0 for a record embedded in a list node, whose memory belongs to the node.
template <typename Record>
void Finish(Record *record, QZBoolean freeItself) {
  if (freeItself) std::free(record);
}

}  // namespace

// The pattern of the release routines below: null is accepted, the contents go first, and the
// structure itself only when freeItself is set. Members embedded in the record are released with
// 0, because their own memory is part of it.
void FreeQZXMLSchema(QZXMLSchema *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeHead(&record->head);
  FreeQZCompoundSchema(&record->compoundSchema, 0);
  FreeQZEntryListFieldList(&record->listFields, 0);
  FreeQZSortList(&record->sortList, 0);
  FreeQZIndexList(&record->indexList, 0);
  // archiveInfo and auditInfo are separate allocations, unlike the lists around them, so they are
  // released with 1 and their pointers cleared.
  if (record->archiveInfo != nullptr) FreeQZArchiveInfoStruct(record->archiveInfo, 1);
  record->archiveInfo = nullptr;
  if (record->auditInfo != nullptr) FreeQZAuditInfoStruct(record->auditInfo, 1);
  record->auditInfo = nullptr;
  FreeQZPermissionList(&record->permissions, 0);
  FreeQZInternalIdList(&record->subAdmins, 0);
  FreeQZVuiInfoList(&record->vuiList, 0);
  // Field lists of forms and views go through this routine rather than a FreeQZ one; keep this
  // call and the one in FreeQZXMLVUI in step.
  qz::xml::ReleaseReadFieldList(&record->fieldList);
  Finish(record, freeItself);
}

void FreeQZXMLFilter(QZXMLFilter *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeHead(&record->head);
  FreeQZWorkflowConnectStruct(&record->workflowConnect, 0);
  FreeQZQualifierStruct(&record->query, 0);
  FreeQZFilterActionList(&record->ifActions, 0);
  FreeQZFilterActionList(&record->elseActions, 0);
  Finish(record, freeItself);
}

// Active links have their own action list type; filters and escalations share the filter one.
void FreeQZXMLActiveLink(QZXMLActiveLink *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeHead(&record->head);
  FreeQZWorkflowConnectStruct(&record->workflowConnect, 0);
  FreeQZInternalIdList(&record->groups, 0);
  FreeQZQualifierStruct(&record->query, 0);
  FreeQZActiveLinkActionList(&record->ifActions, 0);
  FreeQZActiveLinkActionList(&record->elseActions, 0);
  FreeQZSupportFileInfoList(&record->supportFiles, 0);
  Finish(record, freeItself);
}

void FreeQZXMLEscalation(QZXMLEscalation *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeHead(&record->head);
  FreeQZQualifierStruct(&record->query, 0);
  FreeQZWorkflowConnectStruct(&record->workflowConnect, 0);
  FreeQZFilterActionList(&record->ifActions, 0);
  FreeQZFilterActionList(&record->elseActions, 0);
  Finish(record, freeItself);
}

void FreeQZXMLContainer(QZXMLContainer *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeHead(&record->head);
  FreeText(record->label);
  FreeText(record->description);
  FreeQZPermissionList(&record->permissions, 0);
  FreeQZInternalIdList(&record->subAdmins, 0);
  FreeQZContainerOwnerObjList(&record->ownerObjects, 0);
  FreeQZReferenceList(&record->references, 0);
  Finish(record, freeItself);
}

void FreeQZXMLMenu(QZXMLMenu *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  // A menu has no separate head member, so the record itself is passed.
  FreeHead(record);
  FreeQZCharMenuStruct(&record->menu, 0);
  Finish(record, freeItself);
}

// There is no object head to release here, only the views and their fields.
void FreeQZXMLVUI(QZXMLVUI *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeQZVuiInfoList(&record->vuiList, 0);
  qz::xml::ReleaseReadFieldList(&record->fieldList);
  Finish(record, freeItself);
}

void FreeQZXMLDSOMapping(QZXMLDSOMapping *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeText(record->mapping);
  FreeText(record->returnMapping);
  FreeText(record->matchQual);
  FreeHead(record);
  Finish(record, freeItself);
}

void FreeQZXMLDSOPool(QZXMLDSOPool *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeText(record->connection);
  FreeHead(record);
  Finish(record, freeItself);
}

void FreeQZXMLImage(QZXMLImage *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeText(record->imageType);
  FreeText(record->checksum);
  FreeText(record->description);
  FreeHead(record);
  // The content is a plain heap block; clearing the count with the pointer leaves an empty image
  // instead of a length without bytes.
  std::free(record->content.bytes);
  record->content.bytes = nullptr;
  record->content.numItems = 0;
  Finish(record, freeItself);
}

void FreeQZXMLSchemaData(QZXMLSchemaData *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeText(record->dataBlock);
  FreeText(record->dataMapping);
  Finish(record, freeItself);
}

void FreeQZXMLLockBlock(QZXMLLockBlock *record, QZBoolean freeItself) {
  if (record == nullptr) return;
  FreeText(record->name);
  FreeQZObjectInfoList(&record->objects, 0);
  FreeText(record->definition);
  Finish(record, freeItself);
}

// Decides which nodes the table, the lookup and the name listing take into account. A new kind
// must be added here and also in QZXMLRecordSize, QZXMLRecordName and FreeQZXMLRecord, whose
// defaults would otherwise treat it as unknown.
bool IsQZXMLObjectKind(QZULong32 type) {
  switch (type) {
    case QZXML_KIND_FORM: case QZXML_KIND_FILTER: case QZXML_KIND_ACTIVE_LINK:
    case QZXML_KIND_MENU: case QZXML_KIND_ESCALATION: case QZXML_KIND_DSO_MAPPING:
    case QZXML_KIND_CONTAINER: case QZXML_KIND_DSO_POOL: case QZXML_KIND_VUI:
    case QZXML_KIND_FIELD: case QZXML_KIND_IMAGE: case QZXML_KIND_FORM_DATA:
    case QZXML_KIND_LOCK_BLOCK:
      return true;
    default:
      return false;
  }
}

size_t QZXMLRecordSize(QZULong32 type) {
  switch (type) {
    case QZXML_KIND_FORM: return sizeof(QZXMLSchema);
    case QZXML_KIND_FILTER: return sizeof(QZXMLFilter);
    case QZXML_KIND_ACTIVE_LINK: return sizeof(QZXMLActiveLink);
    case QZXML_KIND_MENU: return sizeof(QZXMLMenu);
    case QZXML_KIND_ESCALATION: return sizeof(QZXMLEscalation);
    case QZXML_KIND_DSO_MAPPING: return sizeof(QZXMLDSOMapping);
    case QZXML_KIND_CONTAINER: return sizeof(QZXMLContainer);
    case QZXML_KIND_DSO_POOL: return sizeof(QZXMLDSOPool);
    case QZXML_KIND_VUI: return sizeof(QZXMLVUI);
    case QZXML_KIND_FIELD: return sizeof(QZXMLField);
    case QZXML_KIND_IMAGE: return sizeof(QZXMLImage);
    case QZXML_KIND_FORM_DATA: return sizeof(QZXMLSchemaData);
    case QZXML_KIND_LOCK_BLOCK: return sizeof(QZXMLLockBlock);
    // An unknown kind gets the size of the general record, which has room for every kind above.
    default: return sizeof(QZXMLObjectRecord);
  }
}

// Returns a pointer into the record, valid as long as the record is. Views and form data are named
// by their form.
const char *QZXMLRecordName(QZULong32 type, const QZXMLObjectRecord &r) {
  switch (type) {
    case QZXML_KIND_FIELD: return r.field.field.fieldName;
    // A lock block's name may be null; the empty text lets callers compare or measure the result
    // without a test.
    case QZXML_KIND_LOCK_BLOCK: return r.lockBlock.name != nullptr ? r.lockBlock.name : "";
    case QZXML_KIND_MENU: return r.menu.name;
    case QZXML_KIND_DSO_MAPPING: return r.dsoMapping.name;
    case QZXML_KIND_DSO_POOL: return r.dsoPool.name;
    case QZXML_KIND_IMAGE: return r.image.name;
    case QZXML_KIND_VUI: return r.vui.formName;
    case QZXML_KIND_FORM_DATA: return r.schemaData.formName;
    default: return r.schema.head.name;  // the object head, first in every other record
  }
}

// Releases what the record refers to but not the record, which is a member of its list node, hence
// the 0 in each call. A record of an unknown kind is left untouched.
void FreeQZXMLRecord(QZULong32 type, QZXMLObjectRecord *record) {
  QZXMLObjectRecord &r = *record;
  switch (type) {
    case QZXML_KIND_FORM: FreeQZXMLSchema(&r.schema, 0); break;
    case QZXML_KIND_FILTER: FreeQZXMLFilter(&r.filter, 0); break;
    case QZXML_KIND_ACTIVE_LINK: FreeQZXMLActiveLink(&r.activeLink, 0); break;
    case QZXML_KIND_MENU: FreeQZXMLMenu(&r.menu, 0); break;
    case QZXML_KIND_ESCALATION: FreeQZXMLEscalation(&r.escalation, 0); break;
    case QZXML_KIND_DSO_MAPPING: FreeQZXMLDSOMapping(&r.dsoMapping, 0); break;
    case QZXML_KIND_CONTAINER: FreeQZXMLContainer(&r.container, 0); break;
    case QZXML_KIND_DSO_POOL: FreeQZXMLDSOPool(&r.dsoPool, 0); break;
    case QZXML_KIND_VUI: FreeQZXMLVUI(&r.vui, 0); break;
    case QZXML_KIND_FIELD: FreeQZFieldInfoStruct(&r.field.field, 0); break;
    case QZXML_KIND_IMAGE: FreeQZXMLImage(&r.image, 0); break;
    case QZXML_KIND_FORM_DATA: FreeQZXMLSchemaData(&r.schemaData, 0); break;
    case QZXML_KIND_LOCK_BLOCK: FreeQZXMLLockBlock(&r.lockBlock, 0); break;
    default: break;
  }
}

void FreeQZXMLObjectList(QZXMLObjectList *first, unsigned char freeNodes) {
  // The table refers to the records' names: it goes with them.
  if (first != nullptr) {
    // The table hangs on the first node alone, so this must be called with the head of the chain.
    delete first->index;
    first->index = nullptr;
  }
  for (QZXMLObjectList *node = first; node != nullptr;) {
    // Read before the node may be freed.
    QZXMLObjectList *next = node->next;
    FreeQZXMLRecord(node->type, &node->record);
    // With freeNodes 0 the nodes stay allocated and remain the caller's to free.
    if (freeNodes) std::free(node);
    node = next;
  }
}

// Builds the table once; a second call returns at once. A node added to the chain afterwards is
// not found by GetXMLObject, which does not walk the chain when a table exists.
void IndexQZXMLObjectList(QZXMLObjectList *first) {
  if (first == nullptr || first->index != nullptr) return;
  auto *index = new (std::nothrow) QZXMLObjectIndex;
  // Running out of memory is no error here: without a table GetXMLObject searches the chain.
  if (index == nullptr) return;
  try {
    size_t count = 0;
    for (QZXMLObjectList *node = first; node != nullptr; node = node->next) ++count;
    // Room for every node up front, so the table does not rehash while it is filled.
    index->nodes.reserve(count);
    for (QZXMLObjectList *node = first; node != nullptr; node = node->next) {
      if (!IsQZXMLObjectKind(node->type)) continue;
      // try_emplace leaves an existing entry as it is, so `first` remains the earliest node in the
      // chain.
      auto placed = index->nodes.try_emplace(QZXMLObjectKey{node->type, QZXMLObjectName(node)},
                                             QZXMLObjectIndex::Nodes{node, -1});
      if (placed.second) continue;
      QZXMLObjectIndex::Nodes &same = placed.first->second;
      // The second node of a key opens its list and the third finds it already there, so keys with
      // a single node cost no list.
      if (same.later < 0) {
        index->laterNodes.emplace_back();
        same.later = static_cast<long>(index->laterNodes.size() - 1);
      }
      index->laterNodes[static_cast<size_t>(same.later)].push_back(node);
    }
  } catch (const std::bad_alloc &) {
    delete index;  // lookups walk the chain instead
    return;
  }
  // Attached only when complete, so a lookup never meets a half-filled table.
  first->index = index;
}

QZXMLObjectList *GetXMLObject(QZXMLObjectList *first, char *name, unsigned int type,
                              char *application) {
  // The name must be tested before the key is made, since a string_view cannot be built from a
  // null pointer.
  if (name == nullptr || first == nullptr) return nullptr;
  if (first->index != nullptr) {
    const QZXMLObjectIndex &index = *first->index;
    auto found = index.nodes.find(QZXMLObjectKey{type, name});
    if (found == index.nodes.end()) return nullptr;
    // The first node is tried before the later ones, in chain order, so the table and the walk
    // below give the same answer when a name occurs in several application blocks.
    if (InApplication(found->second.first, application)) return found->second.first;
    if (found->second.later < 0) return nullptr;
    for (QZXMLObjectList *node : index.laterNodes[static_cast<size_t>(found->second.later)]) {
      if (InApplication(node, application)) return node;
    }
    return nullptr;
  }
  for (QZXMLObjectList *node = first; node != nullptr; node = node->next) {
    // The same kinds are skipped as when the table is built, so an unknown type finds nothing
    // either way.
    if (!IsQZXMLObjectKind(node->type) || node->type != type) continue;
    if (std::strcmp(QZXMLObjectName(node), name) != 0) continue;
    if (InApplication(node, application)) return node;
  }
  return nullptr;
}

// Fills two parallel arrays: entry i of `items` describes the i-th node, and entry i of `names`
// holds that node's application name, not its object name. The arrays are heap memory that passes
// to the caller. For an empty chain it returns 0 and leaves both outputs as they were.
int GetNamesFromObjectList(QZXMLObjectList *first, QZStructItemList *items, QZNameList *names,
                           QZStatusList *status) {
  QZULong32 count = 0;
  for (QZXMLObjectList *node = first; node != nullptr; node = node->next) ++count;
  if (count == 0) return 0;
  // The zeroing matters: a node of an unknown kind keeps type 0 and an empty name, and items other
  // than views keep an empty selectedElements.
  auto *itemArray = static_cast<QZStructItemStruct *>(std::calloc(count, sizeof(QZStructItemStruct)));
  // Every name is written whole below: that array is not zeroed first.
  auto *nameArray = count <= SIZE_MAX / sizeof(QZNameType)
                        ? static_cast<QZNameType *>(std::malloc(count * sizeof(QZNameType)))
                        : nullptr;
  if (itemArray == nullptr || nameArray == nullptr) {
    // Either array may be the one that failed; free accepts null, so both are released without a
    // test.
    std::free(itemArray);
    std::free(nameArray);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALLOCATION_FAILED, "");
  }
  items->numItems = count;
  items->structItemList = itemArray;
  names->numItems = count;
  names->nameList = nameArray;
  QZULong32 i = 0;
  for (QZXMLObjectList *node = first; node != nullptr; node = node->next, ++i) {
    // Copies a fixed number of bytes whatever the text's length, and the next line guarantees the
    // terminator.
    std::memcpy(nameArray[i], node->applicationName, sizeof(QZNameType) - 1);
    nameArray[i][sizeof(QZNameType) - 1] = '\0';
    // The application name is already written at this point, so the two arrays keep their
    // positions even for a skipped kind.
    if (!IsQZXMLObjectKind(node->type)) continue;
    QZStructItemStruct &item = itemArray[i];
    item.type = node->type;
    // The name, cut to the item's room like any text printed into it.
    const char *name = QZXMLObjectName(node);
    size_t length = strnlen(name, sizeof(item.name) - 1);
    std::memcpy(item.name, name, length);
    item.name[length] = '\0';
    if (node->type != QZXML_KIND_VUI) continue;
    const QZVuiInfoList &views = node->record.vui.vuiList;
    // Leaves the zeroed empty list, and avoids a calloc of zero items, whose null result would
    // look like a failure.
    if (views.numItems == 0) continue;
    auto *viewNames = static_cast<QZNameType *>(std::calloc(views.numItems, sizeof(QZNameType)));
    if (viewNames == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALLOCATION_FAILED, "");
    }
    for (QZULong32 v = 0; v < views.numItems; ++v) {
      // Copies the whole name array, so the terminator comes along from the source.
      std::memcpy(viewNames[v], views.vuiInfoList[v].vuiName, sizeof(QZNameType));
    }
    item.selectedElements.numItems = views.numItems;
    item.selectedElements.nameList = viewNames;
  }
  return 0;
}
