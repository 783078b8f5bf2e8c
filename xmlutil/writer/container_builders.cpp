/*
 * The definition of a container: the object head, permissions, owners,
 * label, description, kind and the references to other objects and to
 * external values.
 */
#include <cstring>
#include <string>

#include "writer/definition_builders.h"
#include "writer/object_head.h"

// Fills a container's top element from the caller's arguments, most of them optional pointers: a
// null one leaves its element out. CreateContainerNode runs the steps in a fixed order, which is
// also the order of the elements in the output, and hands the owner and reference lists to the two
// list builders. Each step that can fail returns 0 or a message number, and the first number other
// than 0 ends the work. Elements appended up to then stay in the tree, so a caller has to discard
// the tree after a failure.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// Reads a fixed-size name member without running past it: strnlen stops at N, so a char[4] filled
// with "abcd" and no terminator gives four characters.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

bool Given(const char *text) { return text != nullptr && *text != '\0'; }

// A count without an array is taken as an empty list: numItems 3 with a null pointer adds nothing.
// The caller makes the surrounding element.
void GroupList(DOMDocument &document, DOMElement &list, const QZInternalIdList &groups) {
  for (QZULong32 i = 0; i < groups.numItems && groups.internalIdList != nullptr; ++i) {
    AppendWordIfGiven(document, list, "groupID", &groups.internalIdList[i]);
  }
}

}  // namespace

extern "C" {

// Appends one element per owner straight to `parent`, in list order. A null list succeeds and adds
// nothing.
int CreateContainerOwnerObjListNode(DOMDocument &document, DOMElement &parent,
                                    const QZContainerOwnerObjList *owners) {
  if (owners == nullptr) return 0;
  for (QZULong32 i = 0; i < owners->numItems && owners->containerOwnerObjList != nullptr; ++i) {
    const QZContainerOwnerObj &owner = owners->containerOwnerObjList[i];
    DOMElement *element = AppendElement(document, parent, "ownerObject");
    // The type goes out as a keyword, so a failed lookup ends the whole list here, with this
    // owner's element already attached but still without a name.
    int rc = AppendKeywordElement(document, *element, "ownerType", ENUM_OWNER_TYPE, owner.type);
    if (rc != 0) return rc;
    AppendTextElement(document, *element, "ownerName", Inline(owner.ownerName).c_str());
  }
  return 0;
}

// Writes two shapes of reference, chosen by the data type: names become an internalReference,
// external values an externalReference with its own groups and value. The check on the data type
// comes before the first append, so a rejected entry leaves no empty element behind.
int CreateReferenceListNode(DOMDocument &document, DOMElement &parent,
                            const QZReferenceList *references) {
  if (references == nullptr) return 0;
  for (QZULong32 i = 0; i < references->numItems && references->referenceList != nullptr; ++i) {
    const QZReferenceStruct &reference = references->referenceList[i];
    QZULong32 dataType = reference.reference.dataType;
    // Only names and external values have a form; anything else would
    // read back as a reference without its target.
    if (dataType != QZ_REF_DATA_TYPE_NAME && dataType != QZ_REF_DATA_TYPE_EXTERNAL) {
      return QZ_MSG_XML_UNKNOWN_KEYWORD;
    }
    DOMElement *item = AppendElement(document, parent, "reference");
    DOMElement *body = AppendElement(
        document, *item, dataType == QZ_REF_DATA_TYPE_NAME ? "internalReference" : "externalReference");
    AppendTextElement(document, *body, "label", reference.label);
    AppendTextElement(document, *body, "description", reference.description);
    if (dataType == QZ_REF_DATA_TYPE_NAME) {
      // An internal reference carries its type as a keyword, and a failed lookup ends the list.
      // The external branch below writes the same element name with the plain number instead.
      int rc = AppendKeywordElement(document, *body, "referenceType", ENUM_REFERENCE_TYPE,
                                    reference.type);
      if (rc != 0) return rc;
      AppendTextElement(document, *body, "referenceName", Inline(reference.reference.u.name).c_str());
      // The union holds a name here; going on would read the same bytes as an external reference.
      continue;
    }
    const QZExtReferenceStruct &external = reference.reference.u.extRef;
    AppendWordIfGiven(document, *body, "referenceType", &reference.type);
    // An empty group list gets no accessList element at all, unlike the sub-administrators of the
    // container, whose element appears even when empty.
    if (external.groupList.numItems != 0 && external.groupList.internalIdList != nullptr) {
      GroupList(document, *AppendElement(document, *body, "accessList"), external.groupList);
    }
    DOMElement *value = AppendElement(document, *body, "referenceValue");
    int rc = CreateValueNode(document, *value, &external.value, 0);
    if (rc != 0) return rc;
  }
  return 0;
}

int CreateContainerNode(DOMDocument *document, DOMElement *container, char *name,
                        QZPermissionList *permissions, QZInternalIdList *subAdmins,
                        QZContainerOwnerObjList *owners, char *label, char *description,
                        QZULong32 *containerType, QZReferenceList *references, char *owner,
                        char *lastChanged, QZTimestamp *modified, char *helpText,
                        char *changeDiary, QZPropList *properties, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *container;
  SetVersionAttribute(top, version);
  // The head fields are passed by position, with the name of the name element first, so their
  // order here has to match the head structure's members.
  int rc = AppendObjectHead(d, top, {"containerName", name, owner, lastChanged, modified,
                                     helpText, changeDiary, properties});
  if (rc != 0) return rc;
  // A list that is given but empty still produces its element; only a null pointer leaves it out.
  // The same holds for the two lists that follow.
  if (permissions != nullptr) {
    DOMElement *list = AppendElement(d, top, "viewPermissionList");
    if ((rc = CreateViewPermissionNode(d, *list, permissions)) != 0) return rc;
  }
  if (subAdmins != nullptr) GroupList(d, *AppendElement(d, top, "subAdminAccessList"), *subAdmins);
  if (owners != nullptr) {
    DOMElement *list = AppendElement(d, top, "ownerObjectList");
    if ((rc = CreateContainerOwnerObjListNode(d, *list, owners)) != 0) return rc;
  }
  if (Given(label)) AppendTextElement(d, top, "label", label);
  if (Given(description)) AppendTextElement(d, top, "description", description);
  if (containerType != nullptr) {
    // The range is checked on the unsigned value before the cast to int: 0 and 6 skip the lookup
    // and end in the bad-type message, while 1 to 5 still need a keyword to be found.
    const char *keyword =
        *containerType >= 1 && *containerType <= 5
            ? QZXMLHandlerUtils::GetEnumKeyword(ENUM_CONTAINER_TYPE, static_cast<int>(*containerType))
            : nullptr;
    if (keyword == nullptr) return QZ_MSG_XML_BAD_CONTAINER_TYPE;
    AppendTextElement(d, top, "containerType", keyword);
  }
  // References are stricter than the lists above: an empty list or one without an array adds no
  // referenceList element.
  if (references != nullptr && references->referenceList != nullptr && references->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "referenceList");
    return CreateReferenceListNode(d, *list, references);
  }
  return 0;
}

}  // extern "C"
