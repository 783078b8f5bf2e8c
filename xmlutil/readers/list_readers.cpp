/*
 * The small list readers: value lists, property lists, permission lists,
 * id lists and change histories.
 */
#include <cstdio>

#include "core/tag_hash.h"
#include "readers/value_readers.h"

namespace {

// Reads small lists whose items are gathered in a chain and moved to the target when the list
// element ends. Init drops leftovers of an earlier parse and sets the target, so it must come
// before any element. An item is converted at its own end, or read in place by an embedded value
// reader that PreProcess pushes. The change history differs at the last step: its entries are
// joined into one string instead of an array. Until the move the chain owns what the items refer
// to, afterwards the target does.
void ReleaseValue(QZValueStruct *value) { FreeQZValueStruct(value, 0); }
// Releases what the value refers to, not the property struct, which is part of a chain node.
void ReleaseProperty(QZPropStruct *property) { FreeQZValueStruct(&property->value, 0); }

}  // namespace

// ---- value list ----

void QZXMLValueListHandler::Init(QZValueList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLValueListHandler::CleanReferences() { chain.Clear(ReleaseValue); }

bool QZXMLValueListHandler::IsOwnElement(int tag) const { return tag == QZTAG_valueList; }

void QZXMLValueListHandler::PreProcess(int tag) {
  if (tag != QZTAG_value) return;
  // The value is read in place in its node, so an aborted parse leaves it where CleanReferences
  // finds it.
  valueReader.Init(chain.Append());
  handlerStack->Push(&valueReader);
}

void QZXMLValueListHandler::StartElement(int tag, const Attributes *) {
  if (tag != QZTAG_valueList) Refuse();
  currentTag = tag;
}

void QZXMLValueListHandler::EndElement(int tag) {
  if (tag != QZTAG_valueList) Refuse();
  target->valueList = chain.Move(&target->numItems);
  CleanReferences();
  currentTag = 0;
}

// ---- property list ----

namespace {
// One reader serves these five list elements, since their contents have the same shape; a further
// name needs just an entry here.
const int kPropListTags[] = {QZTAG_objectProperties, QZTAG_propertyList, QZTAG_displayProperties,
                             QZTAG_commonProperties, QZTAG_properties};
}  // namespace

QZXMLPropListHandler::QZXMLPropListHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), valueReader(info) {}

