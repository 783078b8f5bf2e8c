/*
 * The writing half of CQZXMLEntry: the elements of the nine entry
 * documents, built from the API structures into a DOM tree.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMText.hpp>

#include "base/qz_messages.h"
#include "core/numeric_locale.h"
#include "crypto/password_protect.h"
#include "entries/entry_document.h"
#include "structs/union_arms.h"
#include "writer/element_builders.h"
#include "writer/value_builders.h"

using qz::xml::AppendElement;
using qz::xml::AppendTextElement;
using qz::xml::DOMStr;
using qz::xml::SetAttribute;
using qz::xml::entries::EntryKindOfType;
using qz::xml::entries::EntryValueKind;

namespace {

// The field number alone does not select the history branch in buildFieldValueListToXML: the value
// must also have type QZ_DATA_TYPE_CHAR, because the history is decoded from its text. A field 15
// of another type is written like any other field.
constexpr QZInternalId kStatusHistoryField = 15;
// Goes into the status list as the appended text when buildAttachValueListToXML fails; it is never
// part of a document.
constexpr char kBlobNotEncoded[] = "Could not load the attached data into XML document.";

// Hands back the result of QZAddErrorMessage, so a builder can record an error and leave in one
// statement. `number` is the message number and not the code to return, which is why callers must
// not return the number itself.
int AddError(QZStatusList *status, int number, const char *text = "") {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text);
}

/* Every integer of an entry document is a signed decimal. */
std::string Decimal(QZLong32 value) { return std::to_string(value); }
// The cast comes before the conversion to text, so values above 2147483647 turn negative:
// 4294967295 is written as "-1" and 3000000000 as "-1294967296". Without this overload the same
// bits would give different texts for signed and unsigned members.
std::string Decimal(QZULong32 value) { return std::to_string(static_cast<QZLong32>(value)); }

// Takes the unsigned overload of Decimal, so an attribute holding all one bits reads "-1".
void SetNumber(DOMElement *element, const char *name, QZULong32 value) {
  SetAttribute(*element, name, Decimal(value).c_str());
}

// The line feed is a real text node in the tree, so it counts as content of `parent`. Most push
// methods add it to the root as their last step, after both parts are complete.
void AppendLineFeed(DOMDocument *doc, DOMElement *parent) {
  parent->appendChild(doc->createTextNode(DOMStr("\n")));
}

/* A real with six significant digits ("%g") in C notation. */
std::string RealText(double value) {
  // "%g" yields at most 13 characters, as in "-1.23457e-308", so 48 bytes leave ample room for the
  // terminator.
  char buffer[48];
  // FormatCDouble takes the place of snprintf so that the decimal sign does not follow the process
  // locale. Six digits are kept: 0.5 gives "0.5", 1234567.0 gives "1.23457e+06".
  qz::xml::FormatCDouble(buffer, sizeof(buffer), "%g", value);
  return buffer;
}

/* The `value` child of the scalar types, found through the value union's
 * description: every number is written signed. */
std::string ScalarText(const QZValueStruct &value) {
  // The arm tells which union member is in use for this data type. Reading the union without it
  // would mean one case per data type here, to be kept in step with the structures by hand.
  const qz::structs::UnionArm *arm = qz::structs::FindArm(qz::structs::kValueUnion, value.dataType);
  if (arm == nullptr) return "";
  switch (arm->holds) {
    case qz::structs::ArmHolds::Text: {
      // ArmMember gives the address of the member, and the member is itself a pointer, hence the
      // extra dereference. A null text is written as an empty one.
      const char *text = *qz::structs::ArmMember<char *>(&value, *arm);
      return text != nullptr ? text : "";
    }
    case qz::structs::ArmHolds::Real: return RealText(*qz::structs::ArmMember<double>(&value, *arm));
    // Both kinds are read as a signed 32-bit word, so an unsigned value goes through the same "-1"
    // form as in Decimal.
    case qz::structs::ArmHolds::Word:
    case qz::structs::ArmHolds::Timestamp: return Decimal(*qz::structs::ArmMember<QZLong32>(&value, *arm));
    // Arms that are no scalar give an empty text. The caller still writes its `value` element, so
    // the field stays in the document with its id and type.
    default: return "";
  }
}

// Times are written as plain numbers, not as calendar dates, although the elements that hold them
// are called "date".
std::string TimeText(QZTimestamp time) { return Decimal(static_cast<QZLong32>(time)); }

}  // namespace

