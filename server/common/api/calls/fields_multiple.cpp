/*
 * The calls on many fields of a form at once: QZGetMultipleFields,
 * QZDeleteMultipleFields, and the two writes QZCreateMultipleFields and
 * QZSetMultipleFields, whose requests carry one element per field id in
 * parallel lists (built here, released by CleanCreateMultipleFieldsParmIn
 * and CleanSetMultipleFieldsParmIn).
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/fields_bridge.h"
#include "calls/fields_calls.h"
#include "calls/get_multiple.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

// Adds one error to the status list and ends the call through the frame, so that a failed check is
// a single return statement. The calls below use this while no request header has been loaded;
// after the load they leave through Stop or End instead.
int Refuse(CallFrame &f, QZLong32 message) {
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, message, nullptr);
  return f.Return(QZ_RETURN_ERROR);
}

// Same as Refuse, but the message carries a field id. The loops over parallel lists pass ids[i],
// so the caller learns which field of the request was turned down rather than just that one was.
int RefuseId(CallFrame &f, QZLong32 message, QZInternalId id) {
  QZAddErrorMessageId(f.Status(), QZ_MESSAGE_TYPE_ERROR, message, id);
  return f.Return(QZ_RETURN_ERROR);
}

/* The count of a given list, or 0. */
template <class List>
QZULong32 CountOf(const List *list) {
  // Treating a missing list as zero long lets a loop over an optional list run without a null
  // check of its own.
  return list != nullptr ? list->numItems : 0;
}
/* A given list holds exactly n, or (`emptyOk`) 0 or n elements. */
template <class List>
bool CountFits(const List *list, QZULong32 n, bool emptyOk) {
  // An absent list fits, so a list that a call cannot do without needs its own null check as well.
  // With n = 3, a list of 3 fits, a list of 2 does not, and a list of 0 fits only when emptyOk is
  // set.
  if (list == nullptr) return true;
  return list->numItems == n || (emptyOk && list->numItems == 0);
}
// Null and empty both count as "no values for this property". A list that passes here is then
// indexed up to the number of field ids, which holds only because CountFits has already refused a
// non-empty list of another length.
template <class List>
bool Given(const List *list) {
  return list != nullptr && list->numItems != 0;
}

