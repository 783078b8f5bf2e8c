/*
 * The container reader ("container") with its owner list and reference
 * list readers.
 */
#include "core/tag_hash.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"
#include "readers/value_readers.h"

using qz::xml::TextRow;

namespace {

// Reads a container into the object record. Its plain texts are stored through a row table, and
// its nested parts (history, properties, permissions, sub-administrators, owners, references) each
// have a member reader that StartChild points at the matching part of the record and starts.
// References need a reader written by hand, because the meaning of their texts depends on whether
// the reference is internal or external. They are gathered in a chain that the reader owns and
// reach the record when the list ends. Complete then refuses a container that was given no type.
const TextRow kOwnerRows[] = {
    // An owner without a type has no keyword: 8943.
    QZ_KEYWORD_ROW(ownerType, ENUM_OWNER_TYPE, QZContainerOwnerObj, type),
    QZ_TEXT_ROW(ownerName, kName, QZContainerOwnerObj, ownerName),
};

// The base class does the work here; this class names the two tags, the rows with their count, and
// the member of the list that receives the owners.
class QZXMLContainerOwnerListHandler
    : public QZXMLItemListReader<QZContainerOwnerObjList, QZContainerOwnerObj> {
 public:
  explicit QZXMLContainerOwnerListHandler(QZXMLHandlerInfo *info)
      : QZXMLItemListReader(info, {QZTAG_ownerObjectList, QZTAG_ownerObject, kOwnerRows, 2,
                                   &QZContainerOwnerObjList::containerOwnerObjList}) {}
};

/* The texts of one reference, converted at their end into the reference
 * being read. */
class QZXMLContainerRefListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLContainerRefListHandler(QZXMLHandlerInfo *info)
      : QZXMLPartReader(info), groups(info), value(info) {}
  // References are handed over at the end of the list, so a read that stops earlier leaves them in
  // the chain, and they are released here.
  ~QZXMLContainerRefListHandler() override { CleanReferences(); }

  void Init(QZReferenceList *list) {
    currentTag = 0;
    CleanReferences();
    // This clears the list without releasing it, so the caller must have freed earlier contents,
    // as StartChild of the container does.
    std::memset(list, 0, sizeof(*list));
    target = list;
  }
  void CleanReferences() override {
    chain.Clear([](QZReferenceStruct *reference) { FreeQZReferenceStruct(reference, 0); });
    current = nullptr;
  }

  // Since the kind is tested here, the externalReference element has to start before the group
  // list or the value that belongs to it.
  void PreProcess(int tag) override {
    if (tag != QZTAG_accessList && tag != QZTAG_referenceValue) return;
    // Group lists and values belong to external references only: the
    // union would otherwise hold pointers where a name is kept.
    if (current == nullptr || current->reference.dataType != QZ_REF_DATA_TYPE_EXTERNAL) {
      ThrowUnexpectedElement();
    }
    QZExtReferenceStruct &external = current->reference.u.extRef;
    if (tag == QZTAG_accessList) {
      // A repeated group list replaces the first one, whose memory would be lost if the reader
      // were pointed at it unreleased.
      FreeQZInternalIdList(&external.groupList, 0);
      groups.Init(&external.groupList);
      handlerStack->Push(&groups);
    } else {
      FreeQZValueStruct(&external.value, 0);
      value.Init(&external.value);
      handlerStack->Push(&value);
    }
  }

  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    switch (tag) {
      case QZTAG_referenceList: break;
      case QZTAG_reference:
        // From here to the end tag the texts go to this node. Outside a reference current is null,
        // which is how stray labels and kinds are recognised and refused.
        current = chain.Append();
        break;
      case QZTAG_internalReference:
      case QZTAG_externalReference:
        if (current == nullptr) Refuse();
        SetDataType(tag == QZTAG_internalReference ? QZ_REF_DATA_TYPE_NAME
                                                   : QZ_REF_DATA_TYPE_EXTERNAL);
        break;
      default:
        // TextSlot doubles as the list of known text elements: a tag without a slot is refused
        // here.
        if (TextSlot(tag) == nullptr || current == nullptr) Refuse();
        TextSlot(tag)->Empty();  // each element converts its own text
        break;
    }
  }

  void EndElement(int tag) override {
    switch (tag) {
      case QZTAG_referenceList:
        // The target stays empty, as Init left it, until this point. Move passes the references
        // and their count to it, and the cleaning afterwards resets current and the chain for the
        // next list.
        target->referenceList = chain.Move(&target->numItems);
        CleanReferences();
        break;
      case QZTAG_reference:
        current = nullptr;
        break;
      case QZTAG_internalReference:
      case QZTAG_externalReference:
        break;
      case QZTAG_label: qz::xml::ReplaceOwnedText(&current->label, labelText); break;
      case QZTAG_description:
        qz::xml::ReplaceOwnedText(&current->description, descriptionText);
        break;
      case QZTAG_referenceType:
        // An internal reference spells its type as a keyword, any other as a number. The kind must
        // therefore be known by the time this text ends.
        if (current->reference.dataType == QZ_REF_DATA_TYPE_NAME) {
          current->type = static_cast<QZULong32>(
              GetEnumValue(ENUM_REFERENCE_TYPE, static_cast<char *>(typeText), Where()));
        } else {
          current->type = qz::xml::ReadWord32(typeText, Where());
        }
        break;
      case QZTAG_referenceName:
        // The name is written into the part of the record that an external reference uses for its
        // group list and value, so it is taken for an internal one alone.
        if (current->reference.dataType != QZ_REF_DATA_TYPE_NAME) Refuse();
        qz::xml::ReadName(current->reference.u.name, sizeof(QZNameType), nameText);
        break;
      default: Refuse();
    }
    currentTag = 0;
  }

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_referenceList; }
  QZGNString *TextSlot(int tag) override {
    switch (tag) {
      case QZTAG_label: return &labelText;
      case QZTAG_description: return &descriptionText;
      case QZTAG_referenceType: return &typeText;
      case QZTAG_referenceName: return &nameText;
      default: return nullptr;
    }
  }
  // These elements only group others, so text directly inside them, such as the line breaks
  // between children, is passed over.
  bool IgnoresText(int tag) const override {
    return tag == QZTAG_referenceList || tag == QZTAG_reference ||
           tag == QZTAG_internalReference || tag == QZTAG_externalReference;
  }

 private:
  /* A reference that changes its kind drops what the other kind held. */
  void SetDataType(QZULong32 dataType) {
    QZReferenceUnion &reference = current->reference;
    // Naming the same kind again keeps what was read: a second externalReference in one reference
    // leaves the group list and the value in place.
    if (reference.dataType == dataType) return;
    // The release must come before the memset below, which would wipe the pointers and leak what
    // they point to.
    if (reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
      FreeQZInternalIdList(&reference.u.extRef.groupList, 0);
      FreeQZValueStruct(&reference.u.extRef.value, 0);
    }
    std::memset(&reference.u, 0, sizeof(reference.u));
    reference.dataType = dataType;
  }

  // The caller's list; it is not owned here.
  QZReferenceList *target = nullptr;
  QZXMLInternalIDListHandler groups;
  QZXMLValueHandler value;
  // Owns the finished references, and the one being read, until Move.
  NodeChain<QZReferenceStruct> chain;
  QZReferenceStruct *current = nullptr;  // the reference being read
  QZGNString labelText{QZGN_BLOCK_SMALL};
  QZGNString descriptionText{QZGN_BLOCK_SMALL};
  QZGNString typeText{QZGN_BLOCK_SMALL};
  QZGNString nameText{QZGN_BLOCK_SMALL};
};