/* ---- element builders ---- */

int CQZXMLEntry::buildFieldValueListToXML(const QZFieldValueList *values, DOMElement *parent,
                                          DOMDocument *doc, int, QZStatusList *status) {
  // A missing list is no error: the parent simply gets no field elements. The result is 0 or the
  // code of a failed decoder, and callers drop the document on anything but 0, since the fields
  // before the failing one are already attached to `parent`.
  if (values == nullptr || values->fieldValueList == nullptr) return 0;
  for (QZULong32 i = 0; i < values->numItems; ++i) {
    const QZFieldValueStruct &fieldValue = values->fieldValueList[i];
    const QZValueStruct &value = fieldValue.value;
    // One lookup serves two purposes: it decides whether the type may appear at all, and it
    // supplies the keyword for the "type" attribute.
    const EntryValueKind *kind = EntryKindOfType(value.dataType);
    if (kind == nullptr) continue;  // not part of an entry document
    // The element stays detached until the end of the loop body. That allows the error paths to
    // release it with everything below it; Xerces refuses to release a node that still has a
    // parent.
    DOMElement *field = doc->createElement(DOMStr("field"));
    SetAttribute(*field, "id", Decimal(fieldValue.fieldId).c_str());
    SetAttribute(*field, "type", kind->keyword);
    if (value.dataType == QZ_DATA_TYPE_CHAR && fieldValue.fieldId == kStatusHistoryField) {
      QZStatusHistoryList history = {0, nullptr};
      int rc = DecodeStatusHistory(value.u.charVal, &history, status);
      // Codes below QZ_RETURN_ERROR, such as a warning, do not stop the work: whatever was decoded
      // is written.
      if (rc >= QZ_RETURN_ERROR) {
        field->release();
        return rc;
      }
      // Each decoded entry becomes one element, in list order. A history without entries leaves a
      // field element with no children.
      for (QZULong32 k = 0; k < history.numItems; ++k) {
        DOMElement *item = doc->createElement(DOMStr("statusHistory"));
        AppendTextElement(*doc, *item, "date", TimeText(history.statusHistoryList[k].timeVal).c_str());
        AppendTextElement(*doc, *item, "user", history.statusHistoryList[k].user);
        field->appendChild(item);
      }
      // The texts are in the tree by now, converted to the DOM's own strings, so the decoded list
      // can go. The 0 says that the list structure itself, a local variable, must not be freed.
      FreeQZStatusHistoryList(&history, 0);
    } else if (value.dataType == QZ_DATA_TYPE_DIARY) {
      // The same pattern as for the status history, with a third child for the text of each diary
      // entry. It depends on the data type alone, whatever the field id.
      QZDiaryList diary = {0, nullptr};
      int rc = DecodeDiary(value.u.diaryVal, &diary, status);
      if (rc >= QZ_RETURN_ERROR) {
        field->release();
        return rc;
      }
      for (QZULong32 k = 0; k < diary.numItems; ++k) {
        DOMElement *item = doc->createElement(DOMStr("diary"));
        AppendTextElement(*doc, *item, "date", TimeText(diary.diaryList[k].timeVal).c_str());
        AppendTextElement(*doc, *item, "user", diary.diaryList[k].user);
        AppendTextElement(*doc, *item, "diaryContent", diary.diaryList[k].value);
        field->appendChild(item);
      }
      // Has to come after the loop, which still reads the users and texts of the list; again only
      // the contents are freed, not the local structure.
      FreeQZDiaryList(&diary, 0);
    } else if (value.dataType == QZ_DATA_TYPE_ATTACH) {
      // Only attachment fields get a line feed before their child element.
      AppendLineFeed(doc, field);
      DOMElement *attach = AppendElement(*doc, *field, "attachValue");
      // Only the name and the two sizes are written here, not the content;
      // buildAttachValueListToXML is the method that embeds bytes. A null attachment keeps the
      // element, with an empty file name and both sizes 0.
      const QZAttachStruct *attachment = value.u.attachVal;
      SetAttribute(*attach, "fileName", attachment != nullptr ? attachment->name : "");
      SetAttribute(*attach, "origSize", Decimal(attachment != nullptr ? attachment->origSize : 0).c_str());
      SetAttribute(*attach, "compSize", Decimal(attachment != nullptr ? attachment->compSize : 0).c_str());
    } else {
      // Everything that is neither history, diary nor attachment ends here with exactly one
      // `value` child, which is empty for a null text.
      AppendTextElement(*doc, *field, "value", ScalarText(value).c_str());
    }
    // From here on the field belongs to the tree and must not be released by this method any more.
    parent->appendChild(field);
  }
  return 0;
}

