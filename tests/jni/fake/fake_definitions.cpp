/*
 * The recording fake of the definition calls (forms, fields, character
 * menus, views, support files, containers), as fake_calls.cpp: each call
 * records its inputs and clears its outputs. An input behind a pointer is
 * recorded as "null" when the call got none, so the tests see which
 * attributes a change would leave as they are; a change that gets nothing
 * to change answers warning 54, as the real calls do.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fake_calls.h"
#include "qzapi.h"

namespace {

// Text is put in quotes so that a null pointer and a string reading null stay apart in the record:
// the pointer gives null, the string gives "null" with its quotes. An empty string gives a bare
// pair of quotes, so clearing an attribute can be told from leaving it alone. Quotes inside the
// text are not escaped.
std::string Arg(const char *text) { return text == nullptr ? "null" : "\"" + std::string(text) + "\""; }
std::string Arg(int32_t value) { return std::to_string(value); }
std::string Arg(uint32_t value) { return std::to_string(value); }
// QZBoolean has to be a type of its own, apart from the two 32-bit integers, or this overload
// would be a second definition of one of them. Flags therefore show up as words, while options and
// ids show up as numbers.
std::string Arg(QZBoolean value) { return value != 0 ? "true" : "false"; }
// The star marks a number that came through a pointer: 5 passed by value is recorded as 5, passed
// by address as *5. Change calls take optional numbers this way, create calls mostly by value, so
// the same attribute reads differently in the two records. The pointer is read here, so it must
// point to an initialised value.
std::string Arg(const uint32_t *value) { return value == nullptr ? "null" : "*" + std::to_string(*value); }
// Takes part in overload choice only for structs that have a numItems member; for other types the
// second template parameter fails to form and the overload drops out. Only the length is recorded:
// a list of three ids gives n=3 whatever the ids are, and an empty list gives n=0, which differs
// from null.
template <class T, class = decltype(T::numItems)>
std::string Arg(const T *list) {
  return list == nullptr ? "null" : "n=" + std::to_string(list->numItems);
}
// Archive, schema and value structs have an overload each that records their type number, so a
// test can see which variant was passed. As with the lists, the rest of the struct is not in the
// record.
std::string Arg(const QZArchiveInfoStruct *a) { return a == nullptr ? "null" : "archive=" + std::to_string(a->archiveType); }
std::string Arg(const QZCompoundSchema *s) { return s == nullptr ? "null" : "schema=" + std::to_string(s->schemaType); }
std::string Arg(const QZValueStruct *v) { return v == nullptr ? "null" : "type=" + std::to_string(v->dataType); }
// Catches pointers that none of the overloads above fits and records only whether they were given.
// A new overload for a struct must stand above Record: one declared further down is not found from
// inside the template, and its argument would quietly be recorded as set by this one.
std::string Arg(const void *other) { return other == nullptr ? "null" : "set"; }

// Turns the inputs into text at the moment of the call, so the record stays valid after the caller
// changes or frees them. Answer both logs the call and picks the code, so a fake has to come
// through here once per call: a second pass would log a second call.
template <class... A>
int Record(const char *name, const QZControlStruct *control, QZStatusList *status, const A &...args) {
  qzfake::Call call;
  call.name = name;
  // A null control record counts as having no session and an empty user. Since Answer is told
  // below that a session is needed, such a call is still logged but answers 3.
  call.session = control != nullptr && control->sessionId != nullptr;
  call.user = control != nullptr ? control->user : "";
  (call.args.push_back(Arg(args)), ...);
  // The arguments were appended by a comma fold, which runs left to right, so args[0] is the first
  // argument the fake passed on. Reordering the arguments in a fake therefore moves the indexes
  // its tests read.
  return qzfake::Answer(call, true, status);
}

/* "1" for each output given, "0" for each null one. */
std::string Asked(std::initializer_list<const void *> outputs) {
  // The place of a character is the place of the output in the list the fake passes: outputs
  // given, null, given come out as 101. Adding an output in the middle of such a list shifts the
  // characters after it.
  std::string asked;
  for (const void *out : outputs) asked += out != nullptr ? '1' : '0';
  return asked;
}

/* As Record, noting which outputs the call was given. */
template <class... A>
int RecordAsked(const char *name, const QZControlStruct *control, QZStatusList *status, const std::string &asked,
                const A &...args) {
  // Fills the same fields as Record and must be kept in step with it; the difference is the asked
  // text. Fakes that use plain Record leave that text empty, so an empty value means not noted
  // rather than no outputs.
  qzfake::Call call;
  call.name = name;
  call.session = control != nullptr && control->sessionId != nullptr;
  call.user = control != nullptr ? control->user : "";
  call.asked = asked;
  (call.args.push_back(Arg(args)), ...);
  return qzfake::Answer(call, true, status);
}

/* Canned outputs of the definition fetches. */
void Put(char *buffer, const std::string &text) {
  // For text that goes into a buffer the caller supplies, such as an owner or a view name. At most
  // 254 characters and the terminator are written, and a longer text is cut. The limit does not
  // come from the buffer's real size, so a buffer shorter than 255 bytes relies on the canned text
  // being short.
  if (buffer != nullptr) std::snprintf(buffer, 255, "%s", text.c_str());
}
// For text the call allocates: the caller gets a fresh copy from strdup and has to free it. The
// pointer is overwritten without being freed, which is why the fakes clear it first and do not
// expect an earlier value in it.
void Put(char **text, const std::string &value) {
  if (text != nullptr) *text = strdup(value.c_str());
}
// Both parameters must give the same T, so a constant has to be spelled in the output's type, as
// in QZULong32{2} for a refresh code. A bare 2 would be an int, T could not be deduced and the
// line would not compile.
template <class T>
void Put(T *out, T value) {
  if (out != nullptr) *out = value;
}
/* A list of n zeroed elements (none when the list was not asked for). */
template <class List, class Element>
void Allocate(List *list, Element *List::*items, QZULong32 n) {
  // With a null list or n of 0 nothing is touched, so the list keeps the state Clear gave it: no
  // items and a null array. Otherwise the pointer to member says which field of the list takes the
  // array, which lets one function serve list types whose array fields have different names.
  if (list != nullptr && n > 0) {
    list->numItems = n;
    // calloc makes elements that a fake does not fill read as zero, empty text or a null pointer.
    // The array belongs to the caller, who frees it with the list.
    list->*items = static_cast<Element *>(std::calloc(n, sizeof(Element)));
  }
}

/* The names a list call finds: prefix1 ... prefixN, N the list count. */
int ListNames(int code, QZNameList *names, const char *prefix) {
  // Codes 0 and 1 both deliver results, since a warning still counts as a successful call; 2 and 3
  // leave the outputs empty. The same test against 1 guards the canned results throughout these
  // fakes.
  if (code <= 1) {
    // The list must have been cleared before this. With a list count of 0 Allocate leaves it
    // alone, and the loop below then trusts numItems to be 0; a leftover value would send it
    // through an array that was not made here.
    Allocate(names, &QZNameList::nameList, qzfake::ListCount());
    for (QZULong32 i = 0; names != nullptr && i < names->numItems; ++i) {
      // Numbering starts at 1: a list count of 3 with the prefix Form gives Form1, Form2 and
      // Form3.
      Put(names->nameList[i], prefix + std::to_string(i + 1));
    }
  }
  return code;
}

/* A change given nothing to change: warning 54 in place of the call. */
int NothingToChange(int code, QZStatusList *status, std::initializer_list<const void *> changes) {
  // A change is any pointer that is not null, whatever it points to. An empty text or a list of no
  // items therefore counts as something to change, and the code of the call passes through
  // untouched.
  for (const void *change : changes) {
    if (change != nullptr) {
      return code;
    }
  }
  // Only a plain success turns into the warning. A code of 1, 2 or 3 has its own status entry
  // already, so it is returned as it is and no second entry is added.
  if (code == 0) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, 54, "");
    return 1;
  }
  return code;
}

// Zeroes what each pointer points to and skips null ones. The size is that of the pointed-to type:
// a list loses its count and array pointer, a char ** becomes a null pointer, and a char * buffer
// loses only its first byte, which is enough to make it an empty string. Nothing is freed, so old
// contents the caller still owns must be released before the call.
template <class... T>
void Clear(T *...outs) {
  ((outs != nullptr ? static_cast<void>(std::memset(outs, 0, sizeof(*outs))) : static_cast<void>(0)), ...);
}

/* The content a change of a support file reads: no file, or an empty
 * one, fails with 295. */
