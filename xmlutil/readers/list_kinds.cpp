/*
 * Result list fields, sort lists, index lists, support files and the
 * workflow connection.
 */
#include "readers/list_kinds.h"

using qz::xml::TextRow;

namespace {

// Reads the list-shaped parts of forms and workflow objects. Result list fields and sort entries
// are described by a table of rows and left to the generic item-list reader; the index list adds
// overrides for its field ids and unique flag. Support files and workflow connections have readers
// of their own, which collect items in a chain and move them into the target as one array when the
// list element ends. Until that move the chain owns the items, afterwards the target does.
const TextRow kResultRows[] = {
    QZ_TEXT_ROW(fieldID, kWord, QZEntryListFieldStruct, fieldId),
    QZ_TEXT_ROW(fieldWidth, kWord, QZEntryListFieldStruct, columnWidth),
    QZ_CHARS_ROW(fieldSeparator, QZEntryListFieldStruct, separator),
};
const TextRow kSortRows[] = {
    QZ_TEXT_ROW(fieldID, kWord, QZSortStruct, fieldId),
    QZ_KEYWORD_ROW(sortOrder, ENUM_SORT_ORDER, QZSortStruct, sortOrder),
};
const TextRow kIndexRows[] = {
    QZ_TEXT_ROW(indexName, kName, QZIndexStruct, indexName),
};
const TextRow kSupportFileRows[] = {
    QZ_KEYWORD_ROW(fileType, ENUM_SUPPORT_FILE_TYPE, QZSupportFileInfoStruct, fileType),
    QZ_TEXT_ROW(fileID, kUInt, QZSupportFileInfoStruct, fileId),
    QZ_TEXT_ROW(modifiedDate, kDateTime, QZSupportFileInfoStruct, timestamp),
    QZ_TEXT_ROW(content, kNone, QZSupportFileInfoStruct, buffer),
};

}  // namespace

// The 3 is the number of rows in kResultRows and has to change with it; the member pointer says
// where the finished array goes.
QZXMLResultListFieldsHandler::QZXMLResultListFieldsHandler(QZXMLHandlerInfo *info)
    : QZXMLItemListReader(info, {QZTAG_resultListFields, QZTAG_resultListField, kResultRows, 3,
                                 &QZEntryListFieldList::entryListFieldList}) {}

QZXMLSortListHandler::QZXMLSortListHandler(QZXMLHandlerInfo *info)
    : QZXMLItemListReader(info, {QZTAG_sortList, QZTAG_sort, kSortRows, 2, &QZSortList::sortList}) {}

// ---- index list ----

/* The unique flag has a slot of its own: the item's member is 8 bits. */
QZXMLIndexListHandler::QZXMLIndexListHandler(QZXMLHandlerInfo *info)
    : QZXMLItemListReader(info, {QZTAG_formIndexList, QZTAG_formIndex, kIndexRows, 1,
                                 &QZIndexList::indexList}) {}

// Both tags are answered before the base is asked, because kIndexRows has no row for them.
QZGNString *QZXMLIndexListHandler::TextSlot(int tag) {
  if (tag == QZTAG_fieldID) return &idText;
  if (tag == QZTAG_uniqueIndex) return &uniqueText;
  return QZXMLItemListReader::TextSlot(tag);
}

void QZXMLIndexListHandler::StartElement(int tag, const Attributes *attributes) {
  // fieldID repeats within an index, so its text is cleared for each id. The unique flag is
  // cleared for each index, so that one without the element does not inherit its predecessor's
  // flag.
  if (tag == QZTAG_fieldID) idText.Empty();
  if (tag == QZTAG_formIndex) uniqueText.Empty();
  if (tag == QZTAG_uniqueIndex) {
    currentTag = tag;
    return;
  }
  QZXMLItemListReader::StartElement(tag, attributes);
}

bool QZXMLIndexListHandler::EndOther(int tag) {
  if (tag != QZTAG_fieldID) return true;
  // An index holds at most 16 fields.
  if (idCount >= QZ_MAX_INDEX_FIELDS) throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, Where());
  // Ids are kept in document order. With idCount at 15 the sixteenth id goes to ids[15], and the
  // check above refuses the next one.
  ids[idCount++] = qz::xml::ReadWord32(idText, Where());
  return true;
}