// Joins the ids with spaces into one element: ids 1, 8 and 240 become "1 8 240". Without ids there
// is no element at all, rather than an empty one.
void CQZXMLEntry::buildInternalIDListToXML(DOMDocument *doc, DOMElement *parent,
                                           const QZInternalIdList *ids) {
  if (ids == nullptr || ids->numItems == 0 || ids->internalIdList == nullptr) return;
  std::string text;
  for (QZULong32 i = 0; i < ids->numItems; ++i) {
    // The separator goes before every id but the first, so the text has none at its end.
    if (i > 0) text += ' ';
    text += Decimal(ids->internalIdList[i]);
  }
  AppendTextElement(*doc, *parent, "fieldIds", text.c_str());
}

// Joins the parts of an entry id with '|': "0001" and "0002" become "0001|0002". The result is
// false when there is no id, which lets a caller leave out the element or attribute; `text` is
// then empty and can still be used.
bool CQZXMLEntry::buildEntryIDListToString(const QZEntryIdList *entryId, std::string &text) {
  // Clearing before the test keeps an old id from surviving in a reused string when false is
  // returned.
  text.clear();
  if (entryId == nullptr || entryId->numItems == 0 || entryId->entryIdList == nullptr) return false;
  for (QZULong32 i = 0; i < entryId->numItems; ++i) {
    if (i > 0) text += '|';
    // The length is bounded because an id may fill its whole array; at most QZ_MAX_ENTRYID_SIZE
    // characters are read even without a terminator in that range.
    text.append(entryId->entryIdList[i], strnlen(entryId->entryIdList[i], QZ_MAX_ENTRYID_SIZE));
  }
  return true;
}

// The result is no error code: 1 means that a statusList element was written, 0 that nothing was
// recorded. The set, delete and merge documents choose their outcome word by it. The message types
// are not looked at, so a single warning counts as much as an error. `recorded` is data for the
// document, unlike the `status` argument of the push methods, which collects errors of the writing
// itself.
int CQZXMLEntry::buildStatusList(DOMDocument *doc, DOMElement *parent, const QZStatusList *recorded) {
  if (recorded == nullptr || recorded->numItems == 0 || recorded->statusList == nullptr) return 0;
  DOMElement *list = AppendElement(*doc, *parent, "statusList");
  for (QZULong32 i = 0; i < recorded->numItems; ++i) {
    const QZStatusStruct &entry = recorded->statusList[i];
    DOMElement *item = AppendElement(*doc, *list, "status");
    SetNumber(item, "type", entry.messageType);
    SetAttribute(*item, "number", Decimal(entry.messageNum).c_str());
    AppendTextElement(*doc, *item, "msgText", entry.messageText);
    AppendTextElement(*doc, *item, "msgAppendText", entry.appendedText);
  }
  return 1;
}

// `location` must not be null; it is read at once and the caller does the test. A failure comes
// back as a message number, not as a return code, so the caller has to record it before it
// returns.
int CQZXMLEntry::buildAttachValueListToXML(DOMDocument *doc, DOMElement *parent,
                                           const QZLocStruct *location) {
  DOMElement *attach = AppendElement(*doc, *parent, "attachValue");
  SetNumber(attach, "locType", location->locType);
  // Every location type other than the buffer is taken as a file name: the name is written, and
  // the file is not opened.
  if (location->locType == QZ_LOC_BUFFER) {
    // The size counts the raw bytes, before encoding. Three bytes give origSize "3" and four
    // Base64 characters in the buffer element.
    SetNumber(attach, "origSize", location->u.buf.bufSize);
    char *encoded = nullptr;
    if (EncodeBase64(location->u.buf.buffer, location->u.buf.bufSize, &encoded) != 0) {
      return QZ_MSG_ALLOCATION_FAILED;
    }
    DOMElement *buffer = AppendElement(*doc, *attach, "buffer");
    // Base64 has neither ']' nor '>' in its alphabet, so the content can never end the CDATA
    // section early. A null result of the encoder is written as an empty section.
    buffer->appendChild(doc->createCDATASection(DOMStr(encoded != nullptr ? encoded : "")));
    // The section holds its own converted copy of the text, so the encoder's heap buffer is
    // released here, on the one path that has filled it successfully.
    std::free(encoded);
  } else {
    AppendTextElement(*doc, *attach, "fileName", location->u.filename);
  }
  return 0;
}