int ReadContent(int code, FILE *file, QZStatusList *status) {
  // A call that already failed keeps its code and the file is not read, so a missing session is
  // reported as 3 even when the file is null as well.
  if (code > 1) {
    return code;
  }
  // Emptiness is tested by reading one byte, which moves the stream on by one. The stream must be
  // readable and stand at the start of the content: one left at its end after writing would look
  // empty and give 295. The other bytes are not read or recorded.
  if (file == nullptr || std::fgetc(file) == EOF) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 295, "");
    return 2;
  }
  return code;
}

/* A multiple fetch answers one exist flag per wanted name (false for a
 * name that begins with "missing"), the names when asked for, and for
 * element i the number i + 1 in each number list and interval asked for. */
template <class Numbers>
void AnswerMultiple(int code, const QZNameList *wanted, QZBooleanList *exist, QZNameList *names,
                    std::initializer_list<Numbers *> numbers, QZEscalationTmList *times = nullptr) {
  // The number of answers follows the wanted names and not the list count, so these fakes answer
  // without SetListCount. A null or empty list of names, or a failed code, leaves the outputs as
  // Clear left them.
  QZULong32 n = wanted != nullptr ? wanted->numItems : 0;
  if (code > 1 || n == 0) {
    return;
  }
  // The exist list is written without a null test, so the caller has to pass one whenever it wants
  // at least one name. The names, number lists and times may be null and are then skipped.
  exist->numItems = n;
  exist->booleanList = static_cast<QZBoolean *>(std::calloc(n, sizeof(QZBoolean)));
  if (names != nullptr) {
    names->numItems = n;
    // Each output gets an array of its own with n elements, so element i of every filled list
    // belongs to wanted name i. The arrays pass to the caller.
    names->nameList = static_cast<QZNameType *>(std::calloc(n, sizeof(QZNameType)));
  }
  // The arrays are made in one pass over the number lists and filled in a second one below, and
  // both passes skip null entries. The two tests have to agree, or the second would write through
  // an array that was not allocated.
  for (Numbers *list : numbers) {
    if (list != nullptr) {
      list->numItems = n;
      list->unsignedIntList = static_cast<QZULong32 *>(std::calloc(n, sizeof(QZULong32)));
    }
  }
  if (times != nullptr) {
    times->numItems = n;
    times->escalationTmList = static_cast<QZEscalationTmStruct *>(std::calloc(n, sizeof(QZEscalationTmStruct)));
  }
  for (QZULong32 i = 0; i < n; ++i) {
    // The comparison covers the first seven characters and is case-sensitive: missing and missing2
    // are reported as absent, Missing as present. Only the flag differs; the name, number and
    // interval of an absent element are filled like those of the others.
    exist->booleanList[i] = std::strncmp(wanted->nameList[i], "missing", 7) != 0;
    if (names != nullptr) {
      std::strcpy(names->nameList[i], wanted->nameList[i]);
    }
    for (Numbers *list : numbers) {
      if (list != nullptr) {
        // Different numbers per element let a test notice results that were mixed up: for three
        // names the list holds 1, 2 and 3. Every number list given gets the same series.
        list->unsignedIntList[i] = i + 1;
      }
    }
    if (times != nullptr) {
      times->escalationTmList[i].escalationTmType = 1;
      // Intervals grow by 60 from element to element, so three names give 60, 120 and 180. The
      // type is set along with the interval because it says which member of the union u is in use.
      times->escalationTmList[i].u.interval = static_cast<QZLong32>(60 * (i + 1));
    }
  }
}

}  // namespace

// Builds the name that the GNU linker's --wrap option redirects to: with --wrap=QZGetSchema, calls
// to QZGetSchema land in __wrap_QZGetSchema. The option works on plain symbol names, so the
// functions below must stay inside extern "C"; C++ name mangling would keep them from matching. A
// fake added here needs the option for its own name too.
#define FAKE(call) __wrap_##call