// Copies idCount entries and no more, so ids that an earlier, longer index left in the array stay
// out of this one.
void QZXMLIndexListHandler::FinishItem(QZIndexStruct *index) {
  int32_t unique = GetEnumValue(ENUM_UNIQUE_INDEX, uniqueText, Where());
  index->unique = static_cast<QZBoolean>(unique);
  index->numFields = idCount;
  std::memcpy(index->fieldIds, ids, sizeof(ids[0]) * idCount);
}

// ---- support files ----

QZXMLSupportFileHandler::QZXMLSupportFileHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kSupportFileRows, 4) {}

void QZXMLSupportFileHandler::Init(QZSupportFileInfoStruct *file) {
  currentTag = 0;
  std::memset(file, 0, sizeof(*file));
  target = file;
}

void QZXMLSupportFileHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_supportFile) {
    slots.EmptyAll();
  } else if (slots.Find(tag) < 0) {
    Refuse();
  }
}

void QZXMLSupportFileHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  // content has a row too, so it must be caught before the row test below to reach the base64
  // decoder. Empty content leaves the buffer and size zeroed by Init.
  if (tag == QZTAG_content) {
    QZGNString &content = *slots.SlotOf(QZTAG_content);
    if (!content.IsEmpty()) qz::xml::ReadBase64(content, &target->buffer, &target->bufSize);
  } else if (row >= 0) {
    slots.Store(row, target, Where());
  } else if (!IsOwnElement(tag)) {
    Refuse();
  }
  currentTag = 0;
}

void QZXMLSupportFileListHandler::Init(QZSupportFileInfoList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLSupportFileListHandler::CleanReferences() {
  chain.Clear([](QZSupportFileInfoStruct *file) { FreeQZSupportFileInfoStruct(file, 0); });
}

void QZXMLSupportFileListHandler::PreProcess(int tag) {
  if (tag != QZTAG_supportFile) return;
  // The file is read in place in its chain node, so CleanReferences can reach one that was broken
  // off halfway.
  fileReader.Init(chain.Append());
  handlerStack->Push(&fileReader);
}

void QZXMLSupportFileListHandler::StartElement(int tag, const Attributes *) {
  if (!IsOwnElement(tag)) Refuse();
  currentTag = tag;
}

void QZXMLSupportFileListHandler::EndElement(int tag) {
  if (!IsOwnElement(tag)) Refuse();
  // From here the buffers of the files belong to the target array; the chain no longer releases
  // them.
  target->supportFileInfoList = chain.Move(&target->numItems);
  CleanReferences();
  currentTag = 0;
}

// ---- workflow connection ----

void QZXMLWorkflowConnectHandler::Init(QZWorkflowConnectStruct *connect) {
  currentTag = 0;
  CleanReferences();
  std::memset(connect, 0, sizeof(*connect));
  target = connect;
}

void QZXMLWorkflowConnectHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_formName) {
    nameText.Empty();
  } else if (!IgnoresText(tag)) {
    Refuse();
  }
}

void QZXMLWorkflowConnectHandler::EndElement(int tag) {
  if (tag == QZTAG_formName) {
    qz::xml::ReadName(*names.Append(), sizeof(QZNameType), nameText);
  } else if (tag == QZTAG_workflowConnect) {
    // Without names, type and u keep the zeros from Init.
    if (names.Count() != 0) {
      auto *list = static_cast<QZNameList *>(std::calloc(1, sizeof(QZNameList)));
      if (list == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      // The list is not linked to the target yet, so nobody else would free it if Move throws.
      try {
        list->nameList = names.Move(&list->numItems);
      } catch (...) {
        std::free(list);
        throw;
      }
      target->u.schemaList = list;
      target->type = 1;
    }
    CleanReferences();
  } else if (!IgnoresText(tag)) {
    Refuse();
  }
  currentTag = 0;
}