void QZXMLPropListHandler::Init(QZPropList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLPropListHandler::CleanReferences() {
  chain.Clear(ReleaseProperty);
  // A property left unfinished by an aborted parse.
  FreeQZValueStruct(&currentValue, 0);
  // The struct must be zero again, or the next call would free the same value twice.
  std::memset(&currentValue, 0, sizeof(currentValue));
}

bool QZXMLPropListHandler::IsOwnElement(int tag) const {
  for (int own : kPropListTags) {
    if (own == tag) return true;
  }
  return false;
}

QZGNString *QZXMLPropListHandler::TextSlot(int tag) { return tag == QZTAG_tag ? &tagText : nullptr; }

bool QZXMLPropListHandler::IgnoresText(int tag) const {
  return IsOwnElement(tag) || tag == QZTAG_property;
}

void QZXMLPropListHandler::PreProcess(int tag) {
  if (tag != QZTAG_value) return;
  // A second value of one property replaces the first, which is released.
  FreeQZValueStruct(&currentValue, 0);
  valueReader.Init(&currentValue);
  handlerStack->Push(&valueReader);
}

void QZXMLPropListHandler::StartElement(int tag, const Attributes *) {
  if (tag == QZTAG_property) {
    tagText.Empty();
  } else if (!IsOwnElement(tag) && tag != QZTAG_tag) {
    Refuse();
  }
  currentTag = tag;
}

void QZXMLPropListHandler::EndElement(int tag) {
  if (tag == QZTAG_property) {
    // Converted before a node is appended: on a bad number the chain is unchanged and currentValue
    // still owns the value.
    QZULong32 number = qz::xml::ReadUInt32(tagText, Where());
    QZPropStruct *property = chain.Append();
    property->prop = number;
    // A shallow copy that moves ownership into the chain. Zeroing currentValue right after it
    // prevents a double free, and gives a following property without a value element a zeroed
    // value.
    property->value = currentValue;
    std::memset(&currentValue, 0, sizeof(currentValue));
  } else if (IsOwnElement(tag)) {
    target->propList = chain.Move(&target->numItems);
    CleanReferences();
  } else if (tag != QZTAG_tag) {
    Refuse();
  }
  currentTag = 0;
}

// ---- permission list ----

void QZXMLPermListHandler::Init(QZPermissionList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

bool QZXMLPermListHandler::IsOwnElement(int tag) const {
  return tag == QZTAG_viewPermissionList || tag == QZTAG_modifyPermissionList;
}

// View and modify rights share one slot, because a permission carries one of the two.
QZGNString *QZXMLPermListHandler::TextSlot(int tag) {
  if (tag == QZTAG_groupID) return &groupText;
  if (tag == QZTAG_viewRights || tag == QZTAG_modifyRights) return &rightsText;
  return nullptr;
}

bool QZXMLPermListHandler::IgnoresText(int tag) const {
  return IsOwnElement(tag) || tag == QZTAG_viewPermission || tag == QZTAG_modifyPermission;
}

void QZXMLPermListHandler::StartElement(int tag, const Attributes *) {
  if (tag == QZTAG_viewPermission || tag == QZTAG_modifyPermission) {
    // Both texts are cleared for each permission, so a missing element cannot take over the text
    // of the one before.
    groupText.Empty();
    rightsText.Empty();
  } else if (!IsOwnElement(tag) && TextSlot(tag) == nullptr) {
    Refuse();
  }
  currentTag = tag;
}

void QZXMLPermListHandler::EndElement(int tag) {
  if (tag == QZTAG_viewPermission || tag == QZTAG_modifyPermission) {
    // Built in a local, so that a bad group id or an unknown keyword throws before a node exists.
    QZPermissionStruct permission{};
    permission.groupId = qz::xml::ReadUInt32(groupText, Where());
    permission.permissions =
        static_cast<QZULong32>(GetEnumValue(ENUM_PERMISSION, rightsText, Where()));
    *chain.Append() = permission;
  } else if (IsOwnElement(tag)) {
    target->permissionList = chain.Move(&target->numItems);
    CleanReferences();
  } else if (TextSlot(tag) == nullptr) {
    Refuse();
  }
  currentTag = 0;
}

// ---- id list ----

void QZXMLInternalIDListHandler::Init(QZInternalIdList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

bool QZXMLInternalIDListHandler::IsOwnElement(int tag) const {
  return tag == QZTAG_accessList || tag == QZTAG_subAdminAccessList || tag == QZTAG_fieldIDList;
}

QZGNString *QZXMLInternalIDListHandler::TextSlot(int tag) {
  return tag == QZTAG_groupID || tag == QZTAG_fieldID ? &idText : nullptr;
}

void QZXMLInternalIDListHandler::StartElement(int tag, const Attributes *) {
  // The text is cleared for each id, because the end of the id element, not of a surrounding item,
  // appends it to the chain.
  if (TextSlot(tag) != nullptr) {
    idText.Empty();
  } else if (!IsOwnElement(tag)) {
    Refuse();
  }
  currentTag = tag;
}

void QZXMLInternalIDListHandler::EndElement(int tag) {
  if (TextSlot(tag) != nullptr) {
    // Group ids are written as signed words: -1 is 4294967295.
    QZInternalId id = qz::xml::ReadWord32(idText, Where());
    *chain.Append() = id;
  } else if (IsOwnElement(tag)) {
    target->internalIdList = chain.Move(&target->numItems);
    CleanReferences();
  } else {
    Refuse();
  }
  currentTag = 0;
}

// ---- change history ----

void QZXMLChangeHistHandler::Init(char **changeDiary) {
  currentTag = 0;
  CleanReferences();
  // A second history of one object replaces the first.
  std::free(*changeDiary);
  *changeDiary = nullptr;
  target = changeDiary;
}

void QZXMLChangeHistHandler::CleanReferences() {
  // An entry owns its text; the user name is stored inside the entry and needs no release.
  chain.Clear([](Entry *entry) { std::free(entry->text); });
}

bool QZXMLChangeHistHandler::IsOwnElement(int tag) const { return tag == QZTAG_changeHistory; }

QZGNString *QZXMLChangeHistHandler::TextSlot(int tag) {
  return tag == QZTAG_entry ? &entryText : nullptr;
}

bool QZXMLChangeHistHandler::IgnoresText(int tag) const {
  return tag == QZTAG_changeHistory || tag == QZTAG_changeEntry;
}

void QZXMLChangeHistHandler::StartElement(int tag, const Attributes *attributes) {
  if (tag == QZTAG_changeEntry) {
    entryText.Empty();
    userText.Empty();
    dateText.Empty();
    // The two arrays run in parallel: modifiedDate goes to dateText and userName to userText.
    const int tags[] = {QZTAG_modifiedDate, QZTAG_userName};
    QZGNString *into[] = {&dateText, &userText};
    TakeAttributes(attributes, tags, into, 2);
  } else if (tag != QZTAG_changeHistory && tag != QZTAG_entry) {
    Refuse();
  }
  currentTag = tag;
}

void QZXMLChangeHistHandler::EndElement(int tag) {
  if (tag == QZTAG_changeEntry) {
    Entry entry{};
    entry.time = qz::xml::ReadDateTime(dateText);
    qz::xml::ReadName(entry.user, sizeof(entry.user), userText);
    entry.text = qz::xml::ReadOwnedText(entryText);
    Entry *node = nullptr;
    // The text is still owned by the local entry here, so it is freed by hand if no node can be
    // made.
    try {
      node = chain.Append();
    } catch (...) {
      std::free(entry.text);
      throw;
    }
    *node = entry;
  } else if (tag == QZTAG_changeHistory) {
    GenChangeHistString();
    CleanReferences();
  } else if (tag != QZTAG_entry) {
    Refuse();
  }
  currentTag = 0;
}

// Joins the entries into one allocated string that replaces the null left by Init. A history
// without entries gives an empty string, not null.
void QZXMLChangeHistHandler::GenChangeHistString() {
  QZULong32 count = 0;
  // The move takes the entries away from the chain, so from here on this method has to free both
  // the texts and the array.
  Entry *entries = chain.Move(&count);
  size_t size = 1;
  for (QZULong32 i = 0; i < count; ++i) {
    // The number takes at most 11 characters and the separators 3, so 34 leaves room to spare. For
    // user "Ann" and text "Fixed" 42 bytes are counted, while a ten-digit time writes 21. The
    // initial 1 is for the terminator.
    size += std::strlen(entries[i].user) + std::strlen(entries[i].text) + 34;
  }
  char *text = static_cast<char *>(std::malloc(size));
  if (text == nullptr) {
    for (QZULong32 i = 0; i < count; ++i) std::free(entries[i].text);
    std::free(entries);
    throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  }
  size_t used = 0;
  for (QZULong32 i = 0; i < count; ++i) {
    // Code 4 separates time, user and text, and code 3 ends an entry.
    int n = std::snprintf(text + used, size - used, "%d\x04%s\x04%s\x03",
                          static_cast<int>(entries[i].time), entries[i].user, entries[i].text);
    if (n > 0) used += static_cast<size_t>(n);
    // Released as soon as it is copied, so that after the loop just the array is left to free.
    std::free(entries[i].text);
  }
  // Needed for an empty history, where snprintf has not run and written a terminator.
  text[used] = '\0';
  std::free(entries);
  *target = text;
}