// Writes one `entry` per item and stops at the first one whose fields fail, passing that code on.
// Entries already attached stay in the tree, which the caller then gives up.
int CQZXMLEntry::buildEntryListFieldValueListToXML(DOMDocument *doc, DOMElement *parent,
                                                   const QZEntryListFieldValueList *entries,
                                                   QZStatusList *status) {
  if (entries == nullptr || entries->entryListFieldValueList == nullptr) return 0;
  for (QZULong32 i = 0; i < entries->numItems; ++i) {
    const QZEntryListFieldValueStruct &item = entries->entryListFieldValueList[i];
    DOMElement *entry = AppendElement(*doc, *parent, "entry");
    std::string id;
    buildEntryIDListToString(&item.entryId, id);
    // The id attribute is written even when the item has no id, as an empty text, because the
    // result of the join is not tested here.
    SetAttribute(*entry, "id", id.c_str());
    int rc = buildFieldValueListToXML(item.entryValues, entry, doc, 0, status);
    if (rc != 0) return rc;
  }
  return 0;
}

// Writes one "entryFieldIdList" element per field, not one for the list: the field id is its text,
// width and separator are attributes. The result is 1 on both paths and tells nothing about
// success; PushListRequest ignores it.
int CQZXMLEntry::buildEntryListFieldListToXML(DOMDocument *doc, DOMElement *parent,
                                              const QZEntryListFieldList *fields) {
  if (fields == nullptr || fields->entryListFieldList == nullptr) return 1;
  for (QZULong32 i = 0; i < fields->numItems; ++i) {
    const QZEntryListFieldStruct &field = fields->entryListFieldList[i];
    DOMElement *item =
        AppendTextElement(*doc, *parent, "entryFieldIdList", Decimal(field.fieldId).c_str());
    SetNumber(item, "columnWidth", field.columnWidth);
    // The separator is a fixed array that may be full to its last character. Copying the bounded
    // length into a string supplies the terminator that SetAttribute needs.
    SetAttribute(*item, "separator",
                 std::string(field.separator, strnlen(field.separator, sizeof(field.separator))).c_str());
  }
  return 1;
}

// Keeps the order of the list, one element per sort key. As with the list fields, 1 is returned on
// both paths and carries no meaning for the caller.
int CQZXMLEntry::buildSortListToXML(DOMDocument *doc, DOMElement *parent, const QZSortList *sortList) {
  if (sortList == nullptr || sortList->sortList == nullptr) return 1;
  for (QZULong32 i = 0; i < sortList->numItems; ++i) {
    DOMElement *item = AppendTextElement(*doc, *parent, "sortFieldId",
                                         Decimal(sortList->sortList[i].fieldId).c_str());
    SetNumber(item, "sortOrder", sortList->sortList[i].sortOrder);
  }
  return 1;
}

// The short form of a result list: the description is the element's text and the joined id its
// attribute. No field is decoded, so nothing here reports an error and there is no result to
// check.
void CQZXMLEntry::buildEntryListListToXML(DOMDocument *doc, DOMElement *parent,
                                          const QZEntryListList *entries) {
  if (entries == nullptr || entries->entryListList == nullptr) return;
  for (QZULong32 i = 0; i < entries->numItems; ++i) {
    std::string id;
    buildEntryIDListToString(&entries->entryListList[i].entryId, id);
    DOMElement *item =
        AppendTextElement(*doc, *parent, "entryList", entries->entryListList[i].shortDesc);
    SetAttribute(*item, "id", id.c_str());
  }
}

/* ---- the nine documents ---- */

namespace {

/* The request and reply elements, appended to the root in that order. */
struct Parts {
  // Both elements are attached to the root already and belong to the document, so a push method
  // that fails half way returns without releasing them.
  DOMElement *request;
  DOMElement *reply;
};

// The braces matter: a braced list is evaluated from left to right, which puts the request before
// the reply. As arguments of an ordinary function call the two appends could run in either order.
Parts AppendParts(DOMDocument *doc, DOMElement *root, const char *request, const char *reply) {
  return {AppendElement(*doc, *root, request), AppendElement(*doc, *root, reply)};
}

// The word is a bare text node of the reply, without an element of its own. Callers write the
// status list first, so it follows that list when there is one.
void AppendOutcome(DOMDocument *doc, DOMElement *reply, bool failed) {
  reply->appendChild(doc->createTextNode(DOMStr(failed ? "Failure" : "Success")));
}

}  // namespace