extern "C" {

/* ---- forms ---- */

int FAKE(QZGetSchema)(QZControlStruct *control, const char *name, QZCompoundSchema *schema,
                      QZSchemaInheritanceList *inheritance, QZPermissionList *groupList, QZInternalIdList *admingrpList,
                      QZEntryListFieldList *getListFields, QZSortList *sortList, QZIndexList *indexList,
                      QZArchiveInfoStruct *archiveInfo, QZAuditInfoStruct *auditInfo, char *defaultVui,
                      char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                      QZPropList *objPropList, QZStatusList *status) {
  // Clearing comes first and does not depend on the code, so a failed call hands back empty
  // outputs instead of whatever the caller's memory held. The canned values further down then fill
  // only some of them.
  Clear(schema, inheritance, groupList, admingrpList, getListFields, sortList, indexList, archiveInfo, auditInfo,
        defaultVui, helpText, timestamp, owner, lastChanged, changeDiary, objPropList);
  // The sixteen outputs appear in the order of the parameters. A caller that wants only the owner,
  // the thirteenth, is recorded as 0000000000001000. Of the inputs there is just the name, so args
  // has one element.
  int code = RecordAsked("QZGetSchema", control, status,
                         Asked({schema, inheritance, groupList, admingrpList, getListFields, sortList, indexList,
                                archiveInfo, auditInfo, defaultVui, helpText, timestamp, owner, lastChanged,
                                changeDiary, objPropList}),
                         name);
  // Put skips outputs the caller did not ask for; the schema type is set directly and needs its
  // own null test. The help text carries the form's name, so Orders gives help Orders, while owner
  // and default view are the same for every form. The remaining outputs stay empty.
  if (code <= 1) {
    if (schema != nullptr) schema->schemaType = QZ_SCHEMA_REGULAR;
    Put(owner, "Demo");
    Put(helpText, "help " + std::string(name != nullptr ? name : ""));
    Put(defaultVui, "Default Admin View");
  }
  return code;
}

// The attributes are pointers so that null can mean leave as it is. The record shows this for each
// one: new name null and owner "Demo" in quotes stand for a change of the owner alone.
int FAKE(QZSetSchema)(QZControlStruct *control, const char *name, const char *newName, const QZCompoundSchema *schema,
                      const QZSchemaInheritanceList *inheritance, const QZPermissionList *groupList,
                      const QZInternalIdList *admingrpList, const QZEntryListFieldList *getListFields,
                      const QZSortList *sortList, const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                      const QZAuditInfoStruct *auditInfo, const char *defaultVui, const char *helpText,
                      const char *owner, const char *changeDiary, const QZPropList *objPropList, QZULong32 setOption,
                      QZStatusList *status) {
  // The call is logged before it is known whether there is anything to change, so a test can also
  // inspect a call that ends with the warning. The set option comes last in the record.
  int code = Record("QZSetSchema", control, status, name, newName, schema, inheritance, groupList, admingrpList,
                    getListFields, sortList, indexList, archiveInfo, auditInfo, defaultVui, helpText, owner,
                    changeDiary, objPropList, setOption);
  // The form's own name and the set option are left out of this list, because neither is an
  // attribute to change: a call that passes only these two gets warning 54.
  return NothingToChange(code, status,
                         {newName, schema, inheritance, groupList, admingrpList, getListFields, sortList, indexList,
                          archiveInfo, auditInfo, defaultVui, helpText, owner, changeDiary, objPropList});
}

// Takes no new name, so the attributes sit one place earlier in args than in QZSetSchema: the
// schema is args[1] here and args[2] there. A create with all attributes null is still passed on
// with the plain code, since warning 54 belongs to changes.
int FAKE(QZCreateSchema)(QZControlStruct *control, const char *name, const QZCompoundSchema *schema,
                         const QZSchemaInheritanceList *inheritance, const QZPermissionList *groupList,
                         const QZInternalIdList *admingrpList, const QZEntryListFieldList *getListFields,
                         const QZSortList *sortList, const QZIndexList *indexList,
                         const QZArchiveInfoStruct *archiveInfo, const QZAuditInfoStruct *auditInfo,
                         const char *defaultVui, const char *helpText, const char *owner, const char *changeDiary,
                         const QZPropList *objPropList, QZStatusList *status) {
  return Record("QZCreateSchema", control, status, name, schema, inheritance, groupList, admingrpList, getListFields,
                sortList, indexList, archiveInfo, auditInfo, defaultVui, helpText, owner, changeDiary, objPropList);
}

// Nothing is tracked between calls: deleting a name does not take it out of later list calls,
// which go by the list count. For Orders with option 1 the record holds the quoted name and 1.
int FAKE(QZDeleteSchema)(QZControlStruct *control, const char *name, QZULong32 deleteOption, QZStatusList *status) {
  return Record("QZDeleteSchema", control, status, name, deleteOption);
}

// The filters are recorded but do not narrow the result. A test checks them in args, while the
// names found depend only on the list count and the code.
int FAKE(QZGetListSchema)(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type, const char *name,
                          const QZInternalIdList *fieldIdList, const QZPropList *objPropList, QZNameList *nameList,
                          QZStatusList *status) {
  // Has to come before ListNames, which reads the item count even when it allocated nothing.
  Clear(nameList);
  return ListNames(Record("QZGetListSchema", control, status, changedSince, type, name, fieldIdList, objPropList),
                   nameList, "Form");
}

// Goes through Record, so args holds the four inputs and the asked text stays empty: which of the
// output lists were given cannot be read from the record. Note that nameList is an input here and
// schemaNameList is an output.
int FAKE(QZGetMultipleSchemas)(QZControlStruct *control, QZTimestamp changedSince, const QZUnsignedIntList *typeList,
                               const QZNameList *nameList, const QZInternalIdList *fieldIdList,
                               QZBooleanList *existList, QZNameList *schemaNameList, QZCompoundSchemaList *schemaList,
                               QZSchemaInheritanceListList *inheritances, QZPermissionListList *groupListList,
                               QZInternalIdListList *admingrpListList, QZEntryListFieldListList *getListFieldsList,
                               QZSortListList *sortListList, QZIndexListList *indexListList,
                               QZArchiveInfoList *archiveInfoList, QZAuditInfoList *auditInfoList,
                               QZNameList *defaultVuiList, QZTextStringList *helpTextList,
                               QZTimestampList *timestampList, QZAccessNameList *ownerList,
                               QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                               QZPropListList *objPropListList, QZStatusList *status) {
  Clear(existList, schemaNameList, schemaList, inheritances, groupListList, admingrpListList, getListFieldsList,
        sortListList, indexListList, archiveInfoList, auditInfoList, defaultVuiList, helpTextList, timestampList,
        ownerList, lastChangedList, changeDiaryList, objPropListList);
  return Record("QZGetMultipleSchemas", control, status, changedSince, typeList, nameList, fieldIdList);
}

int FAKE(QZGetListSchemaWithAlias)(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                                   const char *name, const QZInternalIdList *fieldIdList, const char *vuiLabel,
                                   const QZPropList *objPropList, QZNameList *nameList, QZNameList *aliasList,
                                   QZStatusList *status) {
  Clear(nameList, aliasList);
  // The code is kept in a variable because two lists are filled from one call; calling Record
  // inside each ListNames would log the call twice.
  int code = Record("QZGetListSchemaWithAlias", control, status, changedSince, type, name, fieldIdList, vuiLabel,
                    objPropList);
  // Both lists are built from the same count and code, so they have equal length and match by
  // position: the alias of Form2 is Alias2. Either list may be null without affecting the other.
  ListNames(code, aliasList, "Alias");
  return ListNames(code, nameList, "Form");
}

// The number of the schema type is the only input and is recorded by value. The list of candidates
// is empty whatever the code.
int FAKE(QZGetListExtSchemaCandidates)(QZControlStruct *control, QZULong32 schemaType, QZCompoundSchemaList *schemaList,
                                       QZStatusList *status) {
  Clear(schemaList);
  return Record("QZGetListExtSchemaCandidates", control, status, schemaType);
}

/* ---- fields ---- */

int FAKE(QZGetField)(QZControlStruct *control, const char *schema, QZInternalId fieldId, char *fieldName,
                     QZFieldMappingStruct *fieldMap, QZULong32 *dataType, QZULong32 *option, QZULong32 *createMode,
                     QZULong32 *fieldOption, QZValueStruct *defaultVal, QZPermissionList *permissions,
                     QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList, char **helpText,
                     QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                     QZStatusList *status) {
  // The field name is a caller's buffer and loses only its first byte, while the help text and
  // change diary are pointers and become null. Without this a failed fetch could leave a wild
  // pointer for the caller to free.
  Clear(fieldName, fieldMap, dataType, option, createMode, fieldOption, defaultVal, permissions, limit, dInstanceList,
        helpText, timestamp, owner, lastChanged, changeDiary);
  // The fifteen outputs stand in the same order as in QZGetMultipleFields, so the asked texts of
  // the single and the multiple fetch can be compared character by character.
  int code = RecordAsked("QZGetField", control, status,
                         Asked({fieldName, fieldMap, dataType, option, createMode, fieldOption, defaultVal,
                                permissions, limit, dInstanceList, helpText, timestamp, owner, lastChanged,
                                changeDiary}),
                         schema, fieldId);
  if (code <= 1) {
    // The same name is given for every id, unlike the multiple fetch, which builds names from the
    // ids. The buffer needs room for 18 bytes, the 17 characters and the terminator.
    if (fieldName != nullptr) std::strcpy(fieldName, "Short Description");
    Put(dataType, QZULong32{QZ_DATA_TYPE_CHAR});
    // Carries the id, so a test can see that the result belongs to the field it asked for: field 8
    // gives help 8.
    Put(helpText, "help " + std::to_string(fieldId));
  }
  return code;
}

// The numeric attributes come by address here, so option 2 is recorded as *2 and an untouched one
// as null. The data type is not among the parameters, unlike in QZCreateField.
int FAKE(QZSetField)(QZControlStruct *control, const char *schema, QZInternalId fieldId, const char *fieldName,
                     const QZFieldMappingStruct *fieldMap, const QZULong32 *option, const QZULong32 *createMode,
                     const QZULong32 *fieldOption, QZValueStruct *defaultVal, const QZPermissionList *permissions,
                     QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList, const char *helpText,
                     const char *owner, const char *changeDiary, QZULong32 setFieldOptions, QZStatusList *status) {
  int code = Record("QZSetField", control, status, schema, fieldId, fieldName, fieldMap, option, createMode,
                    fieldOption, defaultVal, permissions, limit, dInstanceList, helpText, owner, changeDiary,
                    setFieldOptions);
  // Schema, field id and the set options only say where and how to change, so they do not count; a
  // call with nothing else ends with warning 54.
  return NothingToChange(code, status,
                         {fieldName, fieldMap, option, createMode, fieldOption, defaultVal, permissions, limit,
                          dInstanceList, helpText, owner, changeDiary});
}

/* A field id of 0 gets the next free one. */
int FAKE(QZCreateField)(QZControlStruct *control, const char *schema, QZInternalId *fieldId, QZBoolean reservedIdOK,
                        const char *fieldName, const QZFieldMappingStruct *fieldMap, QZULong32 dataType,
                        QZULong32 option, QZULong32 createMode, QZULong32 fieldOption, QZValueStruct *defaultVal,
                        const QZPermissionList *permissions, QZFieldLimitStruct *limit,
                        QZDisplayInstanceList *dInstanceList, const char *helpText, const char *owner,
                        const char *changeDiary, QZStatusList *status) {
  // Recording has to happen before the id is written below, so that args shows the id the caller
  // passed and not the one it was given.
  int code = Record("QZCreateField", control, status, schema, fieldId, reservedIdOK, fieldName, fieldMap, dataType,
                    option, createMode, fieldOption, defaultVal, permissions, limit, dInstanceList, helpText, owner,
                    changeDiary);
  // An id other than 0 is kept, and a failed create leaves the 0 in place. The number given is a
  // constant and no counter: two creates with id 0 both get 536870913. Views get a different
  // constant, so a test can tell the two kinds apart.
  if (code <= 1 && fieldId != nullptr && *fieldId == 0) {
    *fieldId = 536870913;
  }
  return code;
}

int FAKE(QZDeleteField)(QZControlStruct *control, const char *schema, QZInternalId fieldId, QZULong32 deleteOption,
                        QZStatusList *status) {
  return Record("QZDeleteField", control, status, schema, fieldId, deleteOption);
}

// The record shows how many ids were passed and not which: deleting fields 7 and 8 gives n=2
// followed by the option.
int FAKE(QZDeleteMultipleFields)(QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
                                 QZULong32 deleteOption, QZStatusList *status) {
  return Record("QZDeleteMultipleFields", control, status, schema, fieldIdList, deleteOption);
}

// Field type and time are recorded and do not filter. The ids found depend on the list count
// alone.
int FAKE(QZGetListField)(QZControlStruct *control, const char *schema, QZULong32 fieldType, QZTimestamp changedSince,
                         QZInternalIdList *idList, QZStatusList *status) {
  Clear(idList);
  int code = Record("QZGetListField", control, status, schema, fieldType, changedSince);
  if (code <= 1) {
    Allocate(idList, &QZInternalIdList::internalIdList, qzfake::ListCount());
    // The ids start at 100, apart from those of views, which start at 1: a list count of 3 gives
    // 100, 101 and 102. When nothing was allocated the count is the 0 that Clear wrote, and the
    // loop does not run.
    for (QZULong32 i = 0; idList != nullptr && i < idList->numItems; ++i) idList->internalIdList[i] = 100 + i;
  }
  return code;
}

int FAKE(QZGetMultipleFields)(QZControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList,
                              QZBooleanList *existList, QZInternalIdList *fieldIdListOut, QZNameList *fieldNameList,
                              QZFieldMappingList *fieldMapList, QZUnsignedIntList *dataTypeList,
                              QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
                              QZUnsignedIntList *fieldOptionList, QZValueList *defaultValList,
                              QZPermissionListList *permissionList, QZFieldLimitList *limitList,
                              QZDisplayInstanceListList *dInstanceListList, QZTextStringList *helpTextList,
                              QZTimestampList *timestampList, QZAccessNameList *ownerList,
                              QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                              QZStatusList *status) {
  Clear(existList, fieldIdListOut, fieldNameList, fieldMapList, dataTypeList, optionList, createModeList,
        fieldOptionList, defaultValList, permissionList, limitList, dInstanceListList, helpTextList, timestampList,
        ownerList, lastChangedList, changeDiaryList);
  // The exist list and the list of ids are left out of the asked text, so its first character
  // stands for the field names. A caller that passes neither names nor attributes gives fifteen
  // zeros.
  int code = RecordAsked("QZGetMultipleFields", control, status,
                         Asked({fieldNameList, fieldMapList, dataTypeList, optionList, createModeList,
                                fieldOptionList, defaultValList, permissionList, limitList, dInstanceListList,
                                helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList}),
                         schema, fieldIdList);
  // The list count is only a switch here. Once it is not 0, the size of the answer follows the
  // wanted ids: a list count of 1 and five wanted ids give five elements. With 0 the lists stay
  // empty although the code reports success.
  if (code > 1 || fieldIdList == nullptr || qzfake::ListCount() == 0) {
    return code;
  }
  QZULong32 n = fieldIdList->numItems;
  // The exist and id lists are filled without null tests in the loop, so they must be given when
  // ids are wanted; the name list is optional. With no ids wanted nothing is allocated and the
  // loop is skipped.
  Allocate(existList, &QZBooleanList::booleanList, n);
  Allocate(fieldIdListOut, &QZInternalIdList::internalIdList, n);
  Allocate(fieldNameList, &QZNameList::nameList, n);
  for (QZULong32 i = 0; i < n; ++i) {
    existList->booleanList[i] = QZ_TRUE;
    fieldIdListOut->internalIdList[i] = fieldIdList->internalIdList[i];
    // Names follow the ids, so field 100 from the list call becomes F100 here. The other attribute
    // lists stay empty even when they were asked for; asking shows up in the record only.
    if (fieldNameList != nullptr) Put(fieldNameList->nameList[i], "F" + std::to_string(fieldIdList->internalIdList[i]));
  }
  return code;
}

// The schema is recorded by its type number, which is enough to see which kind of form was asked
// about. The three lists come back empty whatever the code.
int FAKE(QZGetMultipleExtFieldCandidates)(QZControlStruct *control, const QZCompoundSchema *schema,
                                          QZFieldMappingList *fieldMappingList, QZFieldLimitList *fieldLimitList,
                                          QZUnsignedIntList *dataTypeList, QZStatusList *status) {
  Clear(fieldMappingList, fieldLimitList, dataTypeList);
  return Record("QZGetMultipleExtFieldCandidates", control, status, schema);
}

int FAKE(QZGetListFieldName)(QZControlStruct *control, const char *table, QZNameList *nameList, QZStatusList *status) {
  Clear(nameList);
  return Record("QZGetListFieldName", control, status, table);
}

/* ---- character menus ---- */

int FAKE(QZGetCharMenu)(QZControlStruct *control, const char *name, QZULong32 *refreshCode, QZCharMenuStruct *menuDefn,
                        char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                        QZPropList *objPropList, QZStatusList *status) {
  // The refresh code is a single number behind a pointer and is cleared like the lists, so after a
  // failure it reads 0 and not the canned 2.
  Clear(refreshCode, menuDefn, helpText, timestamp, owner, lastChanged, changeDiary, objPropList);
  int code = RecordAsked("QZGetCharMenu", control, status,
                         Asked({refreshCode, menuDefn, helpText, timestamp, owner, lastChanged, changeDiary,
                                objPropList}),
                         name);
  if (code <= 1) {
    // The same code is used in QZGetMultipleCharMenus, so a menu looks alike in both fetches.
    // Change the two together, or tests that compare a single with a multiple fetch will differ.
    Put(refreshCode, QZULong32{2});
    Put(helpText, "help " + std::string(name != nullptr ? name : ""));
    Put(owner, "Demo");
  }
  return code;
}

int FAKE(QZSetCharMenu)(QZControlStruct *control, const char *name, const char *newName, const QZULong32 *refreshCode,
                        const QZCharMenuStruct *menuDefn, const char *helpText, const char *owner,
                        const char *changeDiary, const QZPropList *objPropList, QZStatusList *status) {
  // The refresh code comes by address and is recorded as *2 or null. QZCreateCharMenu takes it by
  // value and records 2.
  int code = Record("QZSetCharMenu", control, status, name, newName, refreshCode, menuDefn, helpText, owner,
                    changeDiary, objPropList);
  // Only the menu's present name is left out. A refresh code of 0 is a change as well, because the
  // pointer to it is not null.
  return NothingToChange(code, status, {newName, refreshCode, menuDefn, helpText, owner, changeDiary, objPropList});
}

int FAKE(QZCreateCharMenu)(QZControlStruct *control, const char *name, QZULong32 refreshCode,
                           const QZCharMenuStruct *menuDefn, const char *helpText, const char *owner,
                           const char *changeDiary, const QZPropList *objPropList, QZStatusList *status) {
  return Record("QZCreateCharMenu", control, status, name, refreshCode, menuDefn, helpText, owner, changeDiary,
                objPropList);
}

int FAKE(QZDeleteCharMenu)(QZControlStruct *control, const char *name, QZULong32 deleteOption, QZStatusList *status) {
  return Record("QZDeleteCharMenu", control, status, name, deleteOption);
}

// The two name lists are inputs that would narrow the search. They are recorded by length, n=1 for
// one form name, and the result is Menu1 up to the list count regardless of them.
int FAKE(QZGetListCharMenu)(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *schemaNameList,
                            const QZNameList *actLinkNameList, const QZPropList *objPropList, QZNameList *nameList,
                            QZStatusList *status) {
  Clear(nameList);
  return ListNames(Record("QZGetListCharMenu", control, status, changedSince, schemaNameList, actLinkNameList,
                          objPropList),
                   nameList, "Menu");
}

int FAKE(QZGetMultipleCharMenus)(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                                 QZBooleanList *existList, QZNameList *charMenuNameList,
                                 QZUnsignedIntList *refreshCodeList, QZCharMenuStructList *menuDefnList,
                                 QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                 QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                 QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
                                 QZStatusList *status) {
  Clear(existList, charMenuNameList, refreshCodeList, menuDefnList, helpTextList, timestampList, ownerList,
        lastChangedList, changeDiaryList, objPropListList);
  // The asked text has nine characters and begins with the name list, which the single fetch does
  // not have. From the second character on, the order is that of QZGetCharMenu, so the refresh
  // code is the second character here and the first one there.
  int code = RecordAsked("QZGetMultipleCharMenus", control, status,
                         Asked({charMenuNameList, refreshCodeList, menuDefnList, helpTextList, timestampList,
                                ownerList, lastChangedList, changeDiaryList, objPropListList}),
                         changedSince, nameList);
  // Both a missing name list and a list count of 0 end the call with empty lists and the code
  // unchanged, so the loop below can rely on the wanted names being there.
  if (code > 1 || nameList == nullptr || qzfake::ListCount() == 0) {
    return code;
  }
  QZULong32 n = nameList->numItems;
  // Only the lists made here and in the next three lines get elements. Definitions, times, owners
  // and the rest stay at 0 items even when asked for, so code under test has to cope with lists of
  // different length.
  Allocate(existList, &QZBooleanList::booleanList, n);
  Allocate(charMenuNameList, &QZNameList::nameList, n);
  Allocate(refreshCodeList, &QZUnsignedIntList::unsignedIntList, n);
  Allocate(helpTextList, &QZTextStringList::textStringList, n);
  for (QZULong32 i = 0; i < n; ++i) {
    existList->booleanList[i] = QZ_TRUE;
    if (charMenuNameList != nullptr) Put(charMenuNameList->nameList[i], nameList->nameList[i]);
    if (refreshCodeList != nullptr) refreshCodeList->unsignedIntList[i] = 2;
    // The address of the element is passed so that the overload for char ** is chosen, which
    // allocates a copy. Passing the element itself would pick the buffer overload, which sees a
    // null pointer and writes nothing.
    if (helpTextList != nullptr) Put(&helpTextList->textStringList[i], "help " + std::string(nameList->nameList[i]));
  }
  return code;
}

// The definition to expand is the input and menu the output, and only the input is recorded. The
// two must be different structs, since menu is zeroed before the definition is looked at.
int FAKE(QZExpandCharMenu)(QZControlStruct *control, const QZCharMenuStruct *menuDefn, QZCharMenuStruct *menu,
                           QZStatusList *status) {
  Clear(menu);
  return Record("QZExpandCharMenu", control, status, menuDefn);
}

int FAKE(QZExpandSSMenu)(QZControlStruct *control, const QZCharMenuSSStruct *ssMenu, QZCharMenuStruct *menu,
                         QZStatusList *status) {
  Clear(menu);
  return Record("QZExpandSSMenu", control, status, ssMenu);
}

/* ---- views ---- */

int FAKE(QZGetVUI)(QZControlStruct *control, const char *schema, QZInternalId vuiId, char *vuiName, char *locale,
                   QZULong32 *vuiType, QZPropList *dPropList, char **helpText, QZTimestamp *timestamp, char *owner,
                   char *lastChanged, char **changeDiary, QZStatusList *status) {
  Clear(vuiName, locale, vuiType, dPropList, helpText, timestamp, owner, lastChanged, changeDiary);
  // The nine outputs stand in parameter order. View id and schema are the inputs and go to args,
  // so a test can check separately what was asked about and which attributes were wanted.
  int code = RecordAsked("QZGetVUI", control, status,
                         Asked({vuiName, locale, vuiType, dPropList, helpText, timestamp, owner, lastChanged,
                                changeDiary}),
                         schema, vuiId);
  if (code <= 1) {
    // Most values carry the id so that results can be matched to views: view 7 gives View7, help
    // 7, note 7 and the time 1007. The property list is the one output that stays empty.
    std::string id = std::to_string(vuiId);
    Put(vuiName, "View" + id);
    // Copied without a length limit; the locale buffer needs 6 bytes for the text and its
    // terminator.
    if (locale != nullptr) std::strcpy(locale, "en_US");
    Put(vuiType, QZULong32{1});
    Put(helpText, "help " + id);
    // The cast makes the sum the same type as the output. Put deduces one type from both
    // arguments, so a sum of another integer type would not compile.
    Put(timestamp, static_cast<QZTimestamp>(1000 + vuiId));
    Put(owner, "Demo");
    Put(lastChanged, "Admin");
    Put(changeDiary, "note " + id);
  }
  return code;
}

int FAKE(QZSetVUI)(QZControlStruct *control, const char *schema, QZInternalId vuiId, const char *vuiName,
                   const char *locale, const QZULong32 *vuiType, const QZPropList *dPropList, const char *helpText,
                   const char *owner, const char *changeDiary, QZStatusList *status) {
  // Name and locale are recorded in quotes, the view type as *1 or null, and the view id as a
  // plain number because it comes by value.
  int code = Record("QZSetVUI", control, status, schema, vuiId, vuiName, locale, vuiType, dPropList, helpText, owner,
                    changeDiary);
  // Schema and view id pick the view and do not count as changes. A call with only these two gets
  // warning 54.
  return NothingToChange(code, status, {vuiName, locale, vuiType, dPropList, helpText, owner, changeDiary});
}

int FAKE(QZCreateVUI)(QZControlStruct *control, const char *schema, QZInternalId *vuiId, const char *vuiName,
                      const char *locale, QZULong32 vuiType, const QZPropList *dPropList, const char *helpText,
                      const char *owner, const char *changeDiary, QZStatusList *status) {
  int code = Record("QZCreateVUI", control, status, schema, vuiId, vuiName, locale, vuiType, dPropList, helpText,
                    owner, changeDiary);
  // Works like the id of a new field: 0 is replaced by a constant once the call succeeded, another
  // id is kept. The record was made above and so still shows the id the caller sent.
  if (code <= 1 && vuiId != nullptr && *vuiId == 0) {
    *vuiId = 536870914;
  }
  return code;
}

int FAKE(QZDeleteVUI)(QZControlStruct *control, const char *schema, QZInternalId vuiId, QZStatusList *status) {
  return Record("QZDeleteVUI", control, status, schema, vuiId);
}

// The schema is recorded but has no influence: the same ids are found for every form, as many as
// the list count says.
int FAKE(QZGetListVUI)(QZControlStruct *control, const char *schema, QZTimestamp changedSince, QZInternalIdList *idList,
                       QZStatusList *status) {
  Clear(idList);
  int code = Record("QZGetListVUI", control, status, schema, changedSince);
  if (code <= 1) {
    Allocate(idList, &QZInternalIdList::internalIdList, qzfake::ListCount());
    // The ids are 1, 2, 3 and so on. Fetching them gives View1, View2 and View3, so a test can run
    // the list call and the fetch one after the other and know what to expect.
    for (QZULong32 i = 0; idList != nullptr && i < idList->numItems; ++i) idList->internalIdList[i] = i + 1;
  }
  return code;
}

/* Every wanted view exists; each list asked for carries the values
 * QZGetVUI gives. */
int FAKE(QZGetMultipleVUIs)(QZControlStruct *control, const char *schema, const QZInternalIdList *wantList,
                            QZTimestamp changedSince, QZBooleanList *existList, QZInternalIdList *vuiIdList,
                            QZNameList *vuiNameList, QZLocaleList *localeList, QZUnsignedIntList *vuiTypeList,
                            QZPropListList *dPropListList, QZTextStringList *helpTextList,
                            QZTimestampList *timestampList, QZAccessNameList *ownerList,
                            QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                            QZStatusList *status) {
  Clear(existList, vuiIdList, vuiNameList, localeList, vuiTypeList, dPropListList, helpTextList, timestampList,
        ownerList, lastChangedList, changeDiaryList);
  // Unlike in QZGetMultipleFields, the list of ids is part of the asked text and takes its first
  // character, so the view name is the second of ten. The exist list is left out.
  int code = RecordAsked("QZGetMultipleVUIs", control, status,
                         Asked({vuiIdList, vuiNameList, localeList, vuiTypeList, dPropListList, helpTextList,
                                timestampList, ownerList, lastChangedList, changeDiaryList}),
                         schema, wantList, changedSince);
  // As with fields, a list count other than 0 only switches the answer on, and the wanted ids
  // decide how many elements there are.
  if (code > 1 || wantList == nullptr || qzfake::ListCount() == 0) {
    return code;
  }
  QZULong32 n = wantList->numItems;
  // Each list is allocated with the same n, and Allocate skips those not asked for. The exist list
  // is written in the loop without a null test and therefore has to be given when ids are wanted.
  Allocate(existList, &QZBooleanList::booleanList, n);
  Allocate(vuiNameList, &QZNameList::nameList, n);
  Allocate(localeList, &QZLocaleList::localeList, n);
  Allocate(vuiTypeList, &QZUnsignedIntList::unsignedIntList, n);
  // Its elements are not filled in the loop: the zeroes from calloc make each one an empty
  // property list, so every wanted view has an entry without properties.
  Allocate(dPropListList, &QZPropListList::propListList, n);
  Allocate(helpTextList, &QZTextStringList::textStringList, n);
  Allocate(timestampList, &QZTimestampList::timestampList, n);
  Allocate(ownerList, &QZAccessNameList::accessNameList, n);
  Allocate(lastChangedList, &QZAccessNameList::accessNameList, n);
  Allocate(changeDiaryList, &QZTextStringList::textStringList, n);
  for (QZULong32 i = 0; i < n; ++i) {
    // The formulas below repeat those of QZGetVUI and have to change together with them; view 7
    // must give View7 and 1007 in either fetch. The null tests repeat those in Allocate, since a
    // list that was not asked for has no array to index.
    QZInternalId vuiId = wantList->internalIdList[i];
    std::string id = std::to_string(vuiId);
    existList->booleanList[i] = QZ_TRUE;
    if (vuiNameList != nullptr) Put(vuiNameList->nameList[i], "View" + id);
    if (localeList != nullptr) std::strcpy(localeList->localeList[i], "en_US");
    if (vuiTypeList != nullptr) vuiTypeList->unsignedIntList[i] = 1;
    if (helpTextList != nullptr) Put(&helpTextList->textStringList[i], "help " + id);
    if (timestampList != nullptr) timestampList->timestampList[i] = 1000 + vuiId;
    if (ownerList != nullptr) Put(ownerList->accessNameList[i], "Demo");
    if (lastChangedList != nullptr) Put(lastChangedList->accessNameList[i], "Admin");
    // Help texts and diaries are separate allocations for each element, so the caller frees the
    // strings as well as the array that holds them.
    if (changeDiaryList != nullptr) Put(&changeDiaryList->textStringList[i], "note " + id);
  }
  return code;
}

/* ---- support files: the content is "fake content" ---- */

int FAKE(QZGetSupportFile)(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                           QZInternalId fileId, FILE *file, QZTimestamp *timestamp, QZStatusList *status) {
  Clear(timestamp);
  // The stream is recorded only as set or null. The record is made before anything is written, so
  // a call that fails for lack of a session appears in the log too and leaves the file untouched.
  int code = Record("QZGetSupportFile", control, status, fileType, name, id2, fileId, static_cast<const void *>(file));
  if (code <= 1) {
    if (file != nullptr) {
      // Writes 12 bytes at the current position, with no line end and no terminator. The stream is
      // neither flushed, rewound nor closed; it stays the caller's, who has to do this before
      // reading the content back.
      std::fputs("fake content", file);
    }
    if (timestamp != nullptr) {
      *timestamp = 1700000000;
    }
  }
  return code;
}

int FAKE(QZSetSupportFile)(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                           QZInternalId fileId, FILE *file, QZStatusList *status) {
  // Record is the first argument and so has run by the time ReadContent looks at the file. A call
  // with a null or empty file is thus in the log, and its 295 comes on top of any status entry the
  // canned code brought.
  return ReadContent(
      Record("QZSetSupportFile", control, status, fileType, name, id2, fileId, static_cast<const void *>(file)), file,
      status);
}

int FAKE(QZCreateSupportFile)(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                              QZInternalId fileId, FILE *file, QZStatusList *status) {
  // Uses the same check of the content as the change, so both calls fail alike on an empty file.
  // The file id is passed by value here, so there is no way to hand a new id back as the field and
  // view creates do.
  return ReadContent(
      Record("QZCreateSupportFile", control, status, fileType, name, id2, fileId, static_cast<const void *>(file)),
      file, status);
}

int FAKE(QZDeleteSupportFile)(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                              QZInternalId fileId, QZStatusList *status) {
  return Record("QZDeleteSupportFile", control, status, fileType, name, id2, fileId);
}

// The list count has no effect on support files: the id list is empty whatever the code, and the
// test reads its result from the recorded inputs.
int FAKE(QZGetListSupportFile)(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                               QZTimestamp changedSince, QZInternalIdList *idList, QZStatusList *status) {
  Clear(idList);
  return Record("QZGetListSupportFile", control, status, fileType, name, id2, changedSince);
}

/* ---- containers and entry points ---- */

int FAKE(QZGetContainer)(QZControlStruct *control, const char *name, const QZReferenceTypeList *refTypes,
                         QZPermissionList *groupList, QZInternalIdList *admingrpList,
                         QZContainerOwnerObjList *ownerObjList, char **label, char **description, QZULong32 *type,
                         QZReferenceList *references, char **helpText, char *owner, QZTimestamp *timestamp,
                         char *lastChanged, char **changeDiary, QZPropList *objPropList, QZStatusList *status) {
  Clear(groupList, admingrpList, ownerObjList, label, description, type, references, helpText, owner, timestamp,
        lastChanged, changeDiary, objPropList);
  // The call is logged under any name, including those that fail below. It goes through Record, so
  // which outputs were wanted is not noted; args holds the name and the number of reference types.
  int code = Record("QZGetContainer", control, status, name, refTypes);
  /* A name beginning with "missing" names no container (8804), one with
   * "broken" fails otherwise; any other gets a label "<name> label". */
  if (code <= 1 && name != nullptr && std::strncmp(name, "missing", 7) == 0) {
    // The name is passed along as the text of the status entry, so a test can tell which container
    // was reported. The outputs were cleared above and stay empty. A call that has already failed
    // keeps its own code, so missing1 without a session gives 3 and not 2.
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 8804, name);
    return 2;
  }
  // Gives tests a failure with another number, for code that treats a container that does not
  // exist differently from other errors. Both return 2, so the two can be told apart only by the
  // status entry.
  if (code <= 1 && name != nullptr && std::strncmp(name, "broken", 6) == 0) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 9999, name);
    return 2;
  }
  // Home gives the label Home label, as an allocated copy that the caller frees. It is the only
  // output filled; type, references and the others stay zero or empty.
  if (code <= 1 && label != nullptr && name != nullptr) {
    *label = strdup((std::string(name) + " label").c_str());
  }
  return code;
}