using R = QZXMLObjectRecord;
const TextRow kContainerRows[] = {
    QZ_TEXT_ROW(containerName, kName, R, container.head.name),
    QZ_TEXT_ROW(owner, kName, R, container.head.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, container.head.lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, container.head.timestamp),
    QZ_TEXT_ROW(helpText, kText, R, container.head.helpText),
    QZ_TEXT_ROW(label, kText, R, container.label),
    QZ_TEXT_ROW(description, kText, R, container.description),
    QZ_KEYWORD_ROW(containerType, ENUM_CONTAINER_TYPE, R, container.containerType),
};
constexpr size_t kContainerRowCount = sizeof(kContainerRows) / sizeof(kContainerRows[0]);
// The build stops when a row is added or dropped without this number being changed as well.
static_assert(kContainerRowCount == 8, "eight text elements of a container");

class QZXMLContainerHandler : public QZXMLTopLevelReader {
 public:
  explicit QZXMLContainerHandler(QZXMLHandlerInfo *info)
      : QZXMLTopLevelReader(info, QZXML_KIND_CONTAINER, QZTAG_container, kContainerRows,
                            kContainerRowCount, 0, static_cast<long>(offsetof(R, container.head.docVersion))),
        properties(info),
        history(info),
        permissions(info),
        subAdmins(info),
        owners(info),
        references(info) {}

 protected:
  // Each reader is given its target before it is started. Tags that are not listed return false
  // and start nothing.
  bool StartChild(int tag) override {
    QZXMLContainer &c = target->container;
    switch (tag) {
      case QZTAG_changeHistory:
        history.Init(&c.head.changeDiary);
        StartReader(&history);
        return true;
      case QZTAG_objectProperties:
        // The earlier list is released before Init reuses its place, so of two property lists the
        // later one counts. The lists below follow the same order.
        FreeQZPropList(&c.head.objPropList, 0);
        properties.Init(&c.head.objPropList);
        StartReader(&properties);
        return true;
      case QZTAG_viewPermissionList:
        FreeQZPermissionList(&c.permissions, 0);
        permissions.Init(&c.permissions);
        StartReader(&permissions);
        return true;
      case QZTAG_subAdminAccessList:
        FreeQZInternalIdList(&c.subAdmins, 0);
        subAdmins.Init(&c.subAdmins);
        StartReader(&subAdmins);
        return true;
      case QZTAG_ownerObjectList:
        FreeQZContainerOwnerObjList(&c.ownerObjects, 0);
        owners.Init(&c.ownerObjects);
        StartReader(&owners);
        return true;
      case QZTAG_referenceList:
        FreeQZReferenceList(&c.references, 0);
        references.Init(&c.references);
        StartReader(&references);
        return true;
      default: return false;
    }
  }

  /* A container has a kind: without "containerType" it is refused as an
   * empty keyword is, not kept as a kind the writer refuses (8809). */
  void Complete() override {
    // The record's type is still 0 if no containerType was stored in it, which makes 0 the sign of
    // a missing element.
    if (target->container.containerType == 0) {
      throw QZXMLException(QZ_MSG_XML_UNKNOWN_KEYWORD, const_cast<char *>("containerType"), Where());
    }
  }

 private:
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
  QZXMLPermListHandler permissions;
  QZXMLInternalIDListHandler subAdmins;
  QZXMLContainerOwnerListHandler owners;
  QZXMLContainerRefListHandler references;
};

}  // namespace

// The reader comes from new and passes to the caller; the second argument has no effect on it.
QZXMLObjectReader *MakeContainerReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLContainerHandler(info);
}