int CQZXMLEntry::pushGetEntryToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                                   const QZInternalIdList *fieldIds, const QZFieldValueList *values,
                                   const QZStatusList *recorded, QZStatusList *status) {
  // The id appears in both halves: as an element of the request and as an attribute of the reply's
  // entry. That entry is written even when there are no values.
  Parts parts = AppendParts(doc, root, "getEntryRequest", "getEntryReply");
  std::string id;
  bool hasId = buildEntryIDListToString(entryId, id);
  if (hasId) AppendTextElement(*doc, *parts.request, "entryId", id.c_str());
  buildInternalIDListToXML(doc, parts.request, fieldIds);
  DOMElement *entry = AppendElement(*doc, *parts.reply, "entry");
  if (hasId) SetAttribute(*entry, "id", id.c_str());
  int rc = buildFieldValueListToXML(values, entry, doc, 0, status);
  // Leaving here skips the status list and the line feed, so the tree is incomplete and must not
  // be used as a document. The other push methods behave the same way after a failed field.
  if (rc != 0) return rc;
  buildStatusList(doc, parts.reply, recorded);
  AppendLineFeed(doc, root);
  return 0;
}

// Here the fields stand directly below the request, without an `entry` element around them, since
// a new entry has no id yet; the id it was given goes into the reply.
int CQZXMLEntry::pushCreateEntryToXML(DOMDocument *doc, DOMElement *root,
                                      const QZFieldValueList *values, const char *entryId,
                                      const QZStatusList *recorded, QZStatusList *status) {
  Parts parts = AppendParts(doc, root, "createEntryRequest", "createEntryReply");
  int rc = buildFieldValueListToXML(values, parts.request, doc, 0, status);
  if (rc != 0) return rc;
  AppendTextElement(*doc, *parts.reply, "entryId", entryId);
  buildStatusList(doc, parts.reply, recorded);
  AppendLineFeed(doc, root);
  return 0;
}

// The request holds the entry with its id and fields, then the two call arguments. The reply has
// no data of its own, only the outcome.
int CQZXMLEntry::pushSetEntryToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                                   const QZFieldValueList *values, QZLong32 getTime,
                                   QZULong32 option, const QZStatusList *recorded,
                                   QZStatusList *status) {
  Parts parts = AppendParts(doc, root, "setEntryRequest", "setEntryReply");
  DOMElement *entry = AppendElement(*doc, *parts.request, "entry");
  std::string id;
  if (buildEntryIDListToString(entryId, id)) SetAttribute(*entry, "id", id.c_str());
  int rc = buildFieldValueListToXML(values, entry, doc, 0, status);
  if (rc != 0) return rc;
  AppendTextElement(*doc, *parts.request, "entryGetTime", Decimal(getTime).c_str());
  AppendTextElement(*doc, *parts.request, "entryOption", Decimal(option).c_str());
  // "Success" is written only when nothing was recorded. Otherwise the status list stands alone
  // and no "Failure" follows, which differs from the delete and merge documents.
  if (buildStatusList(doc, parts.reply, recorded) == 0) AppendOutcome(doc, parts.reply, false);
  AppendLineFeed(doc, root);
  return 0;
}

// The option and the status list are unnamed because nothing uses them: the option does not appear
// in the document, and no step here reports an error.
int CQZXMLEntry::pushDeleteEntryToXML(DOMDocument *doc, DOMElement *root,
                                      const QZEntryIdList *entryId, QZULong32,
                                      const QZStatusList *recorded, QZStatusList *) {
  Parts parts = AppendParts(doc, root, "deleteEntryRequest", "deleteEntryReply");
  std::string id;
  if (buildEntryIDListToString(entryId, id)) AppendTextElement(*doc, *parts.request, "entryId", id.c_str());
  // The argument is evaluated before the call, so the status list is in the tree before the
  // outcome word. One recorded message gives the list followed by "Failure"; none gives just
  // "Success".
  AppendOutcome(doc, parts.reply, buildStatusList(doc, parts.reply, recorded) != 0);
  AppendLineFeed(doc, root);
  return 0;
}