int FAKE(QZSetContainer)(QZControlStruct *control, const char *name, const char *newName,
                         const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                         const QZContainerOwnerObjList *ownerObjList, const char *label, const char *description,
                         const QZULong32 *type, const QZReferenceList *references, QZBoolean removeFlag,
                         const char *helpText, const char *owner, const char *changeDiary,
                         const QZPropList *objPropList, QZStatusList *status) {
  // The type comes by address and is recorded as *2 or null, while the remove flag comes by value
  // and reads true or false in the record even when the caller changes nothing.
  int code = Record("QZSetContainer", control, status, name, newName, groupList, admingrpList, ownerObjList, label,
                    description, type, references, removeFlag, helpText, owner, changeDiary, objPropList);
  // The remove flag is left out of the list since it is no attribute by itself: passing it as true
  // with every attribute null still ends with warning 54.
  return NothingToChange(code, status,
                         {newName, groupList, admingrpList, ownerObjList, label, description, type, references,
                          helpText, owner, changeDiary, objPropList});
}

// Has no new name and takes the type by value, so type 2 is recorded as 2 where a change records
// *2. Null attributes are recorded as null and bring no warning.
int FAKE(QZCreateContainer)(QZControlStruct *control, const char *name, const QZPermissionList *groupList,
                            const QZInternalIdList *admingrpList, const QZContainerOwnerObjList *ownerObjList,
                            const char *label, const char *description, QZULong32 type,
                            const QZReferenceList *references, QZBoolean removeFlag, const char *helpText,
                            const char *owner, const char *changeDiary, const QZPropList *objPropList,
                            QZStatusList *status) {
  return Record("QZCreateContainer", control, status, name, groupList, admingrpList, ownerObjList, label, description,
                type, references, removeFlag, helpText, owner, changeDiary, objPropList);
}