/* A name cut to at most 254 bytes, never inside a UTF-8 character. */
void CopyName(char *to, const char *from) {
  // The limit is in bytes, not characters. The target needs room for QZ_MAX_NAME_SIZE + 1 bytes,
  // because the terminator is written after the cut.
  size_t n = std::strlen(from);
  if (n > QZ_MAX_NAME_SIZE) {
    // from[n] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut would
    // split a character, so n steps back to that character's lead byte and the whole character is
    // dropped. For 253 ASCII bytes followed by a two-byte character, from[254] is a continuation
    // byte and n ends at 253.
    n = QZ_MAX_NAME_SIZE;
    while (n > 0 && (static_cast<unsigned char>(from[n]) & 0xC0u) == 0x80u) --n;
  }
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// The length counts the terminator, so "ab" has length 3 and "" has length 1. A null text has
// length 0 but still a valid pointer, which keeps it distinct from an empty text. The characters
// are borrowed, so the caller's text must outlive the request.
QzTextString WireText(const char *text) {
  if (text == nullptr) return QzTextString{0, const_cast<char *>("")};
  return QzTextString{static_cast<uint32_t>(std::strlen(text) + 1), const_cast<char *>(text)};
}

// Zeroed memory matters here: the builders skip null entries and rely on the untouched elements
// reading as empty. The arrays are released with std::free by the Clean functions. Both writes
// refuse an empty id list first, so n is at least 1.
template <class T>
T *NewArray(QZULong32 n) {
  return static_cast<T *>(qz::Calloc(n, sizeof(T)));
}

/* The per-field arrays both writes build, element i for field i. A null
 * entry of a given list leaves element i empty. False: no memory. */
template <class Request>
bool BuildShared(Request *r, QZULong32 n, const QZNamePtrList *names, const QZValuePtrList *defaults,
                 const QZPermissionListPtrList *perms, const QZFieldLimitPtrList *limits,
                 const QZDisplayInstanceListPtrList *displays, const QZTextStringList *helpTexts,
                 const QZAccessNamePtrList *owners, const QZTextStringList *diaries, FieldRequestParts *parts,
                 uint32_t *masks) {
  // Records that field i really has a value for this property. Create passes no masks, which turns
  // this into a no-op; Set passes one word per field, and there the bit tells a property that was
  // left out from one that was given an empty value.
  auto mark = [&](QZULong32 i, uint32_t bit) {
    if (masks != nullptr) masks[i] |= bit;
  };
  // Each block below works in the same order: allocate n elements, hang the array on the request,
  // then fill it. Hanging it on first means that if a later step returns false, the array is
  // already reachable for the caller's Clean function. Filling first and attaching last would leak
  // it on failure.
  if (Given(names)) {
    auto *a = NewArray<QzNameType8>(n);
    if (a == nullptr) return false;
    r->fieldNameList = QzNameList8{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (names->namePtrList[i] != nullptr) {
        CopyName(a[i], names->namePtrList[i]);
        mark(i, 1);
      }
  }
  if (Given(defaults)) {
    auto *a = NewArray<QzValueStruct>(n);
    if (a == nullptr) return false;
    r->defaultValList = QzValueList{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (defaults->valuePtrList[i] != nullptr) {
        // A null entry is skipped instead of converted, so its element keeps the zeros from
        // NewArray and its mask bit stays clear.
        a[i] = WireDefault(defaults->valuePtrList[i]);
        mark(i, 8);
      }
  }
  if (Given(perms)) {
    auto *a = NewArray<QzPermissionList>(n);
    if (a == nullptr) return false;
    r->permissionList = QzPermissionListList{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (perms->permissionListPtrList[i] != nullptr) {
        a[i] = WirePermissions(perms->permissionListPtrList[i]);
        mark(i, 16);
      }
  }
  if (Given(limits)) {
    auto *a = NewArray<QzFieldLimitStruct14>(n);
    if (a == nullptr) return false;
    r->limitList = QzFieldLimitList14{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (limits->fieldLimitPtrList[i] != nullptr) {
        // Converting a limit can run out of memory, unlike the names above. Returning at once
        // leaves a half-filled array on the request, which is fine for the cleanup because
        // FreeShared looks at the array pointer and not at the elements.
        if (!parts->Limit(limits->fieldLimitPtrList[i], &a[i])) return false;
        mark(i, 32);
      }
  }
  if (Given(displays)) {
    auto *a = NewArray<QzDisplayInstanceList>(n);
    if (a == nullptr) return false;
    r->dInstanceListList = QzDisplayInstanceListList{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (displays->displayInstanceListPtrList[i] != nullptr) {
        // The nested pieces of a display list are built through parts, not stored in this array
        // alone. That is why parts belongs to the caller of BuildShared and has to last until the
        // request has been sent.
        if (!parts->Display(displays->displayInstanceListPtrList[i], &a[i])) return false;
        mark(i, 64);
      }
  }
  // Help texts and change diaries are built alike and differ only in source, target and mask bit.
  // An absent or empty list returns true without touching the target, so the request keeps its
  // empty list.
  auto texts = [&](const QZTextStringList *in, QzTextStringList *out, uint32_t bit) {
    if (!Given(in)) return true;
    auto *a = NewArray<QzTextString>(n);
    if (a == nullptr) return false;
    *out = QzTextStringList{n, a};
    for (QZULong32 i = 0; i < n; ++i) {
      // Unlike the other blocks, this writes the element for a null entry too, so it has a valid
      // pointer. Only the mask separates the two cases: {"a", null} gives lengths 2 and 0, and the
      // bit is set for the first field alone.
      a[i] = WireText(in->textStringList[i]);
      if (in->textStringList[i] != nullptr) mark(i, bit);
    }
    return true;
  };
  if (!texts(helpTexts, &r->helpTextList, 128)) return false;
  if (Given(owners)) {
    auto *a = NewArray<QzAccessNameType>(n);
    if (a == nullptr) return false;
    r->ownerList = QzAccessNameList{n, a};
    for (QZULong32 i = 0; i < n; ++i)
      if (owners->accessNamePtrList[i] != nullptr) {
        CopyName(a[i], owners->accessNamePtrList[i]);
        mark(i, 256);
      }
  }
  // The last step decides the result: true here means that all the given lists were built.
  return texts(diaries, &r->changeDiaryList, 512);
}

// Frees the outer arrays made by BuildShared and nothing that their elements point to. Freeing
// null does nothing, so this also works on a request whose building stopped halfway, provided the
// request started out zeroed. Each list is reset after its free, so a second call finds nothing
// left to release.
template <class Request>
void FreeShared(Request *r) {
  std::free(r->fieldNameList.QzNameList8_val);
  r->fieldNameList = QzNameList8{};
  std::free(r->defaultValList.QzValueList_val);
  r->defaultValList = QzValueList{};
  std::free(r->permissionList.QzPermissionListList_val);
  r->permissionList = QzPermissionListList{};
  std::free(r->limitList.QzFieldLimitList14_val);
  r->limitList = QzFieldLimitList14{};
  std::free(r->dInstanceListList.QzDisplayInstanceListList_val);
  r->dInstanceListList = QzDisplayInstanceListList{};
  std::free(r->helpTextList.QzTextStringList_val);
  r->helpTextList = QzTextStringList{};
  std::free(r->ownerList.QzAccessNameList_val);
  r->ownerList = QzAccessNameList{};
  std::free(r->changeDiaryList.QzTextStringList_val);
  r->changeDiaryList = QzTextStringList{};
}

/* A caller's list of words or flags as the request's (shared array). */
QzUnsignedIntList Words(const QZUnsignedIntList *list) {
  // The result points at the caller's own array. A request list filled through this must therefore
  // never be handed to std::free, which is why the Clean functions differ in what they release.
  return list != nullptr ? QzUnsignedIntList{list->numItems, list->unsignedIntList} : QzUnsignedIntList{};
}

}  // namespace

// Releases just the shared arrays. The mapping, data type, option, create mode, field option and
// reserved id lists of a create request point into the caller's lists and must be left alone. The
// pointer is untyped, so the argument has to be a create request; null is accepted and returned.
QZ_EXPORT void *CleanCreateMultipleFieldsParmIn(void *request) {
  if (request != nullptr) FreeShared(static_cast<QzCreateMultipleFields14In *>(request));
  return request;
}

// A set request owns more than a create request: its mask, mapping, option, create mode and field
// option arrays are allocated for the call, so they are freed here along with the shared ones.
// setFieldOptionList is left out because it borrows the caller's array. Null comes back unchanged.
QZ_EXPORT void *CleanSetMultipleFieldsParmIn(void *request) {
  auto *r = static_cast<QzSetMultipleFields14In *>(request);
  if (r == nullptr) return request;
  FreeShared(r);
  std::free(r->maskList.QzUnsignedIntList_val);
  r->maskList = QzUnsignedIntList{};
  std::free(r->fieldMapList.QzFieldMappingList10_val);
  r->fieldMapList = QzFieldMappingList10{};
  std::free(r->optionList.QzUnsignedIntList_val);
  r->optionList = QzUnsignedIntList{};
  std::free(r->createModeList.QzUnsignedIntList_val);
  r->createModeList = QzUnsignedIntList{};
  std::free(r->fieldOptionList.QzUnsignedIntList_val);
  r->fieldOptionList = QzUnsignedIntList{};
  return request;
}

namespace {

using FieldsReply = QzGetMultipleFields14Out;

// Turns a nonzero conversion result into an error entry, using the result itself as the message
// number. It does not stop anything, so the outputs that follow in the table are still taken from
// the reply.
void NoteFailure(int rc, QZStatusList *status) {
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
}

/* Outputs of QZGetMultipleFields, in the order of its parameters (the
 * result log follows it; the exist list always comes back). */
const MultipleOutput<FieldsReply> kFieldOutputs[] = {
    QZ_MULTI_MOVE(FieldsReply, 0, existList, QZBooleanList, booleanList, (void)0),
    QZ_MULTI_MOVE(FieldsReply, 0x1, fieldIdList, QZInternalIdList, internalIdList, (void)0),
    QZ_MULTI_MOVE(FieldsReply, 0x2, fieldNameList, QZNameList, nameList, QZAPIPrintResChar("   Field Name:", item)),
    QZ_MULTI_ROW(FieldsReply, 0x4, QZFieldMappingList, fieldMappingList, TakeMappingList(&reply->fieldMapList, out),
                 QZAPIPrintResQZFieldMapping("   ", &item)),
    QZ_MULTI_MOVE(FieldsReply, 0x8, dataTypeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("   Data Type:", static_cast<int>(item))),
    QZ_MULTI_MOVE(FieldsReply, 0x10, optionList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("   Field Option:", static_cast<int>(item))),
    QZ_MULTI_MOVE(FieldsReply, 0x20, createModeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("   Field Create Mode:", static_cast<int>(item))),
    QZ_MULTI_MOVE(FieldsReply, 0x8000, fieldOptionList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("   Field Bit Option:", static_cast<int>(item))),
    QZ_MULTI_ROW(FieldsReply, 0x40, QZValueList, valueList,
                 NoteFailure(qz::wire::TakeValueList(&reply->defaultValList, out), status),
                 QZAPIPrintResQZValueStruct("   ", &item)),
    QZ_MULTI_ROW(FieldsReply, 0x80, QZPermissionListList, permissionListList,
                 MovePermissionsList(&reply->permissionList, out), QZAPIPrintResQZPermissionList("   ", &item)),
    QZ_MULTI_ROW(FieldsReply, 0x100, QZFieldLimitList, fieldLimitList,
                 NoteFailure(TakeLimitList(&reply->limitList, out), status),
                 QZAPIPrintResQZFieldLimitStruct("   ", &item)),
    QZ_MULTI_ROW(FieldsReply, 0x200, QZDisplayInstanceListList, displayInstanceListList,
                 NoteFailure(TakeDisplayListList(&reply->dInstanceListList, out), status),
                 QZAPIPrintResQZDisplayInstanceList("   ", &item)),
    QZ_MULTI_ROW(FieldsReply, 0x400, QZTextStringList, textStringList,
                 (TerminateFieldTexts(&reply->helpTextList), TakeTextList(&reply->helpTextList, out, status)),
                 QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(FieldsReply, 0x800, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(FieldsReply, 0x1000, ownerList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(FieldsReply, 0x2000, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_ROW(FieldsReply, 0x4000, QZTextStringList, textStringList,
                 (TerminateFieldTexts(&reply->changeDiaryList), TakeTextList(&reply->changeDiaryList, out, status)),
                 QZAPIPrintResChar("   Change Diary:", item)),
};

}  // namespace

// Reads many fields through one table of outputs: the table clears them, works out the request
// mask, moves the reply's lists into them and prints them for the result log. To add an output,
// add a row to kFieldOutputs and a pointer to outs at the same position.
QZ_EXPORT int QZGetMultipleFields(QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
                                  QZBooleanList *existList, QZInternalIdList *fieldIdListOut,
                                  QZNameList *fieldNameList, QZFieldMappingList *fieldMapList,
                                  QZUnsignedIntList *dataTypeList, QZUnsignedIntList *optionList,
                                  QZUnsignedIntList *createModeList, QZUnsignedIntList *fieldOptionList,
                                  QZValueList *defaultValList, QZPermissionListList *permissionList,
                                  QZFieldLimitList *limitList, QZDisplayInstanceListList *dInstanceListList,
                                  QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                  QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                  QZTextStringList *changeDiaryList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The rows of kFieldOutputs are matched to these pointers by position, and void * hides the
    // types. Swapping two entries would compile and then write one kind of list through a pointer
    // to another.
    void *const outs[] = {existList,      fieldIdListOut,  fieldNameList,  fieldMapList,      dataTypeList,
                          optionList,     createModeList,  fieldOptionList, defaultValList,   permissionList,
                          limitList,      dInstanceListList, helpTextList, timestampList,     ownerList,
                          lastChangedList, changeDiaryList};
    const OutputTable outputs(kFieldOutputs, outs);
    // Clearing comes before any check, so even a call refused for a missing status list leaves its
    // outputs empty instead of holding old counts and pointers.
    outputs.Clear();
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    // The exist list is the one output that cannot be omitted, since it says which of the fields
    // were found. No frame exists yet at this point, so the status list is emptied by hand before
    // the error goes in.
    if (existList == nullptr) {
      FreeQZStatusList(status, 0);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_EXISTS_OUTPUT_MISSING, nullptr);
      return QZ_RETURN_ERROR;
    }
    CallFrame f(CallId::QZGetMultipleFields, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    // A null id list is replaced by an empty one, so that the log, the request and the result
    // printing below can all read numItems without checking for null.
    const QZInternalIdList none = {0, nullptr};
    const QZInternalIdList *asked = fieldIdList != nullptr ? fieldIdList : &none;
    if (f.Recording()) LogGetMultipleFields(schema, asked);
    QzGetMultipleFields12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldIdList = qz::wire::WireInternalIds(asked);
    // This entry point takes no time argument, so the request carries zero here.
    request.changedSince = 0;
    // Asks for the properties whose output pointer was given. The exist list has mask 0 in the
    // table because it comes back regardless.
    request.mask = outputs.Mask();
    auto *reply = f.Call<FieldsReply>(&request);
    if (reply == nullptr) return f.End();
    // The lists are moved out while the reply still exists. The frame releases the reply later, so
    // anything wanted from it has to be taken before the call ends.
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      // Declared outside idOf because idOf returns a pointer into this string. The pointer stays
      // valid until the next id is formatted, which is long enough to print one heading.
      std::string id;
      auto idOf = [&](uint32_t i) -> const char * {
        // The ids that came back are preferred, as they line up with the other returned lists.
        // Without that output the requested ids serve instead, and past the end of both there is
        // no id to print.
        if (fieldIdListOut != nullptr && i < fieldIdListOut->numItems) {
          id = std::to_string(fieldIdListOut->internalIdList[i]);
        } else if (i < asked->numItems) {
          id = std::to_string(asked->internalIdList[i]);
        } else {
          return nullptr;
        }
        return id.c_str();
      };
      PrintMultipleObjects("Field ID:", existList, idOf, [&](uint32_t i) { outputs.Print(i); });
    });
  });
}

// Sends the ids and the delete option as given; neither is checked here beyond the form name. The
// reply carries nothing but a status, so there are no outputs to move.
QZ_EXPORT int QZDeleteMultipleFields(QZControlStruct *control, const char *schema,
                                     const QZInternalIdList *fieldIdList, QZULong32 deleteOption,
                                     QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteMultipleFields, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    const QZInternalIdList none = {0, nullptr};
    // A null id list is sent as an empty list rather than refused, unlike in the two writes, which
    // insist on at least one id.
    const QZInternalIdList *ids = fieldIdList != nullptr ? fieldIdList : &none;
    if (f.Recording()) LogDeleteMultipleFields(schema, ids, deleteOption);
    QzDeleteMultipleFields12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldList = qz::wire::WireInternalIds(ids);
    request.deleteOption = deleteOption;
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

// Checks every list against the id list, builds the request partly from borrowed and partly from
// allocated arrays, and replaces the caller's ids with those in the reply. Validation stops at the
// first failure, so the order of the checks decides which message a caller sees when several
// things are wrong.
QZ_EXPORT int QZCreateMultipleFields(QZControlStruct *control, const char *schema, QZInternalIdList *fieldIdList,
                                     QZBooleanList *reservedIdOKList, QZNamePtrList *fieldNameList,
                                     QZFieldMappingList *fieldMapList, QZUnsignedIntList *dataTypeList,
                                     QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
                                     QZUnsignedIntList *fieldOptionList, QZValuePtrList *defaultValList,
                                     QZPermissionListPtrList *permissionListList, QZFieldLimitPtrList *limitList,
                                     QZDisplayInstanceListPtrList *dInstanceListList,
                                     QZTextStringList *helpTextList, QZAccessNamePtrList *ownerList,
                                     QZTextStringList *changeDiaryList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateMultipleFields, control, status);
    if (!f.Start()) return f.Result();
    if (fieldIdList == nullptr || fieldIdList->numItems == 0) return Refuse(f, QZ_MSG_VUI_ID_MISSING);
    const QZULong32 n = fieldIdList->numItems;
    // Lists with a required value per field must match n exactly, while optional properties may
    // also be empty. Null passes in both groups and is dealt with further down. This has to come
    // first, because the loops and validators after it index the lists by field position.
    const bool counts = CountFits(reservedIdOKList, n, false) && CountFits(dataTypeList, n, false) &&
                        CountFits(optionList, n, false) && CountFits(createModeList, n, false) &&
                        CountFits(fieldOptionList, n, false) && CountFits(fieldNameList, n, true) &&
                        CountFits(fieldMapList, n, true) && CountFits(defaultValList, n, true) &&
                        CountFits(permissionListList, n, true) && CountFits(limitList, n, true) &&
                        CountFits(dInstanceListList, n, true) && CountFits(helpTextList, n, true) &&
                        CountFits(ownerList, n, true) && CountFits(changeDiaryList, n, true);
    if (!counts) return Refuse(f, QZ_MSG_LIST_LENGTH_MISMATCH);
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    // CountFits let null through, but the request reads this list directly, so its absence is
    // refused here. The mapping, data type, option, create mode and field option lists get the
    // same treatment below.
    if (reservedIdOKList == nullptr) return Refuse(f, QZ_MSG_RESERVED_LIST_MISSING);
    if (!f.Check(ValidateQZNamePtrList(fieldNameList, fieldIdList, status))) return f.Result();
    if (fieldMapList == nullptr) return Refuse(f, QZ_MSG_MAPPING_LIST_MISSING);
    if (!f.Check(ValidateQZFieldMappingList(fieldMapList, 1, status))) return f.Result();
    const QZInternalId *ids = fieldIdList->internalIdList;
    // Data types are settled before the defaults, permissions and limits, whose validators take
    // this list to judge each value against the type of its field.
    if (dataTypeList == nullptr) return Refuse(f, QZ_MSG_BAD_DATA_TYPE);
    for (QZULong32 i = 0; i < n; ++i)
      if (!FieldDataTypeOk(dataTypeList->unsignedIntList[i])) return RefuseId(f, QZ_MSG_BAD_DATA_TYPE, ids[i]);
    if (optionList == nullptr) return Refuse(f, QZ_MSG_OPTION_OUT_OF_RANGE);
    for (QZULong32 i = 0; i < n; ++i)
      if (!FieldOptionOk(optionList->unsignedIntList[i])) return RefuseId(f, QZ_MSG_OPTION_OUT_OF_RANGE, ids[i]);
    if (createModeList == nullptr) return Refuse(f, QZ_MSG_CREATE_MODE_INVALID);
    for (QZULong32 i = 0; i < n; ++i)
      if (!CreateModeOk(createModeList->unsignedIntList[i])) return RefuseId(f, QZ_MSG_CREATE_MODE_INVALID, ids[i]);
    // Only the presence of this list is required; its values go into the request as they are.
    if (fieldOptionList == nullptr) return Refuse(f, QZ_MSG_OPTION_OUT_OF_RANGE);
    if (!f.Check(ValidateQZDefaultValuePtrList(defaultValList, dataTypeList, fieldIdList, status))) return f.Result();
    // The result is kept because a warning gets past the check and would otherwise be forgotten:
    // the server's reply sets the result of the call later on.
    int warned = ValidateQZPermissionListPtrList(permissionListList, dataTypeList, fieldIdList, status);
    if (!f.Check(warned)) return f.Result();
    if (!f.Check(ValidateQZFieldLimitPtrList(limitList, dataTypeList, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZDisplayInstanceListPtrList(dInstanceListList, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZAccessNamePtrList(ownerList, fieldIdList, status))) return f.Result();
    if (f.Recording())
      LogCreateMultipleFields(schema, fieldIdList, reservedIdOKList, fieldNameList, fieldMapList, dataTypeList,
                              optionList, createModeList, fieldOptionList, defaultValList, permissionListList,
                              limitList, dInstanceListList, helpTextList, ownerList, changeDiaryList);
    QzCreateMultipleFields14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldIdList = qz::wire::WireInternalIds(fieldIdList);
    request.reservedIdOKList = QzBooleanList{reservedIdOKList->numItems, reservedIdOKList->booleanList};
    // The caller's array is used in place as the wire array, which requires both structures to
    // have the same layout. A change to either one means converting element by element, as
    // QZSetMultipleFields does.
    request.fieldMapList = QzFieldMappingList10{
        fieldMapList->numItems, reinterpret_cast<QzFieldMappingStruct10 *>(fieldMapList->fieldMappingList)};
    request.dataTypeList = Words(dataTypeList);
    request.optionList = Words(optionList);
    request.createModeList = Words(createModeList);
    request.fieldOptionList = Words(fieldOptionList);
    // Lives in the same scope as the call, so what it holds for limits and display lists is still
    // there while the request is being sent.
    FieldRequestParts parts;
    // No masks are passed, since a create request has no mask list: a property left out simply
    // stays empty.
    if (!BuildShared(&request, n, fieldNameList, defaultValList, permissionListList, limitList, dInstanceListList,
                     helpTextList, ownerList, changeDiaryList, &parts, nullptr)) {
      CleanCreateMultipleFieldsParmIn(&request);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzCreateMultipleFields13Out>(&request);
    // Runs before the reply is examined, so one cleanup serves both a failed and a successful
    // call. The request is not read after this.
    CleanCreateMultipleFieldsParmIn(&request);
    if (reply == nullptr) return f.End();
    // fieldIdList is both input and output. It can be overwritten only now, because the request
    // pointed at the caller's ids until the call was over.
    MoveInternalIds(&reply->fieldIdList, fieldIdList);
    f.Finish(reply->control, &reply->status);
    // Raises the result to the earlier permission warning but never lowers it. A warning followed
    // by a clean reply returns the warning; a warning followed by a server error returns the
    // error.
    if (warned > f.Result()) f.SetResult(warned);
    return f.End();
  });
}

// Changes many fields, with a mask per field saying which properties to touch. A null list leaves
// a property alone for the whole request, and a null entry leaves it alone for one field, so
// different fields can change different properties in one call.
QZ_EXPORT int QZSetMultipleFields(QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
                                  QZNamePtrList *fieldNameList, QZFieldMappingPtrList *fieldMapList,
                                  QZUnsignedIntPtrList *optionList, QZUnsignedIntPtrList *createModeList,
                                  QZUnsignedIntPtrList *fieldOptionList, QZValuePtrList *defaultValList,
                                  QZPermissionListPtrList *permissionListList, QZFieldLimitPtrList *limitList,
                                  QZDisplayInstanceListPtrList *dInstanceListList, QZTextStringList *helpTextList,
                                  QZAccessNamePtrList *ownerList, QZTextStringList *changeDiaryList,
                                  QZUnsignedIntList *setFieldOptionsList, QZStatusListList *statusListList,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetMultipleFields, control, status);
    if (!f.Start()) return f.Result();
    if (fieldIdList == nullptr || fieldIdList->numItems == 0) return Refuse(f, QZ_MSG_VUI_ID_MISSING);
    const QZULong32 n = fieldIdList->numItems;
    const bool counts = CountFits(fieldNameList, n, true) && CountFits(fieldMapList, n, true) &&
                        CountFits(optionList, n, true) && CountFits(createModeList, n, true) &&
                        CountFits(fieldOptionList, n, true) && CountFits(defaultValList, n, true) &&
                        CountFits(permissionListList, n, true) && CountFits(limitList, n, true) &&
                        CountFits(dInstanceListList, n, true) && CountFits(helpTextList, n, true) &&
                        CountFits(ownerList, n, true) && CountFits(changeDiaryList, n, true) &&
                        CountFits(setFieldOptionsList, n, true);
    if (!counts) return Refuse(f, QZ_MSG_LIST_LENGTH_MISMATCH);
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    // setFieldOptionsList is not among the pointers handed over, so it plays no part in deciding
    // whether there is something to change.
    if (NothingToChange(f, schema, nullptr,
                        {fieldNameList, fieldMapList, optionList, createModeList, fieldOptionList, defaultValList,
                         permissionListList, limitList, dInstanceListList, helpTextList, ownerList,
                         changeDiaryList}))
      return f.Result();
    const QZInternalId *ids = fieldIdList->internalIdList;
    if (!f.Check(ValidateQZNamePtrList(fieldNameList, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZFieldMappingPtrList(fieldMapList, 1, status))) return f.Result();
    // The bound is the list's own count, not n, because the list may be absent or empty. When it
    // is neither, its count equals n, so ids[i] stays within the id list.
    for (QZULong32 i = 0; i < CountOf(optionList); ++i) {
      const QZULong32 *o = optionList->unsignedIntPtrList[i];
      if (o != nullptr && !FieldOptionOk(*o)) return RefuseId(f, QZ_MSG_OPTION_OUT_OF_RANGE, ids[i]);
    }
    for (QZULong32 i = 0; i < CountOf(createModeList); ++i) {
      const QZULong32 *m = createModeList->unsignedIntPtrList[i];
      if (m != nullptr && !CreateModeOk(*m)) return RefuseId(f, QZ_MSG_CREATE_MODE_INVALID, ids[i]);
    }
    // A set call is not told the data types of its fields, so the type list is null here and in
    // the permission and limit checks below.
    if (!f.Check(ValidateQZDefaultValuePtrList(defaultValList, nullptr, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZPermissionListPtrList(permissionListList, nullptr, fieldIdList, status)))
      return f.Result();
    if (!f.Check(ValidateQZFieldLimitPtrList(limitList, nullptr, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZDisplayInstanceListPtrList(dInstanceListList, fieldIdList, status))) return f.Result();
    if (!f.Check(ValidateQZAccessNamePtrList(ownerList, fieldIdList, status))) return f.Result();
    // The per-field statuses have nowhere to go without this list, so the call is refused before
    // anything is sent. It is reset straight afterwards, so that a later failure leaves it empty.
    if (statusListList == nullptr) return Refuse(f, QZ_MSG_STATUS_LIST_LIST_MISSING);
    *statusListList = QZStatusListList{};
    if (f.Recording())
      LogSetMultipleFields(schema, fieldIdList, fieldNameList, fieldMapList, optionList, createModeList,
                           fieldOptionList, defaultValList, permissionListList, limitList, dInstanceListList,
                           helpTextList, ownerList, changeDiaryList, setFieldOptionsList);
    QzSetMultipleFields14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldIdList = qz::wire::WireInternalIds(fieldIdList);
    FieldRequestParts parts;
    // The way out for a failed allocation at any stage of building. It depends on the request
    // being zeroed and on each array being attached as soon as it exists. The header is already
    // loaded, so it leaves through Stop.
    auto fail = [&] {
      CleanSetMultipleFieldsParmIn(&request);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    };
    // Allocated first because each later step adds bits to it. All words start at zero, so a field
    // for which nothing is given ends with an empty mask.
    auto *masks = NewArray<uint32_t>(n);
    if (masks == nullptr) return fail();
    request.maskList = QzUnsignedIntList{n, masks};
    // Here the mappings come as a list of pointers, some of them possibly null, so they have to be
    // gathered into a new array. Create can lend its array directly because it receives the
    // structures side by side.
    if (Given(fieldMapList)) {
      auto *a = NewArray<QzFieldMappingStruct10>(n);
      if (a == nullptr) return fail();
      request.fieldMapList = QzFieldMappingList10{n, a};
      for (QZULong32 i = 0; i < n; ++i)
        if (fieldMapList->fieldMappingPtrList[i] != nullptr) {
          a[i] = WireMapping(fieldMapList->fieldMappingPtrList[i]);
          masks[i] |= 1024;
        }
    }
    // A null entry means "leave this alone", while a pointer to 0 is a real value. Both leave 0 in
    // the array, so the mask bit is what tells them apart.
    auto words = [&](const QZUnsignedIntPtrList *in, QzUnsignedIntList *out, uint32_t bit) {
      if (!Given(in)) return true;
      auto *a = NewArray<uint32_t>(n);
      if (a == nullptr) return false;
      *out = QzUnsignedIntList{n, a};
      for (QZULong32 i = 0; i < n; ++i)
        if (in->unsignedIntPtrList[i] != nullptr) {
          a[i] = *in->unsignedIntPtrList[i];
          masks[i] |= bit;
        }
      return true;
    };
    // For two fields with names {"A", null} and options {null, 1}, the second field gets bit 2
    // here and the first gets bit 1 in BuildShared, giving the masks {1, 2}. The bit values match
    // those in the mask of QZSetField.
    if (!words(optionList, &request.optionList, 2) || !words(createModeList, &request.createModeList, 4) ||
        !words(fieldOptionList, &request.fieldOptionList, 2048))
      return fail();
    if (!BuildShared(&request, n, fieldNameList, defaultValList, permissionListList, limitList, dInstanceListList,
                     helpTextList, ownerList, changeDiaryList, &parts, masks))
      return fail();
    // This list borrows the caller's array, so the cleanup after the call leaves it alone.
    if (Given(setFieldOptionsList)) request.setFieldOptionList = Words(setFieldOptionsList);
    auto *reply = f.Call<QzSetMultipleFields13Out>(&request);
    CleanSetMultipleFieldsParmIn(&request);
    if (reply == nullptr) return f.End();
    // The array of status lists is handed to the caller without copying, which again relies on
    // matching layouts. Emptying the reply's list afterwards makes the caller the sole owner;
    // otherwise releasing the reply would also release what the caller now holds.
    auto &sll = reply->statusListList;
    statusListList->numItems = sll.QzStatusListList6_len;
    statusListList->statusListList = reinterpret_cast<QZStatusList *>(sll.QzStatusListList6_val);
    sll = QzStatusListList6{};
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