int CQZXMLEntry::pushMergeEntryToXML(DOMDocument *doc, DOMElement *root,
                                     const QZFieldValueList *values, QZULong32 mergeType,
                                     const char *entryId, const QZStatusList *recorded,
                                     QZStatusList *status) {
  // The reply part has the request's name too: that is the document's form.
  DOMElement *request = doc->createElement(DOMStr("mergeEntryRequest"));
  SetNumber(request, "mergeType", mergeType);
  // Must come before the reply is appended. The two elements have the same name, so their position
  // is all that tells them apart.
  root->appendChild(request);
  DOMElement *reply = AppendElement(*doc, *root, "mergeEntryRequest");
  int rc = buildFieldValueListToXML(values, request, doc, 0, status);
  if (rc != 0) return rc;
  AppendTextElement(*doc, *reply, "entryId", entryId);
  AppendOutcome(doc, reply, buildStatusList(doc, reply, recorded) != 0);
  AppendLineFeed(doc, root);
  return 0;
}

// The field id is an attribute of both halves. There is no `entry` element in this document, so
// the reply itself takes the entry's id.
int CQZXMLEntry::pushGetEntryBlobToXML(DOMDocument *doc, DOMElement *root,
                                       const QZEntryIdList *entryId, QZInternalId fieldId,
                                       const QZLocStruct *location, const QZStatusList *recorded,
                                       QZStatusList *status) {
  Parts parts = AppendParts(doc, root, "getEntryBlobRequest", "getEntryBlobReply");
  SetAttribute(*parts.request, "fieldId", Decimal(fieldId).c_str());
  SetAttribute(*parts.reply, "fieldId", Decimal(fieldId).c_str());
  std::string id;
  if (buildEntryIDListToString(entryId, id)) {
    AppendTextElement(*doc, *parts.request, "entryId", id.c_str());
    SetAttribute(*parts.reply, "id", id.c_str());
  }
  // A null location is allowed and gives a reply without content. The message number from the
  // builder is turned into a status list entry here, and the result of AddError is what goes back.
  if (location != nullptr && buildAttachValueListToXML(doc, parts.reply, location) != 0) {
    return AddError(status, QZ_MSG_ALLOCATION_FAILED, kBlobNotEncoded);
  }
  buildStatusList(doc, parts.reply, recorded);
  AppendLineFeed(doc, root);
  return 0;
}

namespace {

/* The request half the two get-list documents share: limits, qualifier,
 * list fields, sort list. A qualifier that cannot be written is an error:
 * a document without it would ask for every entry. */
template <typename Entry>
int PushListRequest(Entry &self, DOMDocument *doc, DOMElement *request, DOMElement *reply,
                    const QZQualifierStruct *qualifier, const QZEntryListFieldList *listFields,
                    const QZSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                    QZULong32 numMatches, QZStatusList *status) {
  // The first entry to retrieve travels under the name "chunkSize". The attribute names are part
  // of the document's form, so they have to stay as they are spelled here.
  SetNumber(request, "chunkSize", firstRetrieve);
  SetNumber(request, "maxRetrival", maxRetrieve);
  // The number of matches is a result of the call, so it goes on the reply; this is the only
  // reason the helper is given that element.
  SetNumber(reply, "numMatches", numMatches);
  if (qualifier != nullptr) {
    DOMElement *container = AppendElement(*doc, *request, "qualifier");
    DOMElement *tree = AppendElement(*doc, *container, "qzQualifierStruct");
    // A non-zero result is used as a message number, not as a return code, and is recorded before
    // leaving. At that point the request already has an incomplete qualifier below it.
    int rc = CreateQualifierNode(doc, tree, qualifier);
    if (rc != 0) return AddError(status, rc);
  }
  // The results of both list builders are dropped on purpose, since they are 1 in every case.
  self.buildEntryListFieldListToXML(doc, request, listFields);
  self.buildSortListToXML(doc, request, sortList);
  return 0;
}

}  // namespace