// The attributes value is an input here, a number that is recorded with the filters. The result
// list is empty whatever the code, and the list count is not consulted.
int FAKE(QZGetListContainer)(QZControlStruct *control, QZTimestamp changedSince,
                             const QZContainerTypeList *containerTypes, QZULong32 attributes,
                             const QZContainerOwnerObjList *ownerObjList, const QZPropList *objPropList,
                             QZContainerInfoList *conList, QZStatusList *status) {
  Clear(conList);
  return Record("QZGetListContainer", control, status, changedSince, containerTypes, attributes, ownerObjList,
                objPropList);
}

int FAKE(QZGetMultipleContainers)(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
                                  const QZContainerTypeList *containerTypes, QZULong32 attributes,
                                  const QZContainerOwnerObjList *ownerObjList, const QZReferenceTypeList *refTypes,
                                  QZBooleanList *existList, QZNameList *containerNameList,
                                  QZPermissionListList *groupListList, QZInternalIdListList *admingrpListList,
                                  QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *labelList,
                                  QZTextStringList *descriptionList, QZUnsignedIntList *typeList,
                                  QZReferenceListList *referenceListList, QZTextStringList *helpTextList,
                                  QZAccessNameList *ownerList, QZTimestampList *timestampList,
                                  QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                  QZPropListList *objPropListList, QZStatusList *status) {
  Clear(existList, containerNameList, groupListList, admingrpListList, ownerObjListList, labelList, descriptionList,
        typeList, referenceListList, helpTextList, ownerList, timestampList, lastChangedList, changeDiaryList,
        objPropListList);
  // Six inputs are recorded, in parameter order. The names, container types, owners and reference
  // types show up as lengths, so tests can check that a filter was passed through but not what it
  // contains.
  return Record("QZGetMultipleContainers", control, status, changedSince, nameList, containerTypes, attributes,
                ownerObjList, refTypes);
}

int FAKE(QZDeleteContainer)(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                            QZStatusList *status) {
  return Record("QZDeleteContainer", control, status, name, deleteOption);
}

// The view type is an optional input behind a pointer: null in the record means no restriction was
// passed, *1 that type 1 was. The attribute next to it comes by value and is a plain number.
int FAKE(QZGetMultipleEntryPoints)(QZControlStruct *control, QZTimestamp changedSince, const QZNameList *appNameList,
                                   const QZReferenceTypeList *refTypeList, const char *displayTag,
                                   const QZULong32 *vuiType, QZULong32 attribute, QZNameList *entryPointNameList,
                                   QZUnsignedIntList *entryPointTypeList, QZTextStringList *entryPointDLabelList,
                                   QZNameList *ownerAppNameList, QZTextStringList *ownerAppDLabelList,
                                   QZPermissionListList *groupListList, QZContainerOwnerObjListList *ownerObjListList,
                                   QZTextStringList *descriptionList, QZReferenceListList *referencesList,
                                   QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                   QZPropListList *objPropListList, QZStatusList *status) {
  // Twelve output lists are emptied and none is filled later, so the caller sees no entry points
  // even on success.
  Clear(entryPointNameList, entryPointTypeList, entryPointDLabelList, ownerAppNameList, ownerAppDLabelList,
        groupListList, ownerObjListList, descriptionList, referencesList, helpTextList, timestampList,
        objPropListList);
  return Record("QZGetMultipleEntryPoints", control, status, changedSince, appNameList, refTypeList, displayTag,
                vuiType, attribute);
}