int CQZXMLEntry::pushGetListEntryWithFieldsToXML(
    DOMDocument *doc, DOMElement *root, const QZQualifierStruct *qualifier,
    const QZEntryListFieldList *listFields, const QZSortList *sortList, QZULong32 firstRetrieve,
    QZULong32 maxRetrieve, const QZEntryListFieldValueList *entries, QZULong32 numMatches,
    const QZStatusList *recorded, QZStatusList *status) {
  DOMElement *request = doc->createElement(DOMStr("getListEntryWithFieldsRequest"));
  DOMElement *reply = doc->createElement(DOMStr("getListEntryWithFieldsReply"));
  root->appendChild(request);
  root->appendChild(reply);
  // Needs both elements, because it writes attributes to each. It has recorded its own error by
  // the time it returns one, so the code is simply passed on.
  int rc = PushListRequest(*this, doc, request, reply, qualifier, listFields, sortList,
                           firstRetrieve, maxRetrieve, numMatches, status);
  if (rc != 0) return rc;
  rc = buildEntryListFieldValueListToXML(doc, reply, entries, status);
  if (rc != 0) return rc;
  // Written after the entries, so it is the last child of the reply. The two get-list documents
  // add no line feed to the root.
  buildStatusList(doc, reply, recorded);
  return 0;
}

int CQZXMLEntry::pushGetMultipleEntriesToXML(DOMDocument *doc, DOMElement *root,
                                             const QZEntryIdListList *entryIds,
                                             const QZInternalIdList *fieldIds,
                                             const QZBooleanList *exists,
                                             const QZFieldValueListList *values,
                                             const QZStatusList *recorded, QZStatusList *status) {
  Parts parts = AppendParts(doc, root, "getMultipleEntriesRequest", "getMultipleEntriesReply");
  // Kept for later use, because the reply needs the ids as well: without them its entries could
  // not be named.
  bool haveIds = entryIds != nullptr && entryIds->entryIdListList != nullptr;
  if (haveIds) {
    for (QZULong32 i = 0; i < entryIds->numItems; ++i) {
      std::string id;
      // An item without an id gets no element, so the n-th entryId of the request need not be the
      // n-th item of the list.
      if (buildEntryIDListToString(&entryIds->entryIdListList[i], id)) {
        AppendTextElement(*doc, *parts.request, "entryId", id.c_str());
      }
    }
  }
  buildInternalIDListToXML(doc, parts.request, fieldIds);
  if (haveIds && exists != nullptr && exists->booleanList != nullptr && values != nullptr &&
      values->fieldValueListList != nullptr) {
    // The three lists run in step; only positions all of them have count.
    QZULong32 count = exists->numItems;
    // The smallest of the three lengths wins: 5 flags, 4 ids and 3 value lists give 3 positions.
    // Reading further would run past the end of the shortest list.
    if (entryIds->numItems < count) count = entryIds->numItems;
    if (values->numItems < count) count = values->numItems;
    for (QZULong32 i = 0; i < count; ++i) {
      // An entry that does not exist leaves no trace in the reply, but its position still counts
      // in the other lists. Flags 1, 0, 1 give two entries, with the ids and values at positions 0
      // and 2.
      if (!exists->booleanList[i]) continue;
      DOMElement *entry = AppendElement(*doc, *parts.reply, "entry");
      std::string id;
      buildEntryIDListToString(&entryIds->entryIdListList[i], id);
      SetAttribute(*entry, "id", id.c_str());
      int rc = buildFieldValueListToXML(&values->fieldValueListList[i], entry, doc, 0, status);
      if (rc != 0) return rc;
    }
  }
  buildStatusList(doc, parts.reply, recorded);
  AppendLineFeed(doc, root);
  return 0;
}

// Differs from the variant with fields only in the entries, which carry an id and a short
// description here.
int CQZXMLEntry::pushGetListEntryToXML(DOMDocument *doc, DOMElement *root,
                                       const QZQualifierStruct *qualifier,
                                       const QZEntryListFieldList *listFields,
                                       const QZSortList *sortList, QZULong32 firstRetrieve,
                                       QZULong32 maxRetrieve, const QZEntryListList *entries,
                                       QZULong32 numMatches, const QZStatusList *recorded,
                                       QZStatusList *status) {
  DOMElement *request = doc->createElement(DOMStr("getListEntryRequest"));
  DOMElement *reply = doc->createElement(DOMStr("getListEntryReply"));
  root->appendChild(request);
  root->appendChild(reply);
  int rc = PushListRequest(*this, doc, request, reply, qualifier, listFields, sortList,
                           firstRetrieve, maxRetrieve, numMatches, status);
  if (rc != 0) return rc;
  // Has no result to test, unlike the field values in the other get-list document, so the status
  // list always follows.
  buildEntryListListToXML(doc, reply, entries);
  buildStatusList(doc, reply, recorded);
  return 0;
}