/* ---- filters, escalations and active links ---- */


int FAKE(QZDeleteFilter)(QZControlStruct *control, const char *name, QZULong32 deleteOption, QZStatusList *status) {
  return Record("QZDeleteFilter", control, status, name, deleteOption);
}

// The schema may be null and is then recorded as null without quotes, which a test can tell from
// an empty form name. Names found stay empty; the list count does not apply to filters,
// escalations and active links.
int FAKE(QZGetListFilter)(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                          QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  Clear(nameList);
  return Record("QZGetListFilter", control, status, schema, changedSince, objPropList);
}

int FAKE(QZDeleteEscalation)(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status) {
  return Record("QZDeleteEscalation", control, status, name, deleteOption);
}

// The property list is not const in this signature, but it is an input: it is recorded by length
// and must not be cleared along with the name list.
int FAKE(QZGetListEscalation)(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                              QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  Clear(nameList);
  return Record("QZGetListEscalation", control, status, schema, changedSince, objPropList);
}

int FAKE(QZDeleteActiveLink)(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status) {
  return Record("QZDeleteActiveLink", control, status, name, deleteOption);
}

int FAKE(QZGetListActiveLink)(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                              QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  Clear(nameList);
  return Record("QZGetListActiveLink", control, status, schema, changedSince, objPropList);
}

/* 12 matches and the command "refresh" when asked for. */
int FAKE(QZGetListSQLForActiveLink)(QZControlStruct *control, const char *actlinkName, QZULong32 actionIndex,
                                    QZLong32 actionType, QZTimestamp timestamp, const QZFieldValueList *keywordList,
                                    const QZFieldValueList *parameterList, QZULong32 maxRetrieve,
                                    QZValueListList *valueListList, QZULong32 *numMatches, char **returnCommand,
                                    QZStatusList *status) {
  // The number of matches is not cleared here, so after a failed call it holds what the caller had
  // put there. Only the value lists and the returned command are sure to be empty then.
  Clear(valueListList, returnCommand);
  // Casting the number of matches to a void pointer matters: as a pointer to a number it would be
  // read and recorded by value, although it is an output the caller need not have initialised.
  // With the cast only set or null is recorded.
  int code = Record("QZGetListSQLForActiveLink", control, status, actlinkName, actionIndex, actionType, timestamp,
                    keywordList, parameterList, maxRetrieve, static_cast<const void *>(numMatches),
                    static_cast<const void *>(returnCommand));
  if (code <= 1) {
    // Each output is tested by itself, so a caller may ask for the matches without the command or
    // the other way round. The command is an allocated copy that the caller frees.
    if (numMatches != nullptr) {
      *numMatches = 12;
    }
    if (returnCommand != nullptr) {
      *returnCommand = strdup("refresh");
    }
  }
  return code;
}

/* A process waited for ends with status 7 and the output "done". */
int FAKE(QZExecuteProcessForActiveLink)(QZControlStruct *control, const char *actlinkName, QZULong32 actionIndex,
                                        QZLong32 actionType, QZInternalId fieldId, QZTimestamp timestamp,
                                        const QZFieldValueList *keywordList, const QZFieldValueList *parameterList,
                                        int *returnStatus, char **processOutput, char **returnCommand,
                                        QZStatusList *status) {
  // No output is cleared by this fake. A caller that does not wait for the process, or whose call
  // fails, finds its variables as they were and has to initialise them itself. The three outputs
  // are recorded as set or null.
  int code = Record("QZExecuteProcessForActiveLink", control, status, actlinkName, actionIndex, actionType, fieldId,
                    timestamp, keywordList, parameterList, static_cast<const void *>(returnStatus),
                    static_cast<const void *>(processOutput), static_cast<const void *>(returnCommand));
  // Waiting is recognised by both outputs being given; with either of them null, neither is
  // written. The returned command appears only in the record and gets no value.
  if (code <= 1 && returnStatus != nullptr && processOutput != nullptr) {
    *returnStatus = 7;
    *processOutput = strdup("done");
  }
  return code;
}

int FAKE(QZGetFilter)(QZControlStruct *control, const char *name, QZULong32 *order,
                      QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                      QZQualifierStruct *query, QZFilterActionList *actionList, QZFilterActionList *elseList,
                      char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                      QZPropList *objPropList, QZULong32 *errorFilterOptions, char *errorFilterName,
                      QZStatusList *status) {
  // Order, operations, enable flag and error options are numbers behind pointers and become 0, the
  // error filter's name becomes an empty text. As nothing is filled afterwards, a successful fetch
  // gives a filter of zeroes.
  Clear(order, workflowConnect, opSet, enable, query, actionList, elseList, helpText, timestamp, owner, lastChanged,
        changeDiary, objPropList, errorFilterOptions, errorFilterName);
  return Record("QZGetFilter", control, status, name);
}

int FAKE(QZSetFilter)(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                      QZWorkflowConnectStruct *workflowConnect, QZULong32 *opSet, QZULong32 *enable,
                      QZQualifierStruct *query, QZFilterActionList *actionList, QZFilterActionList *elseList,
                      const char *helpText, const char *owner, const char *changeDiary, QZPropList *objPropList,
                      QZULong32 *errorFilterOptions, const char *errorFilterName, QZStatusList *status) {
  // Order, operations and enable come by address: order 500 is recorded as *500, and null says the
  // present value is to stay. The error filter's name is the last argument.
  int code = Record("QZSetFilter", control, status, name, newName, order, workflowConnect, opSet, enable, query,
                    actionList, elseList, helpText, owner, changeDiary, objPropList, errorFilterOptions,
                    errorFilterName);
  // The error options and the name of the error filter count as changes too, so passing just one
  // of them is enough to avoid warning 54.
  return NothingToChange(code, status,
                         {newName, order, workflowConnect, opSet, enable, query, actionList, elseList, helpText, owner,
                          changeDiary, objPropList, errorFilterOptions, errorFilterName});
}

int FAKE(QZCreateFilter)(QZControlStruct *control, const char *name, QZULong32 order,
                         QZWorkflowConnectStruct *workflowConnect, QZULong32 opSet, QZULong32 enable,
                         QZQualifierStruct *query, QZFilterActionList *actionList, QZFilterActionList *elseList,
                         const char *helpText, const char *owner, const char *changeDiary, QZPropList *objPropList,
                         QZULong32 errorFilterOptions, const char *errorFilterName, QZStatusList *status) {
  // Here order, operations, enable and error options come by value, so they are plain numbers in
  // the record and 0 cannot be told from not given.
  return Record("QZCreateFilter", control, status, name, order, workflowConnect, opSet, enable, query, actionList,
                elseList, helpText, owner, changeDiary, objPropList, errorFilterOptions, errorFilterName);
}

int FAKE(QZGetMultipleFilters)(QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList,
                               QZBooleanList *existList, QZNameList *filterNameList, QZUnsignedIntList *orderList,
                               QZWorkflowConnectList *workflowConnectList, QZUnsignedIntList *opSetList,
                               QZUnsignedIntList *enableList, QZQualifierList *queryList,
                               QZFilterActionListList *actionListList, QZFilterActionListList *elseListList,
                               QZTextStringList *helpTextList, QZTimestampList *timestampList,
                               QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                               QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
                               QZUnsignedIntList *errorFilterOptionsList, QZNameList *errorFilterNameList,
                               QZStatusList *status) {
  Clear(existList, filterNameList, orderList, workflowConnectList, opSetList, enableList, queryList, actionListList,
        elseListList, helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList, objPropListList,
        errorFilterOptionsList, errorFilterNameList);
  int code = Record("QZGetMultipleFilters", control, status, changedSince, nameList);
  // For three wanted names the orders are 1, 2 and 3, and the operations too. The enable list is
  // not handed over and stays empty, unlike in the fetch of escalations. The result does not
  // depend on the list count.
  AnswerMultiple(code, nameList, existList, filterNameList, {orderList, opSetList});
  return code;
}

int FAKE(QZGetEscalation)(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                          QZWorkflowConnectStruct *workflowConnect, QZULong32 *enable, QZQualifierStruct *query,
                          QZFilterActionList *actionList, QZFilterActionList *elseList, char **helpText,
                          QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                          QZPropList *objPropList, QZStatusList *status) {
  // The time struct is zeroed as a whole, its type and the union with the interval included, so on
  // success an escalation has the type 0 and not the 1 that the multiple fetch gives.
  Clear(escalationTm, workflowConnect, enable, query, actionList, elseList, helpText, timestamp, owner, lastChanged,
        changeDiary, objPropList);
  return Record("QZGetEscalation", control, status, name);
}

int FAKE(QZSetEscalation)(QZControlStruct *control, const char *name, const char *newName,
                          QZEscalationTmStruct *escalationTm, QZWorkflowConnectStruct *workflowConnect,
                          QZULong32 *enable, QZQualifierStruct *query, QZFilterActionList *actionList,
                          QZFilterActionList *elseList, const char *helpText, const char *owner,
                          const char *changeDiary, QZPropList *objPropList, QZStatusList *status) {
  int code = Record("QZSetEscalation", control, status, name, newName, escalationTm, workflowConnect, enable, query,
                    actionList, elseList, helpText, owner, changeDiary, objPropList);
  // Enable is a pointer, so switching an escalation off by passing a 0 counts as a change. The
  // present name alone does not.
  return NothingToChange(code, status,
                         {newName, escalationTm, workflowConnect, enable, query, actionList, elseList, helpText, owner,
                          changeDiary, objPropList});
}

int FAKE(QZCreateEscalation)(QZControlStruct *control, const char *name, QZEscalationTmStruct *escalationTm,
                             QZWorkflowConnectStruct *workflowConnect, QZULong32 enable, QZQualifierStruct *query,
                             QZFilterActionList *actionList, QZFilterActionList *elseList, const char *helpText,
                             const char *owner, const char *changeDiary, QZPropList *objPropList,
                             QZStatusList *status) {
  // Enable is the only number passed by value. The time stays a pointer, so a create without one
  // can be seen as null in the record.
  return Record("QZCreateEscalation", control, status, name, escalationTm, workflowConnect, enable, query, actionList,
                elseList, helpText, owner, changeDiary, objPropList);
}

int FAKE(QZGetMultipleEscalations)(QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList,
                                   QZBooleanList *existList, QZNameList *escalationNameList,
                                   QZEscalationTmList *escalationTmList, QZWorkflowConnectList *workflowConnectList,
                                   QZUnsignedIntList *enableList, QZQualifierList *queryList,
                                   QZFilterActionListList *actionListList, QZFilterActionListList *elseListList,
                                   QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                   QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                   QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
                                   QZStatusList *status) {
  Clear(existList, escalationNameList, escalationTmList, workflowConnectList, enableList, queryList, actionListList,
        elseListList, helpTextList, timestampList, ownerList, lastChangedList, changeDiaryList, objPropListList);
  int code = Record("QZGetMultipleEscalations", control, status, changedSince, nameList);
  // The braces make a list of one, so the enable values run 1, 2, 3 with the elements, and the
  // times get 60, 120 and 180. Either list may be null; a null entry inside the braces is skipped.
  AnswerMultiple(code, nameList, existList, escalationNameList, {enableList}, escalationTmList);
  return code;
}

int FAKE(QZGetActiveLink)(QZControlStruct *control, const char *name, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                          QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                          QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                          QZActiveLinkActionList *elseList, char **helpText, QZTimestamp *timestamp, char *owner,
                          char *lastChanged, char **changeDiary, QZPropList *objPropList,
                          QZULong32 *errorActlinkOptions, char *errorActlinkName, QZStatusList *status) {
  // The control field and the focus field are single ids behind pointers and become 0. The group
  // list is a list of ids and loses count and array together.
  Clear(order, workflowConnect, groupList, executeMask, controlField, focusField, enable, query, actionList, elseList,
        helpText, timestamp, owner, lastChanged, changeDiary, objPropList, errorActlinkOptions, errorActlinkName);
  return Record("QZGetActiveLink", control, status, name);
}

int FAKE(QZSetActiveLink)(QZControlStruct *control, const char *name, const char *newName, QZULong32 *order,
                          QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                          QZULong32 *executeMask, QZInternalId *controlField, QZInternalId *focusField,
                          QZULong32 *enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                          QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                          const char *changeDiary, QZPropList *objPropList, QZULong32 *errorActlinkOptions,
                          const char *errorActlinkName, QZStatusList *status) {
  int code = Record("QZSetActiveLink", control, status, name, newName, order, workflowConnect, groupList, executeMask,
                    controlField, focusField, enable, query, actionList, elseList, helpText, owner, changeDiary,
                    objPropList, errorActlinkOptions, errorActlinkName);
  // All sixteen attributes are listed, the error options and the name of the error active link
  // included. An attribute added to the parameters has to be added both here and to the Record
  // call, or changing it alone would bring warning 54.
  return NothingToChange(code, status,
                         {newName, order, workflowConnect, groupList, executeMask, controlField, focusField, enable,
                          query, actionList, elseList, helpText, owner, changeDiary, objPropList, errorActlinkOptions,
                          errorActlinkName});
}

int FAKE(QZCreateActiveLink)(QZControlStruct *control, const char *name, QZULong32 order,
                             QZWorkflowConnectStruct *workflowConnect, QZInternalIdList *groupList,
                             QZULong32 executeMask, QZInternalId *controlField, QZInternalId *focusField,
                             QZULong32 enable, QZQualifierStruct *query, QZActiveLinkActionList *actionList,
                             QZActiveLinkActionList *elseList, const char *helpText, const char *owner,
                             const char *changeDiary, QZPropList *objPropList, QZULong32 errorActlinkOptions,
                             const char *errorActlinkName, QZStatusList *status) {
  // Most numbers come by value, but the control and focus field stay pointers, so a create without
  // them is recorded with null in their places.
  return Record("QZCreateActiveLink", control, status, name, order, workflowConnect, groupList, executeMask,
                controlField, focusField, enable, query, actionList, elseList, helpText, owner, changeDiary,
                objPropList, errorActlinkOptions, errorActlinkName);
}

int FAKE(QZGetMultipleActiveLinks)(QZControlStruct *control, QZTimestamp changedSince, QZNameList *nameList,
                                   QZBooleanList *existList, QZNameList *actLinkNameList, QZUnsignedIntList *orderList,
                                   QZWorkflowConnectList *workflowConnectList, QZInternalIdListList *groupListList,
                                   QZUnsignedIntList *executeMaskList, QZInternalIdList *controlFieldList,
                                   QZInternalIdList *focusFieldList, QZUnsignedIntList *enableList,
                                   QZQualifierList *queryList, QZActiveLinkActionListList *actionListList,
                                   QZActiveLinkActionListList *elseListList, QZTextStringList *helpTextList,
                                   QZTimestampList *timestampList, QZAccessNameList *ownersList,
                                   QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
                                   QZPropListList *objPropListList, QZUnsignedIntList *errorActlinkOptionsList,
                                   QZNameList *errorActlinkNameList, QZStatusList *status) {
  Clear(existList, actLinkNameList, orderList, workflowConnectList, groupListList, executeMaskList, controlFieldList,
        focusFieldList, enableList, queryList, actionListList, elseListList, helpTextList, timestampList, ownersList,
        lastChangedList, changeDiaryList, objPropListList, errorActlinkOptionsList, errorActlinkNameList);
  int code = Record("QZGetMultipleActiveLinks", control, status, changedSince, nameList);
  // The order and the execute mask both run 1, 2, 3 with the wanted names. Control fields, focus
  // fields and the enable list stay empty, as they are not handed over. A name such as missingLink
  // still gets its order and mask but a false exist flag.
  AnswerMultiple(code, nameList, existList, actLinkNameList, {orderList, executeMaskList});
  return code;
}

}  // extern "C"
